#pragma once
// Where the makeup scene puts its portrait parts, panels and thumbnails, and
// which picture each part shows: shared by the scene, its pictures and its tests.

#include "engine/core/math.h"
#include "scenes/wedding/figure_part.h"

namespace makeup_layout {

using engine::Vec2;

inline constexpr int kCategories = 10;
inline constexpr int kItems = 10;  // per category
inline constexpr int kPages = 4;   // of both panels: three thumbnails a page, one on the last

// The portrait's parts, in the order they are added.
enum Part {
    kBody,
    kEyeWhites,
    kEyeballs,
    kFace,
    kEyeShadow,
    kLashes,
    kBlush,
    kEarrings,
    kHair,
    kNoseRing,
    kLips,
    kBindi,
    kNecklace,
    kPartCount
};

inline constexpr FigurePart kParts[kPartCount] = {
    {"Makeup_Body.png", nullptr, nullptr, {397, 292}, 0, false},
    {"Makeup_EyeWhite_part.png", nullptr, nullptr, {360, 667}, 0, false},
    {"Makeup_EyeBall.png", "Makup_used_Eyeball_", "Makeup_EyeBall.png", {359, 661}, 0, false},
    {"Makeup_Face.png", nullptr, nullptr, {360, 684}, 0, false},
    {"Makup_used_EyeShedow_1.png", "Makup_used_EyeShedow_", nullptr, {357, 681}, 0, true},
    {"Makup_used_Eyelash_1.png",
     "Makup_used_Eyelash_",
     "Makup_used_Eyelash_1.png",
     {361, 677},
     0,
     false},
    {"Makup_used_Blush_1.png", "Makup_used_Blush_", nullptr, {358, 534}, 0, true},
    {"Makup_used_Earring_1.png",
     "Makup_used_Earring_",
     "Makup_used_Earring_1.png",
     {359, 468},
     10,
     false},
    {"Makup_used_hair_11.png", "Makup_used_hair_", "Makup_used_hair_11.png", {341, 579}, 5, false},
    {"Makup_used_Nosering_1.png",
     "Makup_used_Nosering_",
     "Makup_used_Nosering_1.png",
     {448, 626},
     0,
     false},
    {"Makup_used_lips_1.png", "Makup_used_lips_", "Makup_used_lips_11.png", {360, 495}, 0, false},
    {"Makup_used_Bindi_1.png",
     "Makup_used_Bindi_",
     "Makup_used_Bindi_11.png",
     {360, 745},
     0,
     false},
    {"Makup_used_Necklace_1.png", "Makup_used_Necklace_", nullptr, {367, 236}, 0, true},
};

// Category c dresses this part (hair, bindi, eyes, lashes, blush, eye shadow,
// lips, nose ring, earrings, necklace).
inline constexpr Part kCategoryPart[kCategories] = {
    kHair, kBindi, kEyeballs, kLashes, kBlush, kEyeShadow, kLips, kNoseRing, kEarrings, kNecklace};

// The sparkle of a chosen item sits on its part, except where the part's
// picture is much larger than the thing worn.
inline constexpr Vec2 kHairParticle{351, 878};
inline constexpr Vec2 kNoseRingParticle{404, 572};

// Bottom panel: the categories, three a page.
inline constexpr Vec2 kBottomPanel{384, 74};
inline constexpr Vec2 kBottomNext{721, 192};
inline constexpr Vec2 kBottomBack{46, 192};
inline constexpr Vec2 kCategoryThumbs[kCategories] = {
    {198, 227}, {377, 186}, {561, 177}, {191, 223}, {379, 186},
    {576, 183}, {167, 212}, {383, 194}, {581, 207}, {389, 210}};

// Side panel: the items of one category, three a page.
inline constexpr Vec2 kSidePanel{704, 682};
inline constexpr Vec2 kSideDown{715, 336};
inline constexpr Vec2 kSideUp{617, 348};
inline constexpr Vec2 kItemSlots[3] = {{685, 934}, {682, 710}, {682, 478}};

inline constexpr Vec2 kHomeButton{84, 966};
inline constexpr Vec2 kNextButton{83, 847};

// Picture sizes the panels are built around.
inline constexpr int kThumbSize = 150;  // category and item thumbnails, square
inline constexpr int kSidePanelW = 190, kSidePanelH = 690;
// The side panel's tray stops this far short of its picture's right edge, so
// that it ends on the screen's edge (768) where the panel stands.
inline constexpr float kSidePanelRightMargin = kSidePanel.x + kSidePanelW / 2.0f - 768 + 6;

}  // namespace makeup_layout
