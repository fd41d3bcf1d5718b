#pragma once
// The puzzle board's numbers shared by the scene, its pictures and its tests:
// where things stand, the dot's size (the stroke's hit area) and the clock.

#include "engine/core/math.h"

namespace puzzle_board {

// "main_Dot.png", for the dots and the invisible pen that follows the finger: a
// dot is reached when the finger's path passes through its box, so a line
// that only passes near a dot never reaches it.
inline constexpr int kDotSize = 40;
// The finger's path of one move is walked in steps no longer than this, well
// under the gap between the closest dots' boxes (50 points apart).
inline constexpr float kPathStep = 4;
// Every line is a segment of this half-width; a traced line's glow reaches
// further.
inline constexpr float kLineHalfWidth = 5;
inline constexpr float kGlowHalfWidth = 15;

// The board's own soft sounds: a line traced, the level failed.
inline constexpr const char* kTracedSound = "PuzzleLineTraced.mp3";
inline constexpr const char* kFailSound = "PuzzleTryAgain.mp3";

// The timed mode's clock: ticks of half a second, this many to a level.
inline constexpr float kClockTicks = 100;
inline constexpr float kTickSeconds = 0.5f;
inline constexpr int kTimerLabelTag = 50;
inline constexpr engine::Vec2 kTimerLabel{384, 960};

inline constexpr engine::Vec2 kHeading{384, 870};
inline constexpr engine::Vec2 kRetryButton{66, 962};
inline constexpr engine::Vec2 kBackButton{702, 962};
// The hint lamp, in the bottom right corner that no figure reaches (the
// lowest dots stand at 100, the rightmost at 725 but high up).
inline constexpr engine::Vec2 kHintButton{702, 62};
// How long a hint shows: the dot's pulse, the glow running along a line, the
// retry button's pulse when nothing can finish the figure.
inline constexpr float kHintSeconds = 2.0f;
inline constexpr int kHintPulses = 4;
// The first visit to level 1 of the normal mode plays the hint by itself this
// long after the board is built, once the slide in has ended.
inline constexpr float kGuideDelay = 1.0f;
// Both top buttons are squeezed to this height on tall phones.
inline constexpr float kTallButtonScaleY = 0.8f;

// The two popups: a panel stretched by kPanelScaleY, a title above, buttons below.
inline constexpr engine::Vec2 kPanel{384, 512};
inline constexpr float kPanelScaleY = 1.25f;
inline constexpr engine::Vec2 kPopupTitle{384, 712};
inline constexpr engine::Vec2 kFailRetry{384, 312};
inline constexpr engine::Vec2 kWinRetry{184, 312};
inline constexpr engine::Vec2 kWinHome{584, 312};

// The win's four sparkle bursts, in slot order, one every kSparkleGap seconds.
inline constexpr engine::Vec2 kSparkles[4] = {{383, 817}, {156, 499}, {632, 431}, {375, 236}};
inline constexpr float kSparkleGap = 0.25f;

// Picture sizes the recipes draw at.
inline constexpr int kButtonSize = 104;                 // "retry.png", "undo.png", "HintLamp.png"
inline constexpr int kHintGlowSize = 84;                // "HintGlow.png", a soft light over a dot
inline constexpr int kPanelW = 620, kPanelH = 520;      // "Rectangle.png", before its stretch
inline constexpr int kTitleW = 520, kTitleH = 150;      // "Level_Fail.png", "Lable_Complet.png"
inline constexpr int kHeadingW = 460, kHeadingH = 110;  // "Layer-9.png"

}  // namespace puzzle_board
