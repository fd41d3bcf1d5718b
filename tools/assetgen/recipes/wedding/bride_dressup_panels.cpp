// The bride dress-up's room and the thumbnails of its six categories and
// sixty items (the bride's own layers are in bride_dressup_figure.cpp).
#include <string>

#include "scenes/wedding/bride_dressup_layout.h"
#include "tools/assetgen/recipes/wedding/bride_items.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/recipes/wedding/makeup_icons.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using namespace dressup;
using namespace bride_dressup_layout;
namespace items = bride_items;
namespace icons = makeup_icons;

// Registers the room's background, one badge for each category and one thumbnail for each item in
// it. A category's number ties everything together: it picks the file prefix, the accent colour
// and the case in the icon switch, so all three must keep the same order. The icon painter takes a
// zero-based item number and a scale, and serves badges and thumbnails alike.
constexpr const char* kThumbPrefix[kCategories] = {
    "Dressp_Bindi_thumb_", "Dressp_Dress_thumb_",    "Dressp_Earring_thumb_",
    "Dressp_Hair_thumb_",  "Dressp_Nexklace_thumb_", "Dressp_NoseRing_thumb_"};
constexpr Color kAccent[kCategories] = {palette::rani,    palette::maroon,  palette::leaf,
                                        palette::peacock, palette::magenta, palette::deepGold};

void tikkaIcon(cairo_t* cr, int style, double s) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // A skin-coloured oval goes down first as a forehead for the tikka to lie on.
    ellipse(cr, 0, -14, 44, 30);
    fillOutlined(cr, hex(0xF2BE94), hex(0xF2BE94).darker(0.25), 2);
    items::tikka(cr, style, {-6, 52}, {0, -8});
    cairo_restore(cr);
}

void icon(cairo_t* cr, int category, int k, double s) {
    // The pieces differ in natural size, so each case has its own factor on top of s. Some scale
    // the context, while the outfit and hair painters take the size as an argument. Category 5,
    // the nose ring, falls to the default.
    switch (category) {
        case 0:
            tikkaIcon(cr, k, s);
            break;
        case 1:
            icons::outfitIcon(cr, k, s * 0.85);
            break;
        case 2:
            cairo_save(cr);
            cairo_scale(cr, s * 0.8, s * 0.8);
            items::earring(cr, k, {0, 56});
            cairo_restore(cr);
            break;
        case 3:
            icons::hairHead(cr, 0, -6, 100 * s, k);
            break;
        case 4:
            cairo_save(cr);
            cairo_scale(cr, s * 0.5, s * 0.5);
            items::necklace(cr, k, {0, 80}, 60);
            cairo_restore(cr);
            break;
        default:
            cairo_save(cr);
            cairo_scale(cr, s * 1.4, s * 1.4);
            items::noseRing(cr, k, {-12, 16}, {22, 30});
            cairo_restore(cr);
            break;
    }
}

Room girlRoom() {
    Room r;
    r.wallTop = hex(0xFFD9C2);
    r.wallBottom = hex(0xFFF0DC);
    r.accent = palette::magenta;
    r.floor = hex(0xE9B97E);
    r.lightX = 364;
    r.lightY = 560;
    r.lightR = 420;
    r.floorY = 150;
    return r;
}

}  // namespace

ASSETGEN_SCENE(addBrideDressupPanels) {
    addPicture(registry, "Girl_bg.png", 768, 1024, room(girlRoom()));
    for (int c = 0; c < kCategories; ++c) {
        // Badges show the third item, k = 2, except for dresses, which show the first. They are
        // drawn at 0.95 of the thumbnail scale.
        addPicture(
            registry, "Dressp_Main_thumb_" + std::to_string(c + 1) + ".png", kThumbW, kThumbH,
            badge(kThumbW, kAccent[c], [c](cairo_t* cr) { icon(cr, c, c == 1 ? 0 : 2, 0.95); }));
        // Items count from 0 in code but from 1 in file names, so k = 0 gives a name ending in
        // 1.png. The painter captures c and k by value, so it keeps its own numbers as the loops
        // move on.
        for (int k = 0; k < kItems; ++k)
            addPicture(registry, kThumbPrefix[c] + std::to_string(k + 1) + ".png", kThumbW, kThumbH,
                       thumbnail(kThumbW, kThumbH, kAccent[c],
                                 [c, k](cairo_t* cr) { icon(cr, c, k, 1.0); }));
    }
}

}  // namespace assetgen
