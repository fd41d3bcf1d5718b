// The arcade menu: the arcade's night backdrop (shared by every arcade screen
// and the puzzle), the white game banner its tint colours, and the home button.
#include "tools/assetgen/recipes/arcade/arcade_art.h"

namespace assetgen {

namespace {

constexpr int kBannerW = 560, kBannerH = 150;

// White and light grey only, with grey outlines: the scene's tint gives it the
// game's colour, so the shading stays in the tint's hue.
void drawBanner(cairo_t* cr) {
    const Color grey = hex(0xC8C8C8), line = hex(0x8C8C8C);
    auto body = [](cairo_t* t) {
        // A ribbon with swallow-tail ends.
        cairo_move_to(t, 8, 20);
        cairo_line_to(t, kBannerW - 8, 20);
        cairo_line_to(t, kBannerW - 40, kBannerH / 2.0);
        cairo_line_to(t, kBannerW - 8, kBannerH - 20);
        cairo_line_to(t, 8, kBannerH - 20);
        cairo_line_to(t, 40, kBannerH / 2.0);
        cairo_close_path(t);
    };
    dropShadow(cr, body, 0, 6, 8, palette::ink.withAlpha(0.3));
    body(cr);
    setColor(cr, grey);
    cairo_fill(cr);
    auto face = [](cairo_t* t) { roundedRect(t, 52, 6, kBannerW - 104, kBannerH - 12, 34); };
    face(cr);
    fillLinear(cr, 0, 6, 0, kBannerH - 6, palette::white, hex(0xE6E6E6));
    setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 64, 18, kBannerW - 128, kBannerH - 36, 24);
    const double dash[] = {2, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, grey);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x : {76.0, kBannerW - 76.0}) {
        cairo_new_path(cr);
        starPath(cr, x, kBannerH / 2.0, 4, 11, 4.5);
        setColor(cr, hex(0xB4B4B4));
        cairo_fill(cr);
    }
    glossHighlight(cr, face, 52, 6, kBannerW - 104, kBannerH - 12);
}

void drawHouse(cairo_t* cr, double r) {
    const double s = r * 0.5;
    cairo_move_to(cr, 0, -s * 1.05);
    cairo_line_to(cr, s * 1.1, -s * 0.05);
    cairo_line_to(cr, s * 0.75, -s * 0.05);
    cairo_line_to(cr, s * 0.75, s * 0.9);
    cairo_line_to(cr, -s * 0.75, s * 0.9);
    cairo_line_to(cr, -s * 0.75, -s * 0.05);
    cairo_line_to(cr, -s * 1.1, -s * 0.05);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, outlineFor(palette::rani), 3);
    roundedRect(cr, -s * 0.25, s * 0.3, s * 0.5, s * 0.6, 4);
    setColor(cr, palette::rani);
    cairo_fill(cr);
}

}  // namespace

ASSETGEN_SCENE(addArcadeMenu) {
    addPicture(registry, "LevelBg.png", 768, 1024,
               [](cairo_t* cr) { arcade_art::nightBackdrop(cr, 768, 1024); });
    addPicture(registry, "LevelRedirect.png", kBannerW, kBannerH, drawBanner);
    addPicture(registry, "HomeBtn.png", 110, 110,
               [](cairo_t* cr) { arcade_art::roundButton(cr, 110, palette::rani, drawHouse); });
}

}  // namespace assetgen
