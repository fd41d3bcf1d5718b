// Pictures the spa makes that later scenes use too: the home and next buttons,
// the soft round brush that erases canvases, and the spa's tool panel.
#include <cmath>
#include <functional>
#include <numbers>

#include "scenes/wedding/spa_view_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kButton = 104;
constexpr int kBrush = spa_layout::kBrushPictureSize;

// A glossy round button with a white emblem drawn by `emblem` about (c, c).
void roundButton(cairo_t* cr, Color base, const std::function<void(cairo_t*, double)>& emblem) {
    const double c = kButton / 2.0, r = c - 8;
    auto disc = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, r, 0, 2 * kPi);
    };
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    fillRadial(cr, c - 12, c - 14, r * 1.5, base.lighter(0.3), base.darker(0.15));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r - 7, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    emblem(cr, c);
    glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
}

void drawHome(cairo_t* cr) {
    roundButton(cr, palette::rani, [](cairo_t* t, double c) {
        cairo_move_to(t, c, c - 26);
        cairo_line_to(t, c + 28, c - 2);
        cairo_line_to(t, c + 19, c - 2);
        cairo_line_to(t, c + 19, c + 24);
        cairo_line_to(t, c + 6, c + 24);
        cairo_line_to(t, c + 6, c + 9);
        cairo_line_to(t, c - 6, c + 9);
        cairo_line_to(t, c - 6, c + 24);
        cairo_line_to(t, c - 19, c + 24);
        cairo_line_to(t, c - 19, c - 2);
        cairo_line_to(t, c - 28, c - 2);
        cairo_close_path(t);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        fillOutlined(t, palette::white, outlineFor(palette::rani), 3);
    });
}

void drawNext(cairo_t* cr) {
    roundButton(cr, palette::leaf, [](cairo_t* t, double c) {
        cairo_move_to(t, c - 20, c - 12);
        cairo_line_to(t, c + 2, c - 12);
        cairo_line_to(t, c + 2, c - 26);
        cairo_line_to(t, c + 28, c);
        cairo_line_to(t, c + 2, c + 26);
        cairo_line_to(t, c + 2, c + 12);
        cairo_line_to(t, c - 20, c + 12);
        cairo_close_path(t);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        fillOutlined(t, palette::white, outlineFor(palette::leaf), 3);
    });
}

// Opaque in the middle with a soft edge: stamps of it overlap into a smooth
// stroke, and its box is the hit area the scenes test.
void drawBrush(cairo_t* cr) {
    const double c = kBrush / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawPanel(cairo_t* cr) {
    using spa_layout::kPanelH;
    using spa_layout::kPanelW;
    // A teal tray with a golden rim; its lower part runs off the screen.
    auto tray = [](cairo_t* t) { roundedRect(t, 6, 14, kPanelW - 12, kPanelH, 46); };
    dropShadow(cr, tray, 0, -4, 12);
    tray(cr);
    fillLinear(cr, 0, 14, 0, kPanelH, palette::turquoise.lighter(0.15),
               palette::peacock.darker(0.1));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, 22, 30, kPanelW - 44, kPanelH, 36);
    setColor(cr, palette::cream.withAlpha(0.55));
    cairo_set_line_width(cr, 3);
    const double dash[] = {3, 11};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A shelf of lighter cloth where the tools rest.
    roundedRect(cr, 70, 70, kPanelW - 140, 250, 30);
    setColor(cr, palette::cream.withAlpha(0.22));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = 60 + i * 81;
        starPath(cr, x, 40, 4, 9, 4);
        setColor(cr, palette::gold.withAlpha(0.8));
        cairo_fill(cr);
    }
    paisley(cr, 40, 200, 18, 0.3, palette::rani, palette::gold);
    paisley(cr, kPanelW - 40, 200, 18, -0.3, palette::rani, palette::gold);
}

}  // namespace

ASSETGEN_SCENE(addSpaShared) {
    addPicture(registry, "menu.png", kButton, kButton, drawHome);
    addPicture(registry, "Setting_Btn_next.png", kButton, kButton, drawNext);
    addPicture(registry, "fire.png", kBrush, kBrush, drawBrush);
    addPicture(registry, "Spa_Panel.png", spa_layout::kPanelW, spa_layout::kPanelH, drawPanel);
}

}  // namespace assetgen
