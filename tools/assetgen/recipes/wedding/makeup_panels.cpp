// The makeup's room, panels, arrows and the thumbnails of its ten categories
// and hundred items (the portrait's own layers are in makeup_portrait.cpp).
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/wedding/makeup_layout.h"
#include "tools/assetgen/recipes/wedding/bride_items.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/recipes/wedding/makeup_icons.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using namespace dressup;
using namespace makeup_layout;
namespace items = bride_items;

// Registers the makeup screen's background, side tray, two arrows and all category and item
// thumbnails. addMakeupPanels hands each picture's name, size and drawing function to addPicture;
// the two tables here supply file name and accent colour by category, and makeup_icons draws what
// goes inside the frames. The category number ties it together: both tables and the switches in
// makeup_icons must keep the same order. A missing name would be a null pointer and break the
// string joins below.
constexpr const char* kThumbPrefix[kCategories] = {
    "Makup_Side_Panle_hair_",     "Makup_Side_Panle_bindi_",    "Makup_Side_Panle_eyerball_",
    "Makup_Side_Panle_eyerlash_", "Makup_Side_Panle_blush_",    "Makup_Side_Panle_eyershedow_",
    "Makup_Side_Panle_lips_",     "Makup_Side_Panle_NoseRing_", "Makup_Side_Panle_eyering_",
    "Makup_Side_Panle_Necklace_"};

// Frames a category's badge and all its item thumbnails in one colour. Colours may repeat: bindi
// and necklace share rani.
constexpr Color kAccent[kCategories] = {
    palette::maroon,    palette::rani,    palette::peacock,  palette::violet, palette::saffron,
    palette::turquoise, palette::magenta, palette::deepGold, palette::leaf,   palette::rani};

// The light at (360, 660) nearly matches the point between the bride's eyes in
// makeup_figure::placement, (360, 664), so consider both when moving either.
Room makeupRoom() {
    Room r;
    r.wallTop = hex(0xFBD3E0);
    r.wallBottom = hex(0xFFEFE4);
    r.accent = palette::rani;
    r.floor = hex(0xF6D7B0);
    r.lightX = 360;
    r.lightY = 660;
    r.lightR = 330;
    r.floorY = 0;
    return r;
}

}  // namespace

ASSETGEN_SCENE(addMakeupPanels) {
    addPicture(registry, "bg Makeup.png", 768, 1024, [](cairo_t* cr) {
        room(makeupRoom())(cr);
        // A round vanity mirror with bulbs behind the girl.
        const double cx = 360, cy = 1024 - 640, r = 300;
        circle(cr, cx, cy, r + 26);
        fillOutlined(cr, palette::gold, palette::deepGold, 4);
        // The glass covers all but the outer 26 points of the gold disc, which remain as the
        // frame.
        circle(cr, cx, cy, r);
        fillRadial(cr, cx - 80, cy - 90, r * 1.4, hex(0xEAF6FA), hex(0xB9DCE6));
        setColor(cr, palette::deepGold);
        cairo_set_line_width(cr, 4);
        // Strokes the glass circle, whose path the gradient fill left in place.
        cairo_stroke(cr);
        for (int i = 0; i < 18; ++i) {
            // A bulb every 20 degrees, centred on the frame's outer edge, so half of each sticks
            // out.
            const double a = 2 * std::numbers::pi * i / 18;
            circle(cr, cx + std::cos(a) * (r + 26), cy + std::sin(a) * (r + 26), 11);
            fillRadial(cr, cx + std::cos(a) * (r + 26), cy + std::sin(a) * (r + 26), 13,
                       palette::white, hex(0xFFE7A0));
        }
        // Streaks of reflection.
        cairo_save(cr);
        circle(cr, cx, cy, r);
        // The streaks' lower ends reach past the glass, up to 370 left of its centre against a
        // radius of 300, and would otherwise run over the frame and wall.
        cairo_clip(cr);
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, cx - 200 + i * 70, cy - 260);
            cairo_line_to(cr, cx - 150 + i * 70, cy - 260);
            cairo_line_to(cr, cx - 320 + i * 70, cy + 60);
            cairo_line_to(cr, cx - 370 + i * 70, cy + 60);
            cairo_close_path(cr);
        }
        setColor(cr, palette::white.withAlpha(0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    addPicture(registry, "makup_view_side.png", kSidePanelW, kSidePanelH,
               tray(kSidePanelW, kSidePanelH, palette::rani, kSidePanelRightMargin));
    // Both arrows are one drawing turned opposite ways.
    addPicture(registry, "Makup_down_Next.png", 84, 84, arrowButton(84, 90, palette::rani));
    addPicture(registry, "Makup_down_Back.png", 84, 84, arrowButton(84, -90, palette::rani));

    for (int c = 0; c < kCategories; ++c) {
        // File names count from 1 while the drawing functions count from 0: category 1, item 0
        // becomes Makup_Side_Panle_bindi_1.png. The lambdas capture c and k by value, so each
        // keeps its own numbers whenever it is run.
        addPicture(
            registry, "Makup_Main_Tumb_" + std::to_string(c + 1) + ".png", kThumbSize, kThumbSize,
            badge(kThumbSize, kAccent[c], [c](cairo_t* cr) { makeup_icons::categoryIcon(cr, c); }));
        for (int k = 0; k < kItems; ++k)
            addPicture(registry, kThumbPrefix[c] + std::to_string(k + 1) + ".png", kThumbSize,
                       kThumbSize,
                       thumbnail(kThumbSize, kThumbSize, kAccent[c],
                                 [c, k](cairo_t* cr) { makeup_icons::itemIcon(cr, c, k); }));
    }
}

}  // namespace assetgen
