#pragma once
// The player's own pause. While a game's pause menu holds the clock, coming
// back from the background or the host's Resume() leave it stopped: the game
// goes on only when the player taps resume.

// `owner` is the scene that paused; releasing by another owner does nothing.
void holdClock(const void* owner);
void releaseClock(const void* owner);
bool isClockHeld();
// What the foreground and the host's Resume() do: resume unless held.
void resumeClockUnlessHeld();
