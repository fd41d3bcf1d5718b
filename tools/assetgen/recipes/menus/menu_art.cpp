// Pieces the menu pictures share.
#include "tools/assetgen/recipes/menus/menu_art.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/style.h"
#include "tools/assetgen/text.h"

namespace assetgen::menu_art {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// Cairo stores path points already transformed, so resetting the matrix leaves the icon's shape in
// place and changes only the pen. The width is then in device pixels, even all round, although the
// icon was built under a large or uneven scale. The stroke uses up the path, and the restore
// brings back the caller's matrix and pen but not the path.
void iconOutline(cairo_t* cr, Color ink, double pixels) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, pixels);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The fill has to preserve the path because iconOutline strokes that same path and then clears it.
// Stroking second puts the inner half of the line over the white.
void whiteIconFill(cairo_t* cr, Color ink, double pixels) {
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    iconOutline(cr, ink, pixels);
}

void roundButton(cairo_t* cr, int w, int h, Color face, const Icon& icon) {
    const double cx = w / 2.0, cy = h / 2.0;
    // ry works out as rx * h / w, so the rim keeps the picture's proportions: 200 by 100 gives 93
    // and 46.5. The width must exceed 14 for the radii to stay positive.
    const double rx = w / 2.0 - 7, ry = h / 2.0 - 7 * h / static_cast<double>(w);
    auto disc = [=](cairo_t* c) { ellipse(c, cx, cy - 2, rx, ry); };
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    fillLinear(cr, 0, cy - ry, 0, cy + ry, palette::gold.lighter(0.35), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double k = 0.82;
    auto inner = [=](cairo_t* c) { ellipse(c, cx, cy - 2, rx * k, ry * k); };
    inner(cr);
    fillRadial(cr, cx - rx * 0.25, cy - ry * 0.35, rx * 1.3, face.lighter(0.3), face.darker(0.15));
    setColor(cr, outlineFor(face));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Little gold studs round the rim.
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        // 0.91 is halfway between the face's edge at 0.82 and the rim's edge at 1, which centres
        // the studs on the gold band.
        ellipse(cr, cx + std::cos(a) * rx * 0.91, cy - 2 + std::sin(a) * ry * 0.91, 2.2, 2.2);
    }
    setColor(cr, palette::cream);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 2);
    // Icons draw in a unit space with y pointing down, where a distance of 1 from the origin is
    // the edge of the coloured face. The save and restore around the call also keep an icon's line
    // cap and width from leaking out.
    cairo_scale(cr, rx * k, ry * k);
    icon(cr);
    cairo_restore(cr);
    glossHighlight(cr, inner, cx - rx * k, cy - 2 - ry * k, 2 * rx * k, 2 * ry * k);
}

void playIcon(cairo_t* cr) {
    // The triangle reaches further right than left so that its centroid, at about x = -0.02, sits
    // in the middle of the button.
    cairo_move_to(cr, -0.3, -0.5);
    cairo_line_to(cr, 0.55, 0.0);
    cairo_line_to(cr, -0.3, 0.5);
    cairo_close_path(cr);
    whiteIconFill(cr, palette::maroon, 4);
}

void homeIcon(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.62);
    cairo_line_to(cr, 0.6, -0.05);
    cairo_line_to(cr, 0.42, -0.05);
    cairo_line_to(cr, 0.42, 0.52);
    // The outline runs up and over between x = 0.12 and -0.12, leaving a doorway through which the
    // button's face shows.
    cairo_line_to(cr, 0.12, 0.52);
    cairo_line_to(cr, 0.12, 0.18);
    cairo_line_to(cr, -0.12, 0.18);
    cairo_line_to(cr, -0.12, 0.52);
    cairo_line_to(cr, -0.42, 0.52);
    cairo_line_to(cr, -0.42, -0.05);
    cairo_line_to(cr, -0.6, -0.05);
    cairo_close_path(cr);
    whiteIconFill(cr, palette::peacock.darker(0.3), 3);
}

void speakerIcon(cairo_t* cr, bool on) {
    cairo_move_to(cr, -0.55, -0.2);
    cairo_line_to(cr, -0.3, -0.2);
    cairo_line_to(cr, 0.02, -0.5);
    cairo_line_to(cr, 0.02, 0.5);
    cairo_line_to(cr, -0.3, 0.2);
    cairo_line_to(cr, -0.55, 0.2);
    cairo_close_path(cr);
    whiteIconFill(cr, palette::peacock.darker(0.3), 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (double r : {0.28, 0.5}) {
            // Without a new sub-path, Cairo would join the end of the first wave to the start of
            // the second with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.05, 0, r, -0.9, 0.9);
        }
        // This width is in icon units, so the waves thicken with the button, unlike the outline's
        // fixed pixels.
        cairo_set_line_width(cr, 0.12);
        setColor(cr, palette::white);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, 0.22, -0.22);
        cairo_line_to(cr, 0.62, 0.22);
        cairo_move_to(cr, 0.62, -0.22);
        cairo_line_to(cr, 0.22, 0.22);
        cairo_set_line_width(cr, 0.14);
        setColor(cr, palette::rani);
        cairo_stroke(cr);
    }
}

void gamepadIcon(cairo_t* cr) {
    // A chubby controller: a rounded body with two grips.
    cairo_move_to(cr, -0.45, -0.3);
    cairo_line_to(cr, 0.45, -0.3);
    cairo_curve_to(cr, 0.75, -0.3, 0.8, 0.1, 0.72, 0.38);
    cairo_curve_to(cr, 0.66, 0.58, 0.42, 0.56, 0.32, 0.3);
    cairo_line_to(cr, -0.32, 0.3);
    cairo_curve_to(cr, -0.42, 0.56, -0.66, 0.58, -0.72, 0.38);
    cairo_curve_to(cr, -0.8, 0.1, -0.75, -0.3, -0.45, -0.3);
    cairo_close_path(cr);
    whiteIconFill(cr, palette::violet.darker(0.3), 3);
    // The cross and two buttons.
    setColor(cr, palette::violet);
    cairo_rectangle(cr, -0.5, -0.04, 0.3, 0.1);
    // Both bars centre on (-0.35, 0.01). They wind the same way, so under Cairo's default winding
    // rule their overlap fills solid.
    cairo_rectangle(cr, -0.4, -0.14, 0.1, 0.3);
    cairo_fill(cr);
    setColor(cr, palette::rani);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.3, -0.06, 0.07, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, palette::turquoise);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.46, 0.08, 0.07, 0, 2 * kPi);
    cairo_fill(cr);
}

void videoIcon(cairo_t* cr) {
    // A film camera: body and lens cone.
    roundedRect(cr, -0.6, -0.3, 0.75, 0.6, 0.12);
    whiteIconFill(cr, palette::maroon, 3);
    // The body ends at x = 0.15, so the cone starts clear of it and gets its own outline.
    cairo_move_to(cr, 0.2, -0.05);
    cairo_line_to(cr, 0.6, -0.3);
    cairo_line_to(cr, 0.6, 0.3);
    cairo_line_to(cr, 0.2, 0.05);
    cairo_close_path(cr);
    whiteIconFill(cr, palette::maroon, 3);
    cairo_move_to(cr, -0.35, -0.15);
    cairo_line_to(cr, -0.05, 0.0);
    cairo_line_to(cr, -0.35, 0.15);
    cairo_close_path(cr);
    setColor(cr, palette::rani);
    cairo_fill(cr);
}

void raysPath(cairo_t* cr, double cx, double cy, double r, int count, double rotation) {
    const double half = kPi / count / 2;
    for (int i = 0; i < count; ++i) {
        const double a = rotation + 2 * kPi * i / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - half) * r, cy + std::sin(a - half) * r);
        cairo_line_to(cr, cx + std::cos(a + half) * r, cy + std::sin(a + half) * r);
        cairo_close_path(cr);
    }
}

void pillButton(cairo_t* cr, int w, int h, double stretchY, Color face, const std::string& word,
                const Icon& icon) {
    cairo_save(cr);
    cairo_scale(cr, 1, stretchY);
    // Layout happens in a height that the scale above stretches back to h. With h = 120 and
    // stretchY = 1.5, sh is 80 and the pill 62, which becomes 93 in the picture between margins of
    // 12 and 15. sh must exceed 52, or the stitching's height drops to zero or below.
    const double sh = h / stretchY;
    const double x = 8, y = 8, pw = w - 16, ph = sh - 18;
    auto pill = [=](cairo_t* c) { roundedRect(c, x, y, pw, ph, ph / 2); };
    dropShadow(cr, pill, 0, 6, 10);
    pill(cr);
    fillLinear(cr, 0, y, 0, y + ph, palette::gold.lighter(0.3), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    auto inner = [=](cairo_t* c) { roundedRect(c, x + 9, y + 9, pw - 18, ph - 18, (ph - 18) / 2); };
    inner(cr);
    fillLinear(cr, 0, y, 0, y + ph, face.lighter(0.25), face.darker(0.12));
    setColor(cr, outlineFor(face));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Dashes of stitching along the inner edge.
    roundedRect(cr, x + 17, y + 17, pw - 34, ph - 34, (ph - 34) / 2);
    const double dash[] = {8, 8};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dash pattern stays in the context until cleared, and would otherwise break up the
    // outlines drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The icon disc at the left end.
    const double r = ph / 2 - 14, icx = x + 14 + r, icy = y + ph / 2;
    cairo_new_path(cr);
    // Since 14 + r equals ph / 2, the disc shares its centre with the pill's round left end.
    cairo_arc(cr, icx, icy, r, 0, 2 * kPi);
    fillOutlined(cr, palette::cream, palette::deepGold, 3);
    cairo_save(cr);
    cairo_translate(cr, icx, icy);
    cairo_scale(cr, r * 0.9, r * 0.9);
    icon(cr);
    cairo_restore(cr);
    TextStyle style;
    style.font = Font::rounded;
    style.size = ph * 0.33;
    style.fill = palette::white;
    style.outline = outlineFor(face);
    style.outlineWidth = 5;
    style.shadowOffset = 3;
    // The anchor is midway between the disc's right edge and the pill's right end: with w = 400
    // and ph = 100 those are 94 and 392, giving 243. The font size set above follows the height
    // alone, not the word's length.
    outlinedText(cr, word, (icx + r + x + pw) / 2, icy, style);
    glossHighlight(cr, inner, x + 9, y + 9, pw - 18, ph - 18);
    cairo_restore(cr);
}

void starrySky(cairo_t* cr, int w, int h, Color top, Color bottom, int seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(cr, 0, 0, 0, h, top, bottom);
    // Drops any path left from the sky, so the rectangle can't join the stars in their fill.
    cairo_new_path(cr);
    Jitter j(static_cast<uint32_t>(seed));
    for (int i = 0; i < 90; ++i) {
        const double x = j.range(0, w), y = j.range(0, h * 0.7);
        const double r = j.range(0.8, 2.4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
    }
    // One fill covers all the stars, so where two overlap the translucent white is not laid on
    // twice.
    setColor(cr, palette::white.withAlpha(0.8));
    cairo_fill(cr);
    // The sparkles draw on the same Jitter after the stars, so changing the star loop's draws
    // moves them too.
    for (int i = 0; i < 14; ++i)
        sparkle(cr, j.range(20, w - 20), j.range(20, h * 0.6), j.range(6, 12),
                palette::white.withAlpha(0.85));
}

}  // namespace assetgen::menu_art
