// The title screen: the dusk palace backdrop, the bride at her balcony (and her
// closed eyes, cut from the same placement so they land on the open ones), the
// title, and the play and music buttons.
#include <cmath>
#include <numbers>

#include "scenes/menus/main_screen_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/recipes/menus/title_bride.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace ms = main_screen;
constexpr double kPi = std::numbers::pi;
constexpr int kW = 768, kH = 1024;

// Design y (up) to this backdrop's pixel rows (down).
constexpr double row(double designY) {
    // For example, a design height of 300 becomes row 724. Pass heights through here once; a value
    // that is already a row would be flipped back.
    return kH - designY;
}

// baseY is the row the palace stands on, and heights are subtracted from it, so one routine can
// draw the skyline at two depths. The wall shapes share one path and one fill: a translucent wall
// colour then does not darken where a dome, a tower and the long wall overlap.
void drawPalace(cairo_t* cr, double baseY, Color wall, Color window) {
    // Domes, towers and arches along the horizon, lit windows in gold.
    auto dome = [&](double cx, double w, double top) {
        // Outlines here run the same way round as cairo's rectangles. With the default winding
        // rule their overlaps therefore stay solid; one drawn in reverse could cancel out and
        // leave a hole.
        cairo_move_to(cr, cx - w / 2, baseY);
        cairo_line_to(cr, cx - w / 2, top + w * 0.55);
        cairo_curve_to(cr, cx - w / 2, top + w * 0.1, cx - w * 0.1, top + w * 0.05, cx, top);
        cairo_curve_to(cr, cx + w * 0.1, top + w * 0.05, cx + w / 2, top + w * 0.1, cx + w / 2,
                       top + w * 0.55);
        cairo_line_to(cr, cx + w / 2, baseY);
        cairo_close_path(cr);
    };
    auto tower = [&](double cx, double w, double top) {
        // The shaft starts one width below top, and the cap rises above top by 0.4 of the width.
        // For width 34 the tip is about 14 above, and the eaves stick out 0.7 of the width from
        // the centre, against 0.5 for the shaft.
        cairo_rectangle(cr, cx - w / 2, top + w, w, baseY - top - w);
        cairo_move_to(cr, cx - w * 0.7, top + w);
        cairo_curve_to(cr, cx - w * 0.6, top + w * 0.2, cx, top + w * 0.1, cx, top - w * 0.4);
        cairo_curve_to(cr, cx, top + w * 0.1, cx + w * 0.6, top + w * 0.2, cx + w * 0.7, top + w);
        cairo_close_path(cr);
    };
    cairo_rectangle(cr, 0, baseY - 90, kW, 90);
    // Domes and towers are paired about x 384: 220 and 548 lie 164 from it, 90 and 678 lie 294,
    // 300 and 468 lie 84.
    dome(384, 190, baseY - 260);
    dome(220, 110, baseY - 180);
    dome(548, 110, baseY - 180);
    tower(90, 34, baseY - 250);
    tower(678, 34, baseY - 250);
    tower(300, 26, baseY - 200);
    tower(468, 26, baseY - 200);
    setColor(cr, wall);
    cairo_fill(cr);
    for (double cx : {384.0, 220.0, 548.0}) {
        // The stars sit just above the dome tips: 270 against a top of 260 for the large dome, 186
        // against 180 for the small ones.
        starPath(cr, cx, baseY - (cx == 384 ? 270 : 186), 8, 10, 4);
        setColor(cr, palette::gold.withAlpha(0.8));
        cairo_fill(cr);
    }
    // Arched windows.
    for (int i = 0; i < 14; ++i) {
        const double x = 40 + i * 53;
        cairo_move_to(cr, x - 9, baseY - 20);
        cairo_line_to(cr, x - 9, baseY - 52);
        // Cairo raises an end angle that is below the start by full turns, so pi to 0 runs as pi
        // to 2 pi, over the top. The window peaks 61 above the base, within the 90-high wall.
        cairo_arc(cr, x, baseY - 52, 9, kPi, 0);
        cairo_line_to(cr, x + 9, baseY - 20);
        cairo_close_path(cr);
    }
    setColor(cr, window);
    cairo_fill(cr);
}

// The wire is a cubic with control points at the thirds, each lowered by sag. At mid-span it hangs
// three quarters of sag below the average of its ends: 18 and 30 with a sag of 70 give row 76.5.
void fairyLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int seed) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1);
    setColor(cr, palette::maroon.withAlpha(0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const Color bulbs[] = {palette::marigold, palette::rani, palette::turquoise, palette::gold,
                           palette::white};
    Jitter j(static_cast<uint32_t>(seed));
    // Starts at 1 and stops at 21, so no bulb sits on either end of the wire.
    for (int i = 1; i < 22; ++i) {
        const double t = i / 22.0, u = 1 - t;
        // The cubic's point at t, with its control points as above.
        const double cx0 = x0 + (x1 - x0) / 3, cx1 = x0 + 2 * (x1 - x0) / 3;
        // Must match the control points given to cairo_curve_to above, or the bulbs leave the
        // wire. Halfway along, the four weights are 1/8, 3/8, 3/8 and 1/8.
        const double x =
            u * u * u * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * (y0 + sag) + 3 * u * t * t * (y1 + sag) +
                         t * t * t * y1;
        // The random offset breaks up the regular colour order, and the final remainder keeps the
        // index within the five bulbs.
        const Color c = bulbs[(i + static_cast<int>(j.range(0, 5))) % 5];
        // The bulb centre is 7 below the wire, so the bulb, of radius 5, hangs from it. The wider
        // glow goes first, behind the bulb.
        cairo_arc(cr, x, y + 7, 14, 0, 2 * kPi);
        fillRadial(cr, x, y + 7, 14, c.withAlpha(0.55), c.withAlpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 7, 5, 0, 2 * kPi);
        fillOutlined(cr, c.lighter(0.3), 1.5);
    }
}

void firework(cairo_t* cr, double cx, double cy, double r, Color c) {
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        // A spoke begins at 0.3 of the radius, which leaves the middle open. The move starts a
        // separate line for each, so a single stroke after the loop draws all sixteen.
        cairo_move_to(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    setColor(cr, c.withAlpha(0.75));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        // The half step puts the dots midway between the spokes, 11.25 degrees from either
        // neighbour.
        const double a = 2 * kPi * (i + 0.5) / 16;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, 2.5, 0, 2 * kPi);
    }
    setColor(cr, palette::white.withAlpha(0.85));
    cairo_fill(cr);
}

// Works from far to near: sky, sun, stars, fireworks, two palaces, courtyard, then the lights and
// garlands in front. Moving a block changes what hides what.
void drawBackdrop(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    // The gradient ends at row 724, though the rectangle fills the whole picture. Cairo extends a
    // linear gradient's last colour past its end, and the courtyard later covers the rows from 774
    // down.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, row(300));
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.16, 0.42);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.86, 0.36, 0.48);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.78, 0.5);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // Drops this function's own reference; the context holds another for as long as the pattern is
    // its source.
    cairo_pattern_destroy(sky);
    // The sun setting behind the palace.
    cairo_arc(cr, 384, row(360), 330, 0, 2 * kPi);
    fillRadial(cr, 384, row(360), 330, palette::gold.lighter(0.5).withAlpha(0.85),
               palette::gold.withAlpha(0));
    cairo_new_path(cr);
    Jitter j(19);
    for (int i = 0; i < 40; ++i) {
        const double x = j.range(10, kW - 10), y = j.range(10, row(620));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, j.range(0.8, 2.2), 0, 2 * kPi);
    }
    setColor(cr, palette::white.withAlpha(0.7));
    cairo_fill(cr);
    firework(cr, 90, row(720), 58, palette::gold);
    firework(cr, 700, row(690), 44, palette::rani.lighter(0.3));
    firework(cr, 560, row(1000) + 20, 30, palette::turquoise.lighter(0.3));
    // The paler, slightly translucent palace stands at row 724, and the darker one follows at row
    // 774, so the first reads as a more distant skyline behind it.
    drawPalace(cr, row(300), hex(0xB4587E).withAlpha(0.9), palette::gold.lighter(0.3));
    drawPalace(cr, row(250), hex(0x8E3A6A), palette::marigold);
    // The courtyard: a red carpet with gold borders, and lamps along it.
    cairo_rectangle(cr, 0, row(250), kW, 250);
    fillLinear(cr, 0, row(250), 0, kH, palette::maroon.lighter(0.1), palette::maroon.darker(0.25));
    cairo_new_path(cr);
    for (double y : {row(244), row(170)}) {
        cairo_rectangle(cr, 0, y, kW, 10);
        setColor(cr, palette::gold);
        cairo_fill(cr);
        for (int i = 0; i < 24; ++i) {
            starPath(cr, 16 + i * 33, y + 5, 4, 6, 2.5);
        }
        setColor(cr, palette::maroon);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 560, row(100));
    // Flattened about its own centre at row 924, the 180 shrinks to 54, which keeps the mandala
    // below the lower gold border at rows 854 to 864.
    cairo_scale(cr, 1, 0.3);
    mandala(cr, 0, 0, 180, 16, palette::marigold, palette::rani, palette::cream);
    cairo_restore(cr);
    // Lamps in a row on the courtyard's edge.
    for (int i = 0; i < 7; ++i) {
        const double x = 60 + i * 108, y = row(206);
        // The lamps stand on row 818, between the two gold borders. Glow, bowl and flame are drawn
        // in that order so that the glow stays behind both.
        cairo_arc(cr, x, y - 12, 22, 0, 2 * kPi);
        fillRadial(cr, x, y - 12, 22, palette::marigold.withAlpha(0.7),
                   palette::marigold.withAlpha(0));
        cairo_new_path(cr);
        cairo_move_to(cr, x - 16, y);
        cairo_curve_to(cr, x - 12, y + 14, x + 12, y + 14, x + 16, y);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xC4622D), 2);
        cairo_move_to(cr, x, y - 22);
        cairo_curve_to(cr, x + 6, y - 12, x + 5, y - 3, x, y - 1);
        cairo_curve_to(cr, x - 5, y - 3, x - 6, y - 12, x, y - 22);
        fillOutlined(cr, palette::marigold, hex(0xE85A10), 1.2);
    }
    // The wire starts and ends 10 pixels outside the picture, so its ends are never seen.
    fairyLights(cr, -10, 18, kW + 10, 30, 70, 3);
    // Garlands down both edges.
    garlandStrand(cr, 14, 0, row(330), 13, 5);
    garlandStrand(cr, kW - 14, 0, row(300), 13, 6);
}

// Side pieces come first, then the ribbon over them, then the small line, and last the large word,
// which may overlap the ribbon. Widths follow the layout's kTitleW, but the rows are fixed numbers
// and do not follow kTitleH.
void drawTitle(cairo_t* cr) {
    const double w = ms::kTitleW;
    // A ribbon banner behind the lower half of the word.
    auto ribbon = [&](cairo_t* c) {
        cairo_move_to(c, 40, 168);
        cairo_curve_to(c, 180, 150, w - 180, 150, w - 40, 168);
        // The lower edge is the upper curve run backwards and moved down 58, with its ends 12
        // further in, so the band keeps an even depth while its sides slant.
        cairo_line_to(c, w - 52, 226);
        cairo_curve_to(c, w - 180, 208, 180, 208, 52, 226);
        cairo_close_path(c);
    };
    for (double side : {-1.0, 1.0}) {
        const double x = side < 0 ? 40 : w - 40;
        cairo_move_to(cr, x, 178);
        cairo_line_to(cr, x - side * 30, 186);
        cairo_line_to(cr, x - side * 14, 206);
        cairo_line_to(cr, x - side * 34, 226);
        cairo_line_to(cr, x + side * 8, 222);
        cairo_close_path(cr);
        fillOutlined(cr, palette::magenta.darker(0.1), 3);
    }
    dropShadow(cr, ribbon, 0, 5, 8);
    ribbon(cr);
    fillLinear(cr, 0, 150, 0, 226, palette::rani.lighter(0.15), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle small;
    small.font = Font::rounded;
    small.size = 34;
    small.fill = palette::cream;
    small.outline = palette::maroon;
    small.outlineWidth = 3;
    outlinedText(cr, "Indian Wedding Day", w / 2, 191, small);
    TextStyle big;
    big.font = Font::script;
    big.size = 150;
    big.fill = palette::gold.lighter(0.2);
    big.outline = palette::maroon;
    big.outlineWidth = 9;
    big.shadowOffset = 6;
    outlinedText(cr, "Mandap", w / 2, 88, big);
    marigold(cr, 34, 60, 22);
    marigold(cr, w - 34, 60, 22, palette::saffron);
    sparkle(cr, 110, 24, 14);
    sparkle(cr, w - 96, 132, 12);
    sparkle(cr, w / 2 + 150, 20, 10);
}

}  // namespace

ASSETGEN_SCENE(addMainScreen) {
    addPicture(registry, "Main_Screen_bg.png", kW, kH, drawBackdrop);
    addPicture(registry, "Main_Screen_title.png", ms::kTitleW, ms::kTitleH, drawTitle);
    addPicture(registry, "paly_btne.png", ms::kPlayW, ms::kPlayH, [](cairo_t* cr) {
        menu_art::roundButton(cr, ms::kPlayW, ms::kPlayH, palette::rani, menu_art::playIcon);
    });
    addPicture(registry, "sound_on.png", ms::kMusicW, ms::kMusicH, [](cairo_t* cr) {
        // roundButton gets an icon that takes just the context, so the small lambda supplies
        // speakerIcon's second argument. The two music pictures share a size and differ in that
        // flag and in the darker colour.
        menu_art::roundButton(cr, ms::kMusicW, ms::kMusicH, palette::turquoise,
                              [](cairo_t* c) { menu_art::speakerIcon(c, true); });
    });
    addPicture(registry, "SoundOff.png", ms::kMusicW, ms::kMusicH, [](cairo_t* cr) {
        menu_art::roundButton(cr, ms::kMusicW, ms::kMusicH, palette::turquoise.darker(0.25),
                              [](cairo_t* c) { menu_art::speakerIcon(c, false); });
    });
    // Both pictures use the same size, which lets the closed eyes be laid over the bride at the
    // same position without an offset of their own.
    addPicture(registry, "Main_Screen_Char.png", ms::kBrideW, ms::kBrideH, title_bride::drawBride);
    addPicture(registry, "main_char_Eb.png", ms::kBrideW, ms::kBrideH, title_bride::drawClosedEyes);
}

}  // namespace assetgen
