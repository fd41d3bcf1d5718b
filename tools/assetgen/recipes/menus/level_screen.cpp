// The activity chooser's own pictures: the festive hall behind the strip, the
// page arrows, the video lock, and the home and mini-game buttons with the mini-game's spinning
// ring (the mini-game corner shows both of those too).
#include <cmath>
#include <numbers>

#include "scenes/menus/level_screen_layout.h"
#include "scenes/menus/minigame_corner_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace ls = level_screen;
namespace mc = minigame_corner;
constexpr double kPi = std::numbers::pi;
constexpr int kW = 768, kH = 1024;

void drawHall(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillLinear(cr, 0, 0, 0, kH, hex(0xFFD3DF), hex(0xFFF0D8));
    cairo_new_path(cr);
    // Soft vertical drapes in two pinks.
    for (int i = 0; i < 12; ++i) {
        const double x = i * 64;
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 20, 300, x - 12, 600, x + 8, kH);
        cairo_line_to(cr, x + 40, kH);
        cairo_curve_to(cr, x + 20, 600, x + 52, 300, x + 32, 0);
        cairo_close_path(cr);
    }
    setColor(cr, palette::white.withAlpha(0.28));
    cairo_fill(cr);
    // A big sun-burst behind where the cards stand.
    cairo_save(cr);
    menu_art::raysPath(cr, kW / 2.0, 500, 620, 24);
    cairo_clip(cr);
    cairo_arc(cr, kW / 2.0, 500, 620, 0, 2 * kPi);
    fillRadial(cr, kW / 2.0, 500, 620, palette::gold.lighter(0.5).withAlpha(0.7),
               palette::gold.withAlpha(0));
    cairo_new_path(cr);
    cairo_restore(cr);
    // The floor: a cream platform with a rangoli border.
    cairo_rectangle(cr, 0, 900, kW, kH - 900);
    fillLinear(cr, 0, 900, 0, kH, palette::marigold.lighter(0.3), palette::saffron);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 900, kW, 12);
    setColor(cr, palette::maroon);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32 + i * 64, 964);
        cairo_scale(cr, 1, 0.55);
        mandala(cr, 0, 0, 28, 8, palette::rani, palette::cream, palette::turquoise);
        cairo_restore(cr);
    }
    // A canopy valance of alternating flags along the top, then garlands.
    for (int i = 0; i < 16; ++i) {
        const double x = i * 48;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 48, 0);
        cairo_line_to(cr, x + 24, 52);
        cairo_close_path(cr);
        fillOutlined(
            cr, i % 3 == 0 ? palette::rani : (i % 3 == 1 ? palette::turquoise : palette::marigold),
            2);
    }
    garlandSwag(cr, 0, 60, 256, 60, 40, 13, 11);
    garlandSwag(cr, 256, 60, 512, 60, 40, 13, 12);
    garlandSwag(cr, 512, 60, 768, 60, 40, 13, 13);
    garlandStrand(cr, 24, 60, 700, 12, 14);
    garlandStrand(cr, kW - 24, 60, 700, 12, 15);
    Jitter j(23);
    for (int i = 0; i < 18; ++i)
        sparkle(cr, j.range(60, kW - 60), j.range(120, 880), j.range(6, 12),
                palette::white.withAlpha(0.9));
}

// A page arrow: a double chevron on a soft cream plaque with a gold rim, so it
// reads as a button beside the card. `side` -1 points left, 1 right.
void drawArrow(cairo_t* cr, double side) {
    const double w = ls::kArrowW, h = ls::kArrowH, r = w / 2 - 6;
    auto plaque = [&](cairo_t* t) { roundedRect(t, 6, 6, w - 12, h - 12, r); };
    dropShadow(cr, plaque, 0, 4, 8);
    plaque(cr);
    fillLinear(cr, 0, 6, 0, h - 6, palette::cream, palette::white.withAlpha(0.85));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    const double x = w / 2 - side * 8, y = h / 2;
    for (int k = 0; k < 2; ++k) {
        const double dx = side * k * 18;
        cairo_move_to(cr, x + dx - side * 11, y - 28);
        cairo_line_to(cr, x + dx + side * 11, y);
        cairo_line_to(cr, x + dx - side * 11, y + 28);
    }
    setColor(cr, palette::maroon);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A padlock over a play-video sign, on a round plaque: "watch to open".
void drawLock(cairo_t* cr) {
    const double w = ls::kLockW, h = ls::kLockH, c = w / 2;
    // One outline serves both the shadow and the disc, so the two cannot drift apart. The new
    // sub-path stops cairo from joining the arc to an earlier current point with a straight line.
    auto plaque = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, h / 2, c - 10, 0, 2 * kPi);
    };
    dropShadow(cr, plaque, 0, 6, 12);
    plaque(cr);
    fillRadial(cr, c - 30, h / 2 - 40, c * 1.4, palette::violet.lighter(0.3),
               palette::violet.darker(0.25));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The shackle and the body of the lock.
    cairo_new_path(cr);
    // Angles grow clockwise here because y runs down, so pi to 2 pi is the upper half. The ends
    // stop at row 100, and the body, drawn next from row 96, hides them.
    cairo_arc(cr, c, 100, 36, kPi, 2 * kPi);
    setColor(cr, palette::cream.darker(0.15));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    roundedRect(cr, c - 56, 96, 112, 86, 18);
    fillLinear(cr, 0, 96, 0, 182, palette::gold.lighter(0.3), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, c - 14, 118);
    cairo_line_to(cr, c + 22, 139);
    cairo_line_to(cr, c - 14, 160);
    cairo_close_path(cr);
    fillOutlined(cr, palette::rani, palette::maroon, 2.5);
    TextStyle style;
    style.font = Font::rounded;
    style.size = 30;
    style.fill = palette::white;
    style.outline = palette::violet.darker(0.45);
    style.outlineWidth = 3;
    outlinedText(cr, "Watch", c, 208, style);
    sparkle(cr, c + 70, 60, 12);
}

// Gold beads and twinkles on a thin ring at the picture's rim.
void drawCircle(cairo_t* cr) {
    // The beads are centred on the ring, so the 14-pixel margin must stay larger than the biggest
    // bead radius, 9, plus its outline.
    const double s = mc::kCircleSize, c = s / 2, r = c - 14;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
        // Of the 24 places, 15 degrees apart, numbers 0, 6, 12 and 18 get twinkles. The rest
        // alternate: odd ones are large gold beads, even ones small pink beads.
        if (i % 6 == 0) {
            sparkle(cr, x, y, 26, palette::white);
        } else {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, i % 2 ? 9 : 6, 0, 2 * kPi);
            fillOutlined(cr, i % 2 ? palette::gold : palette::rani.lighter(0.3), 2.5);
        }
    }
}

}  // namespace

ASSETGEN_SCENE(addLevelScreen) {
    addPicture(registry, "Lv_bg.png", kW, kH, drawHall);
    addPicture(registry, "VideoAdBtn.png", ls::kLockW, ls::kLockH, drawLock);
    addPicture(registry, "Lv_prev.png", ls::kArrowW, ls::kArrowH,
               [](cairo_t* cr) { drawArrow(cr, -1); });
    addPicture(registry, "Lv_next.png", ls::kArrowW, ls::kArrowH,
               [](cairo_t* cr) { drawArrow(cr, 1); });
    addPicture(registry, "Lv_home.png", ls::kHomeW, ls::kHomeH, [](cairo_t* cr) {
        menu_art::roundButton(cr, ls::kHomeW, ls::kHomeH, palette::turquoise, menu_art::homeIcon);
    });
    addPicture(registry, "MiniGameBtn.png", mc::kMiniGameW, mc::kMiniGameH, [](cairo_t* cr) {
        menu_art::roundButton(cr, mc::kMiniGameW, mc::kMiniGameH, palette::violet,
                              menu_art::gamepadIcon);
    });
    addPicture(registry, "playarea_circle_3.png", mc::kCircleSize, mc::kCircleSize, drawCircle);
}

}  // namespace assetgen
