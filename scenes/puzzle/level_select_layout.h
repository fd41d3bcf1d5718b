#pragma once
// The puzzle level select's numbers shared by the scene, its pictures and its
// tests: the 3 x 3 grid of level buttons, the page arrows and the opacities.

#include <cstdint>

#include "engine/core/math.h"

namespace level_select {

inline constexpr int kLevels = 20;
inline constexpr int kPerPage = 9;
// One page's button centres, row by row from the top.
inline constexpr engine::Vec2 kGrid[kPerPage] = {{175, 744}, {375, 744}, {575, 744},
                                                 {175, 544}, {375, 544}, {575, 544},
                                                 {175, 344}, {375, 344}, {575, 344}};

inline constexpr engine::Vec2 kLogo{384, 900};
inline constexpr engine::Vec2 kHome{80, 950};
inline constexpr engine::Vec2 kNext{700, 220};
inline constexpr engine::Vec2 kPrevious{80, 220};

// A level or page button is usable at full opacity; a locked level and a page
// arrow with nowhere to go are dimmed to kDimmed.
inline constexpr uint8_t kUsable = 255;
inline constexpr uint8_t kDimmed = 150;

// The stored value of a level that is not open, and of a completion time not yet set.
inline constexpr int kLocked = 500;
inline constexpr float kNoTime = 500.0f;

// Labels on a level button, from its centre.
inline constexpr float kNumberRise = 5;
inline constexpr float kTimeDrop = 30;

// A locked level's padlock, from its button's centre.
inline constexpr const char* kPadlockPicture = "Level_Padlock.png";
inline constexpr engine::Vec2 kPadlockOffset{34, -34};

// Picture sizes the recipes draw at.
inline constexpr int kButtonSize = 150;           // "levelnuber_btn.png", 200 points apart
inline constexpr int kArrowSize = 110;            // "NextBtn_Lv.png", "Prv_Btn_Lv.png"
inline constexpr int kLogoW = 520, kLogoH = 150;  // "coollogo.png"
inline constexpr int kPadlockW = 52, kPadlockH = 60;

}  // namespace level_select
