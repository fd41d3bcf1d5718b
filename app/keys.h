#pragma once
// The names of every persisted key, in one place so a typo can't make a second
// key. The names are the game's own (misspellings included: stored data on
// players' phones uses them).

#include <string>

namespace keys {

inline constexpr const char* AdScaleRatio = "AdScaleRatio";  // float, for the host
inline constexpr const char* isAdLoaded = "isAdLoaded";      // bool, for the host
inline constexpr const char* VedioAdShow = "VedioAdShow";    // bool: lock flags initialised
inline constexpr const char* isScrollfirst = "isScrollfirst";
inline constexpr const char* PosterNo = "PosterNo";
inline constexpr const char* fist_time = "fist_time";  // puzzle keys created
inline constexpr const char* speed = "speed";
// bool: the puzzle's hint has played by itself on level 1 of the normal mode.
inline constexpr const char* PuzzleGuideShown = "PuzzleGuideShown";

// The grown-ups' settings (bool), each written the moment its switch changes.
// A missing key reads as the default that keeps the game as it always was:
// see app/grown_up_settings.h.
inline constexpr const char* Music = "Music";
inline constexpr const char* SoundEffects = "SoundEffects";
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* ColourShapes = "ColourShapes";
inline constexpr const char* ParentalGate = "ParentalGate";
inline constexpr const char* CalmMotion = "CalmMotion";

// "LV%dVedio": lock flag of wedding activity 1..7; non-zero means locked.
std::string LVVedio(int activity);
// "Level_Open%d" / "Level_Open_Timer%d": puzzle level index 0..19; 500 = not open.
std::string Level_Open(int index);
std::string Level_Open_Timer(int index);
// "Level_complet_timer%d": time of the last timed win of a level; 500.0 = none.
std::string Level_complet_timer(int index);
// "High_Score_%d": best score of the third arcade game by difficulty code.
std::string High_Score_(int code);

}  // namespace keys
