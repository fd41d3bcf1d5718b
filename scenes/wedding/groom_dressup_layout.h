#pragma once
// Where the groom dress-up puts the groom, his clothes, the two sliding panels
// and their thumbnails: shared by the scene, its pictures and its tests.

#include "engine/core/math.h"

namespace groom_dressup_layout {

using engine::Vec2;

inline constexpr int kCategories = 3;  // dress, necklace, sehra
inline constexpr int kItems = 10;

// Picture-name prefixes of what the groom wears, by category.
inline constexpr const char* kWornPrefix[kCategories] = {"main_Dressup_", "main_Necklace_",
                                                         "main_sehra_"};

// The item thumbnails' prefixes: the globals' `str` table, which the scene
// reads; the pictures are made under these names (a scene test keeps the two
// the same).
inline constexpr const char* kThumbPrefix[kCategories] = {"Boy_Dress_Thmub_", "Boy_Necklace_Thmub_",
                                                          "Boy_Sehra_Thmub_"};

inline constexpr Vec2 kBody{347, 731};
inline constexpr Vec2 kFace{344, 826};
inline constexpr Vec2 kWorn[kCategories] = {{384, 424}, {350, 642}, {334, 915}};
inline constexpr Vec2 kBlink{344, 824};

// Both panels sit at the origin when shown and this far right when hidden,
// which puts their content past the screen's right edge.
inline constexpr Vec2 kPanelHidden{300, 0};

inline constexpr Vec2 kCategoryPanel{697, 566};
inline constexpr float kCategoryPanelScaleX = 1.1f;
inline constexpr Vec2 kCategoryThumbs[kCategories] = {{712, 774}, {700, 578}, {721, 371}};

inline constexpr Vec2 kCloseArrow{612, 910};
inline constexpr float kCloseArrowRotation = -90;
inline constexpr Vec2 kItemPanel{681, 586};
inline constexpr float kItemPanelScaleX = 1.2f;
inline constexpr Vec2 kItemDown{698, 239};
inline constexpr Vec2 kItemUp{700, 895};
inline constexpr Vec2 kItemSlots[3] = {{701, 753}, {700, 575}, {699, 385}};

inline constexpr Vec2 kHomeButton{84, 966};
// The camera sits in the floor's corner below the panels (the item panel ends
// about 200 points up), clear of the rangoli.
inline constexpr Vec2 kCameraButton{700, 60};
// The photo's lower-left corner: its 480 x 984 points hold the groom from his
// sehra's plume to the rangoli under his feet, left of the panels.
inline constexpr Vec2 kPhotoFigure{110, 40};

// A page change, a category opening or the close arrow locks taps this long (s).
inline constexpr float kPanelLock = 1.2f;

// The item thumbnails fit inside the item panel's tray.
inline constexpr int kThumbW = 116, kThumbH = 150;
inline constexpr int kPanelW = 150, kPanelH = 780;  // "Boy_dressup_Panel.png"
// The panel picture's tray stops this far short of its right edge, so that
// the category panel, widened to 1.1 at x 697, ends on the screen's edge;
// the item panel, wider still, ends left of it.
inline constexpr float kScreenW = 768;
inline constexpr float kPanelRimInset = 6;  // the gold rim and its shadow
inline constexpr float kPanelRightMargin =
    kPanelW / 2.0f - (kScreenW - kCategoryPanel.x) / kCategoryPanelScaleX + kPanelRimInset;
inline constexpr int kArrowSize = 90;  // "boy_Up.png", "boy_Down.png"

}  // namespace groom_dressup_layout
