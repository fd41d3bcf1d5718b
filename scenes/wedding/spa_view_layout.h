#pragma once
// Where the spa puts everything, in the layer's own points (portrait): shared
// by the scene, the recipes that draw its pictures and the tests.

#include <array>

namespace spa_layout {

struct Point {
    float x, y;
};

// The layer is squeezed to this vertical scale about the screen centre when
// the tall-screen layout is on, and the background stretched back by 1/that.
inline constexpr float kLayerSqueeze = 0.8f;
inline constexpr float kTallYOffset = 130;

inline constexpr Point kBackground{384, 512};
inline constexpr Point kWhitePart{378, 566};
inline constexpr Point kEyeBall{377, 558};
inline constexpr Point kBody{376, 227};
inline constexpr Point kCharacter{378, 582};
inline constexpr Point kLashes{378, 568};
inline constexpr Point kLips{377, 391};
inline constexpr Point kHair{379, 758};
inline constexpr Point kFoam{379, 581};  // foam and both masks
inline constexpr Point kDirt{373, 542};
inline constexpr Point kInjury{380, 523};
inline constexpr Point kCucumberLeft{281, 566};
inline constexpr Point kCucumberRight{478, 563};
inline constexpr Point kEyeDirtLeft{274, 540};
inline constexpr Point kEyeDirtRight{481, 543};
inline constexpr Point kHome{60, 964};
inline constexpr Point kNext{708, 964};
inline constexpr Point kPanel{384, 100};  // minus the tall-screen offset
inline constexpr float kArrowInset = 40, kArrowRaise = 80;

inline constexpr std::array<const char*, 8> kBrowHairPictures = {
    "Spa_EyeBrowLeft_1.png",  "Spa_EyeBrowLeft_2.png",  "Spa_EyeBrowLeft_3.png",
    "Spa_EyeBrowLeft_4.png",  "Spa_EyeBrowRight_1.png", "Spa_EyeBrowRight_2.png",
    "Spa_EyeBrowRight_3.png", "Spa_EyeBrowRight_4.png"};
inline constexpr std::array<Point, 8> kBrowHairs = {{{280, 632},
                                                     {280, 641},
                                                     {275, 632},
                                                     {265, 626},
                                                     {473, 644},
                                                     {483, 642},
                                                     {480, 629},
                                                     {496, 630}}};

inline constexpr std::array<Point, 10> kPimples = {{{310, 499},
                                                    {276, 438},
                                                    {233, 483},
                                                    {310, 375},
                                                    {390, 340},
                                                    {466, 365},
                                                    {448, 482},
                                                    {527, 496},
                                                    {497, 419},
                                                    {380, 613}}};

inline constexpr std::array<Point, 45> kMarkers = {
    {{257, 701}, {278, 679}, {330, 710}, {342, 667}, {384, 656}, {415, 688}, {478, 700}, {516, 675},
     {548, 647}, {482, 630}, {416, 613}, {383, 592}, {342, 585}, {205, 535}, {235, 522}, {284, 505},
     {240, 479}, {224, 444}, {241, 433}, {309, 449}, {326, 441}, {305, 384}, {320, 368}, {359, 339},
     {314, 334}, {277, 371}, {392, 335}, {440, 374}, {484, 392}, {494, 424}, {452, 432}, {410, 453},
     {420, 469}, {476, 469}, {507, 469}, {542, 482}, {537, 509}, {545, 546}, {523, 529}, {494, 509},
     {400, 510}, {373, 544}, {377, 582}, {395, 573}, {467, 611}}};

inline constexpr std::array<Point, 10> kWaterDrops = {{{243, 497},
                                                       {311, 481},
                                                       {252, 438},
                                                       {320, 366},
                                                       {376, 566},
                                                       {486, 479},
                                                       {529, 497},
                                                       {457, 417},
                                                       {379, 642},
                                                       {464, 403}}};
inline constexpr float kDripDelayStep = 0.5f, kDripSeconds = 0.5f, kDripDrop = 10;

// Panel items in the panel's own space; `raised` items add i5hight to y.
struct PanelItem {
    Point at;
    bool raised;
};
inline constexpr std::array<PanelItem, 13> kPanelItems = {{{{168, 270}, false},
                                                           {{392, 142}, true},
                                                           {{574, 305}, false},
                                                           {{176, 256}, false},
                                                           {{392, 142}, true},
                                                           {{572, 302}, false},
                                                           {{222, 237}, false},
                                                           {{572, 302}, false},
                                                           {{180, 282}, false},
                                                           {{384, 219}, false},
                                                           {{618, 142}, true},
                                                           {{271, 206}, true},
                                                           {{537, 202}, true}}};

// What rests on a panel item, in the item's own space.
struct Overlay {
    const char* picture;
    int item;
    Point at;
};
inline constexpr std::array<Overlay, 6> kOverlays = {{{"Spa_UseItem_1.png", 0, {128, 84}},
                                                      {"Spa_UseItem_2.png", 3, {118, 122}},
                                                      {"Spa_UseItem_4.png", 6, {99, 86}},
                                                      {"Spa_UseItem_3.png", 6, {177, 79}},
                                                      {"Spa_UseItem_5.png", 11, {72, 136}},
                                                      {"Spa_UseItem_6.png", 12, {79, 142}}}};

// Panel and arrow pictures; the panel's size decides where its children sit.
inline constexpr int kPanelW = 768, kPanelH = 420;

// Scrub: the box round the brush that covers markers, the brush's scale and
// where the stamps sit relative to the finger for the foam and the mask.
inline constexpr float kMarkerBox = 80;
inline constexpr float kBrushScale = 5;
inline constexpr Point kFoamStampOffset{-20, 80};
inline constexpr Point kMaskStampOffset{0, 100};

// The box that catches a cucumber slice on an eye, and the tool's lift over the finger.
inline constexpr float kSliceBox = 80;
inline constexpr float kToolLift = 50;

// Where the shower's spray leaves the shower in hand: right of and below the
// tool picture's top left corner.
inline constexpr Point kShowerNozzle{40, 60};

// A tool's invisible hit proxy, relative to the finger: where the pick-up puts
// it, and where every move (and, for the rinses, every frame) puts it after.
struct ProxyOffset {
    Point pickUp, inUse;
};
inline constexpr ProxyOffset kTowelProxy{{0, 50}, {0, 200}};
inline constexpr ProxyOffset kRinseProxy{{-50, 50}, {-100, 200}};
inline constexpr ProxyOffset kSliceShowerProxy{{-20, 130}, kRinseProxy.inUse};
inline constexpr ProxyOffset kSteamerProxy{{0, 150}, {0, 150}};
inline constexpr ProxyOffset kPimpleProxy{{-150, 20}, {-80, 95}};
inline constexpr ProxyOffset kEyebrowProxy{{-150, 20}, {-120, 80}};
// The two rubbing tools test at their own centre.
inline constexpr ProxyOffset kRubAProxy{{-150, 20}, {0, kToolLift}};
inline constexpr ProxyOffset kRubBProxy{{-150, 10}, {0, kToolLift}};

// Pictures whose size is a hit area, in the layer's points. "fire.png" is
// the brush every erasing scene stamps with (the spa's at kBrushScale) and the
// markers and proxies whose boxes are tested; "dummyShower.png" the shower's
// spray proxy; "Spa Water Drops.png" each drop whose box meets the towel's.
inline constexpr int kBrushPictureSize = 32;
inline constexpr int kSprayProxyW = 120, kSprayProxyH = 40;
inline constexpr int kWaterDropW = 28, kWaterDropH = 40;

// Shower over the slices: the proxy hits an eye inside this box, which ends at
// the cucumber's position.
inline constexpr float kEyeShowerBox = 100;
// Pimple and eyebrow tools: the box round a pimple or hair the proxy must be in.
inline constexpr float kPickBox = 20;

inline constexpr int kRubMoves = 100;
inline constexpr int kToolKinds = 13;

}  // namespace spa_layout
