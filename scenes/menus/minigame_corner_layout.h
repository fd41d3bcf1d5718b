#pragma once
// Where the mini-game corner puts its buttons and how big their pictures are:
// shared by the scene, its recipe and its tests. Positions are in the layer,
// which the scene squeezes to 0.8 of its height about the centre.

#include "engine/core/math.h"

namespace minigame_corner {

inline constexpr engine::Vec2 kArcade{639, 1050};
inline constexpr float kArcadeScale = 1.5f;
inline constexpr engine::Vec2 kNormalMode{348, 684};
inline constexpr engine::Vec2 kMasterMode{348, 410};
inline constexpr engine::Vec2 kHome{80, 1070};
inline constexpr float kLayerScaleY = 0.8f;
inline constexpr float kBackgroundScaleY = 1.25f;  // fills the screen again under the squeeze
inline constexpr float kSkyScale = 1.7f;
// The tap lock a button starts, longer than any way out of the scene.
inline constexpr float kTapLockSeconds = 15.0f;
inline constexpr int kPuzzleLevels = 20;
inline constexpr int kLevelClosed = 500;  // also "no timed win yet" as a time

// Picture sizes.
inline constexpr int kMiniGameW = 120, kMiniGameH = 120;  // also the chooser's button
inline constexpr int kCircleSize = 400;                   // shown at 0.3
// The mode and home buttons are drawn 1.25 times taller than they are seen:
// the layer's squeeze brings them back.
inline constexpr int kModeW = 470, kModeH = 190;
inline constexpr int kHomeW = 110, kHomeH = 138;

}  // namespace minigame_corner
