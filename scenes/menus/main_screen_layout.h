#pragma once
// Where the title screen, its more-games badge and its poster put things, and
// the sizes their pictures are drawn at: shared by the scene, its recipes and
// its tests. Positions are design points, origin bottom left.

#include "engine/core/math.h"

namespace main_screen {

inline constexpr engine::Vec2 kBride{295, 394};  // the bride and her closed eyes
inline constexpr engine::Vec2 kPlay{630, 608};
inline constexpr engine::Vec2 kMusic{73, 935};
inline constexpr engine::Vec2 kTitle{466, 851};
inline constexpr engine::Vec2 kPrivacy{676, 996};
inline constexpr float kButtonScaleY = 0.8f;  // the tall-screen squeeze of both buttons
inline constexpr float kPrivacyFontSize = 30;
// The vertical scale the title screen gives its scene to leave room for a banner.
inline constexpr float kAdScaleRatio = 0.91f;

// Picture sizes (pixels = points at scale 1). The two buttons are drawn 1.25
// times taller than wide so that the squeeze shows them round.
inline constexpr int kBrideW = 520, kBrideH = 760;
inline constexpr int kTitleW = 560, kTitleH = 250;
inline constexpr int kPlayW = 230, kPlayH = 288;
inline constexpr int kMusicW = 110, kMusicH = 138;
// How the bride figure is placed for this screen: her model's point (376, 462)
// lands at kBrideFigureAt, at 0.75 of the model's size. A carved balcony sill
// across the bottom of her picture hides where the model's bust ends.
inline constexpr engine::Vec2 kBrideFigureAt{295, 460};
inline constexpr float kBrideFigureScale = 0.75f;
inline constexpr float kBrideSillTop = 222;  // design y

// The more-games badge: its icon shows through a round window in the badge.
inline constexpr engine::Vec2 kBadge{659, 380};
inline constexpr int kBadgeW = 132, kBadgeH = 182;
inline constexpr engine::Vec2 kBadgeIcon{66, 91};  // in the badge's coordinates
inline constexpr float kBadgeWindowRadius = 44;    // the window the icon shows through
inline constexpr int kIconSize = 96;
inline constexpr int kRaysSize = 260;
inline constexpr float kRaysTurnSeconds = 2.0f;

// The poster flies in from far above the centre and back out.
inline constexpr float kPosterStartRise = 1800;  // above the centre
inline constexpr float kPosterExitRise = 1700;
inline constexpr int kPosterW = 660, kPosterH = 920;
inline constexpr engine::Vec2 kPosterClose{607, 853};  // in the poster's coordinates
inline constexpr int kCloseSize = 84;
inline constexpr float kPosterGlobalZ = 100;
inline constexpr unsigned char kDimmerOpacity = 150;

}  // namespace main_screen
