#pragma once
// Where the bride dress-up puts the bride's parts, its two panels and their
// thumbnails, and which picture each part shows: shared by the scene, its
// pictures and its tests.

#include "engine/core/math.h"
#include "scenes/wedding/figure_part.h"

namespace bride_dressup_layout {

using engine::Vec2;

inline constexpr int kCategories = 6;  // bindi, dress, earrings, hair, necklace, nose ring
inline constexpr int kItems = 10;      // thumbnails made per category
inline constexpr int kDressCategory = 1;
// The last item page: the dress stops at page 2, so its tenth item is never reached.
constexpr int lastItemPage(int category) {
    return category == kDressCategory ? 2 : 3;
}

// The bride's parts, in the order they are added.
enum Part {
    kEyeWhites,
    kEyeballs,
    kBody,
    kDress,
    kFace,
    kEyeShadow,
    kLashes,
    kLips,
    kBindi,
    kEarrings,
    kHair,
    kNecklace,
    kNoseRing,
    kBlush,
    kPartCount
};

inline constexpr FigurePart kParts[kPartCount] = {
    {"Dressup_Eye_White_Part.png", nullptr, nullptr, {362, 874}, 0, false},
    {"Dressup_EyeBall.png", "Dressp_used_Eyeball_", nullptr, {362, 871}, 0, false},
    {"body.png", nullptr, nullptr, {364, 773}, 0, false},
    {"DressUp_1_Body.png", "Dressp_used_Dress_", "DressUp_1_Body.png", {425, 448}, 0, false},
    {"Dresup_face.png", nullptr, nullptr, {363, 877}, 0, false},
    {"Dressp_used_Eyeshedow_1.png", "Dressp_used_Eyeshedow_", nullptr, {364, 877}, 0, true},
    {"Dressp_used_Eyelash_11.png", "Dressp_used_Eyelash_", nullptr, {363, 874}, 0, false},
    // The plain lips' file name really ends in ".png.png".
    {"Dressup_Lip.png.png", "Dressp_used_Lips_", nullptr, {362, 822}, 0, false},
    {"Dressp_used_bindi_1.png",
     "Dressp_used_bindi_",
     "Dressp_used_bindi_1.png",
     {362, 897},
     0,
     false},
    {"Dressp_used_Eyering_1.png",
     "Dressp_used_Eyering_",
     "Dressp_used_Eyering_1.png",
     {363, 815},
     10,
     false},
    {"Dressup_hair_D.png", "Dressp_used_Hair_", "Dressup_hair_D.png", {355, 847}, 5, false},
    {"Dressp_used_Necklace_1.png", "Dressp_used_Necklace_", nullptr, {365, 749}, 0, true},
    {"Dressp_used_Nosering_1.png",
     "Dressp_used_Nosering_",
     "Dressp_used_Nosering_1.png",
     {389, 860},
     0,
     false},
    {"Dressp_used_Blsh_1.png", "Dressp_used_Blsh_", nullptr, {364, 833}, 0, true},
};

// Category c dresses this part.
inline constexpr Part kCategoryPart[kCategories] = {kBindi, kDress,    kEarrings,
                                                    kHair,  kNecklace, kNoseRing};

inline constexpr Vec2 kCategoryPanel{694, 505};
inline constexpr Vec2 kCategoryDown{699, 172};
inline constexpr Vec2 kCategoryUp{704, 841};
inline constexpr Vec2 kCategorySlots[3] = {{707, 699}, {704, 516}, {708, 297}};

inline constexpr Vec2 kItemPanel{75, 515};  // the category panel's picture, mirrored
inline constexpr Vec2 kItemDown{64, 172};
inline constexpr Vec2 kItemUp{64, 841};
inline constexpr Vec2 kItemSlots[3] = {{72, 667}, {72, 497}, {72, 312}};

inline constexpr Vec2 kHomeButton{84, 966};
inline constexpr Vec2 kNextButton{540, 966};
// The camera sits in the floor's corner below the category panel, clear of
// the dress and of the next button.
inline constexpr Vec2 kCameraButton{700, 60};
// The photo's lower-left corner: its 480 x 984 points hold the bride from her
// hair to the rangoli under her hem, between the two panels.
inline constexpr Vec2 kPhotoFigure{125, 24};

inline constexpr int kThumbW = 130, kThumbH = 150;

}  // namespace bride_dressup_layout
