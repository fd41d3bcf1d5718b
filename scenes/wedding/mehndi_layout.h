#pragma once
// Where the mehndi puts everything in its two views (the bride's hands, her
// feet), shared by the scene, its pictures and its tests. Design points,
// portrait, origin at the bottom left.

#include "scenes/wedding/layout_point.h"

namespace mehndi_layout {

inline constexpr int kDesignCount = 10;
inline constexpr int kPageCount = 5;  // two thumbnails a page

struct View {
    const char* background;
    const char* limb;
    LayoutPoint limbAt;
    const char* designPrefix;  // + design number + ".png"
    LayoutPoint designAt;
    const char* thumbPrefix;  // + design number + ".png"
    const char* decoration;
    LayoutPoint decorationAt;
    const char* designButton;  // shows the view's own limb
    LayoutPoint nextAt;
    const LayoutPoint* checkpoints;
    int checkpointCount;  // the last one has no marker
    int maintan;
};

// The hands, fingers up and palms towards us, the left hand the mirror of
// the right; the feet seen from above, toes down, under the saree's hem.
inline constexpr LayoutPoint kHandCheckpoints[] = {
    {71, 320},  {124, 303}, {166, 325}, {146, 422}, {88, 511},  {113, 576}, {189, 602},
    {102, 685}, {109, 801}, {195, 581}, {123, 406}, {650, 296}, {588, 388}, {498, 477},
    {534, 497}, {588, 543}, {559, 694}, {551, 814}, {608, 840}, {620, 650}, {682, 809},
    {642, 571}, {728, 615}, {620, 403}, {639, 286},
};
inline constexpr LayoutPoint kFootCheckpoints[] = {
    {96, 488},  {121, 559}, {165, 676}, {231, 765}, {266, 592}, {266, 439}, {306, 365},
    {241, 465}, {211, 545}, {203, 633}, {225, 479}, {484, 332}, {480, 488}, {468, 608},
    {497, 743}, {608, 714}, {664, 524}, {677, 499}, {633, 483}, {536, 418}, {507, 540},
    {513, 612}, {596, 597}, {563, 502}, {518, 438}, {492, 348},
};

inline constexpr View kHands{
    "Hand_bg.png",
    "Hand.png",
    {387, 567},
    "hand_mhedi_Used_",
    {387, 544},
    "hand_mhedi_thub_",
    "Hand_nail.png",
    {583, 763},
    "main_themb.png",
    {388, 445},
    kHandCheckpoints,
    sizeof kHandCheckpoints / sizeof kHandCheckpoints[0],
    2,
};
inline constexpr View kFeet{
    "Lag_bg.png",
    "Img_leg.png",
    {388, 578},
    "Used_mehndi_",
    {388, 578},
    "Lag_mhedi_thumb_",
    "Lag_Saree.png",
    {384, 930},
    "Lag_themb.png",
    {388, 610},
    kFootCheckpoints,
    sizeof kFootCheckpoints / sizeof kFootCheckpoints[0],
    3,
};
constexpr const View& view(bool hands) {
    return hands ? kHands : kFeet;
}

// The left hand's nails: the right hand's picture mirrored here.
inline constexpr LayoutPoint kMirroredNail{192, 762};
// The hands (and feet) mirror each other about this line: the nails' two
// positions sit on either side of it.
inline constexpr float kMirrorX = (583.0f + 192.0f) / 2;

inline constexpr float kBackgroundScaleY = 1.25f;
inline constexpr LayoutPoint kStrip{387, 109};
inline constexpr float kStripScaleY = 1.22f;
inline constexpr LayoutPoint kDesignButton{211, 152};
inline constexpr LayoutPoint kConeTrigger{575, 165};
inline constexpr LayoutPoint kCone{569, 160};
inline constexpr LayoutPoint kPlateInTrigger{97, 30};  // in the trigger's own points
inline constexpr LayoutPoint kHome{384, 727};
inline constexpr LayoutPoint kParked{100000, 100000};

// The design panel: a layer slid down from above the screen.
inline constexpr LayoutPoint kPanelShown{0, 0}, kPanelHidden{0, 300};
inline constexpr LayoutPoint kPanelStrip{385, 964};
inline constexpr LayoutPoint kPrevArrow{64, 964}, kNextArrow{713, 964};
inline constexpr LayoutPoint kThumbOdd{276, 965}, kThumbEven{514, 966};
inline constexpr unsigned char kArrowDisabled = 150;

// The cone in the hand: scaled and leaning, its tip this far above the
// finger, where the stamps fall.
inline constexpr float kDrawingConeScale = 0.85f;
inline constexpr float kDrawingConeRotation = -20;  // degrees, clockwise
inline constexpr float kConeTipLift = 55;
inline constexpr float kStampScale = 1.5f;  // "fire.png", 48 points a side

// What the cone reaches: a square whose lower-left corner is this far from
// the drawing cone's position.
inline constexpr LayoutPoint kReachCorner{-40, 50};
inline constexpr float kReachSize = 150;

// Picture sizes.
inline constexpr int kLimbWidth = 768, kLimbHeight = 760;
inline constexpr int kThumbWidth = 200, kThumbHeight = 112;
inline constexpr int kStripWidth = 768, kStripHeight = 150;

}  // namespace mehndi_layout
