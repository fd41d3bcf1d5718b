// The puzzle's level select: the logo, the level button (a marigold medallion
// with a cream face for the black number and time) and the two page arrows.
#include <cmath>
#include <numbers>

#include "scenes/puzzle/level_select_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using namespace level_select;
// Paints the screen's pictures as vector shapes with cairo and registers each one under a file
// name. The scene function at the end hands addPicture a name, a size and a callback that receives
// just a drawing context. Painters take their dimensions from the same layout constants used at
// registration, so artwork and canvas change together. They work back to front, and the path, dash
// and transform held in the context carry over between steps, so call order matters.
constexpr double kPi = std::numbers::pi;

// Petals go down first so the face covers their inner ends; each reaches c - 20 + 17 = c - 3 from
// the centre, just inside the picture's edge.
void drawLevelButton(cairo_t* cr) {
    const double c = kButtonSize / 2.0;
    // A ring of petals round the face.
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        cairo_save(cr);
        cairo_translate(cr, c + std::cos(a) * (c - 20), c + std::sin(a) * (c - 20));
        // Turning by the petal's own angle before squashing keeps its long axis radial: 17
        // outward, about 10.5 across.
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.0, 0.62);
        cairo_arc(cr, 0, 0, 17, 0, 2 * kPi);
        // The path keeps its squashed shape after the restore, while the outline is drawn with an
        // even pen.
        cairo_restore(cr);
        fillOutlined(cr, i % 2 ? palette::marigold : palette::saffron, 2);
    }
    auto face = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, c - 26, 0, 2 * kPi);
    };
    dropShadow(cr, face, 0, 3, 5);
    face(cr);
    fillRadial(cr, c - 12, c - 16, c, palette::white, palette::cream.darker(0.05));
    setColor(cr, palette::rani);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, c - 33, 0, 2 * kPi);
    // Round caps on a pen 3 wide stretch each 1.5 dash to 4.5, leaving gaps of 4, so the ring
    // reads as beads.
    const double dash[] = {1.5, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::gold.darker(0.1));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Dashing stays set on the context, so it is cleared before anything else is stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    sparkle(cr, c + 30, c - 34, 7);
}

// A small gold padlock: a shackle over a rounded body with a keyhole.
void drawPadlock(cairo_t* cr) {
    const double w = kPadlockW, h = kPadlockH;
    cairo_new_sub_path(cr);
    // With y pointing down, the sweep from pi to 2 pi passes over the top. The legs run to 0.5 h,
    // below the body's top at 0.44 h, so the body hides their ends.
    cairo_arc(cr, w / 2, h * 0.42, w * 0.27, kPi, 2 * kPi);
    cairo_line_to(cr, w / 2 + w * 0.27, h * 0.5);
    cairo_move_to(cr, w / 2 - w * 0.27, h * 0.5);
    cairo_line_to(cr, w / 2 - w * 0.27, h * 0.42);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 11);
    // Keeping the path lets the 6-wide grey stroke run over the 11-wide ink one, leaving 2.5 of
    // ink on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xB8C2CC));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    auto body = [&](cairo_t* t) { roundedRect(t, 4, h * 0.44, w - 8, h * 0.52, 9); };
    dropShadow(cr, body, 0, 2, 3);
    body(cr);
    fillLinear(cr, 0, h * 0.44, 0, h, palette::gold.lighter(0.2), palette::marigold.darker(0.1));
    body(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.66, 5, 0, 2 * kPi);
    // The slot winds the same way as the circle, so their overlap stays filled under cairo's
    // default winding rule.
    cairo_move_to(cr, w / 2 - 2.5, h * 0.68);
    cairo_line_to(cr, w / 2 + 2.5, h * 0.68);
    cairo_line_to(cr, w / 2 + 3.5, h * 0.84);
    cairo_line_to(cr, w / 2 - 3.5, h * 0.84);
    cairo_close_path(cr);
    setColor(cr, palette::ink);
    cairo_fill(cr);
}

// A round arrow button; `left` points it back.
void drawArrow(cairo_t* cr, bool left) {
    const double c = kArrowSize / 2.0, r = c - 8;
    auto disc = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, r, 0, 2 * kPi);
    };
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    fillRadial(cr, c - 10, c - 14, r * 1.5, palette::rani.lighter(0.3), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_save(cr);
    if (left) {
        // Mirrors x to kArrowSize - x, so the tip at c + 0.45 s lands at c - 0.45 s.
        cairo_translate(cr, kArrowSize, 0);
        cairo_scale(cr, -1, 1);
    }
    const double s = r * 0.9;
    cairo_move_to(cr, c - 0.35 * s, c - 0.55 * s);
    cairo_line_to(cr, c + 0.45 * s, c);
    cairo_line_to(cr, c - 0.35 * s, c + 0.55 * s);
    cairo_close_path(cr);
    // Ends the mirroring before the gloss, so both arrows are lit from the same side.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, palette::ink, 3);
    glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
}

// The logo: "Dot Puzzle" on a scalloped medallion strip with dots and lines.
void drawLogo(cairo_t* cr) {
    const double w = kLogoW, h = kLogoH;
    // A corner radius of half the strip's height makes the ends full semicircles.
    auto strip = [&](cairo_t* t) { roundedRect(t, 20, 18, w - 40, h - 36, (h - 36) / 2); };
    dropShadow(cr, strip, 0, 6, 10);
    strip(cr);
    fillLinear(cr, 0, 18, 0, h - 18, palette::turquoise.lighter(0.15), palette::peacock);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A little traced figure at each end: three dots joined by lines.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? w - 72 : 72;
        const double pts[3][2] = {{x - 22, h / 2 + 18}, {x, h / 2 - 22}, {x + 22, h / 2 + 18}};
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[2][0], pts[2][1]);
        cairo_close_path(cr);
        setColor(cr, palette::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (const auto& p : pts) {
            // cairo_arc would draw a line from any current point, so this relies on the previous
            // stroke or fill having emptied the path.
            cairo_arc(cr, p[0], p[1], 8, 0, 2 * kPi);
            fillOutlined(cr, palette::marigold, 2);
        }
    }
    // Gloss goes on before the lettering so the sheen doesn't cover the words.
    glossHighlight(cr, strip, 20, 18, w - 40, h - 36);
    TextStyle style;
    style.font = Font::script;
    style.size = 70;
    style.fill = palette::gold.lighter(0.4);
    style.outline = palette::ink;
    style.outlineWidth = 4;
    style.shadowOffset = 3;
    outlinedText(cr, "Dot Puzzle", w / 2, h / 2, style);
}

}  // namespace

ASSETGEN_SCENE(addPuzzleLevelSelect) {
    addPicture(registry, "levelnuber_btn.png", kButtonSize, kButtonSize, drawLevelButton);
    addPicture(registry, "NextBtn_Lv.png", kArrowSize, kArrowSize,
               [](cairo_t* cr) { drawArrow(cr, false); });
    addPicture(registry, "Prv_Btn_Lv.png", kArrowSize, kArrowSize,
               [](cairo_t* cr) { drawArrow(cr, true); });
    addPicture(registry, "coollogo.png", kLogoW, kLogoH, drawLogo);
    addPicture(registry, kPadlockPicture, kPadlockW, kPadlockH, drawPadlock);
}

}  // namespace assetgen
