#pragma once
// Where the groom's haldi puts everything, shared by the scene, its pictures
// and its tests. Design points, portrait, origin at the bottom left; a second
// value is for a window wider than tall.

#include "scenes/wedding/layout_point.h"

namespace haldi_layout {

inline constexpr LayoutPoint kBowl{672, 163};
inline constexpr LayoutPoint kPlate{394, 261};
inline constexpr LayoutPoint kGroom{385, 501};
inline constexpr LayoutPoint kClosedEyes{387, 769};
inline constexpr LayoutPoint kGroomHaldi{387, 499};
inline constexpr LayoutPoint kHandRest{699, 223};
inline constexpr LayoutPoint kHome{60, 964}, kHomeWide{60, 708};
inline constexpr LayoutPoint kNext{708, 964}, kNextWide{964, 708};
inline constexpr LayoutPoint kParked{100000, 100000};  // the brush, far off screen

// The clearing stamp: "fire.png" (32 points) at this scale, 160 points a side.
inline constexpr float kBrushScale = 5;
// The hand's picture is about as wide as the trail, so the checkpoints it
// reaches are the ones the trail has uncovered.
inline constexpr int kHandSize = 140;
// The bowl reaches far enough left that a stroke can begin with the hand
// already over the groom's right hand.
inline constexpr int kBowlWidth = 190, kBowlHeight = 120;
// Both pictures of the groom are this size, centred where the scene puts them.
inline constexpr int kGroomWidth = 400, kGroomHeight = 784;

// Over the legs, the arms, the body and the face. The last repeats the one
// before and has no marker.
inline constexpr LayoutPoint kCheckpoints[] = {
    {352, 188}, {352, 249}, {343, 295}, {340, 320}, {335, 340}, {318, 342}, {333, 208}, {454, 272},
    {470, 321}, {460, 293}, {442, 208}, {443, 197}, {457, 156}, {511, 283}, {516, 321}, {514, 408},
    {506, 438}, {500, 504}, {494, 523}, {499, 565}, {500, 588}, {277, 595}, {268, 553}, {267, 526},
    {267, 492}, {261, 429}, {253, 391}, {248, 356}, {248, 330}, {248, 290}, {248, 274}, {344, 734},
    {355, 735}, {359, 724}, {368, 712}, {389, 712}, {404, 720}, {410, 733}, {413, 737}, {416, 730},
    {419, 711}, {400, 682}, {400, 682},
};
inline constexpr int kCheckpointCount = sizeof kCheckpoints / sizeof kCheckpoints[0];
inline constexpr int kMarkerCount = kCheckpointCount - 1;  // also the completion threshold

}  // namespace haldi_layout
