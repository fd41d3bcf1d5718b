// Drawing pieces the arcade pictures share.
#include "tools/assetgen/recipes/arcade/arcade_art.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace assetgen::arcade_art {

namespace {
constexpr double kPi = std::numbers::pi;

// Bearings are clockwise from 12 o'clock; cairo's angles are clockwise from
// 3 o'clock in its top-down space.
double cairoAngle(double bearing) {
    // Bearing 0 gives -90 degrees, straight up; bearing 90 gives 0, to the right.
    return (bearing - 90.0) * kPi / 180.0;
}
}  // namespace

Color fromRgb(const ::arcade::Rgb& c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
}

// The values are captured by copy, so the function may outlive this call. The new sub-path stops
// cairo from drawing a line from the current point to the start of the circle.
PathFn discPath(double cx, double cy, double r) {
    return [cx, cy, r](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, cx, cy, r, 0, 2 * kPi);
    };
}

// All spokes go into one path with a single stroke, so the translucent white does not build up
// where they meet.
void spokes(cairo_t* cr, double c, double r0, double r1, const std::vector<double>& bearings) {
    for (double bearing : bearings) {
        const double a = cairoAngle(bearing);
        cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
    }
    setColor(cr, palette::white.withAlpha(0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Both r and edge are radii from the centre. The first stroke consumes its path, so the second
// circle starts fresh.
void goldRim(cairo_t* cr, double c, double r, double width, double edge, double edgeWidth) {
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, edge, 0, 2 * kPi);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, edgeWidth);
    cairo_stroke(cr);
}

void roundButton(cairo_t* cr, int size, Color fill, const Icon& icon) {
    // A size of 100 gives a centre of 50 and a radius of 43; the margin of 7 leaves room for the
    // outer half of the gold rim.
    const double c = size / 2.0, r = size / 2.0 - 7;
    const PathFn disc = discPath(c, c, r);
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    // The fill must keep the disc's path, because the gold stroke below uses it again.
    fillRadial(cr, c - r * 0.3, c - r * 0.35, r * 1.6, fill.lighter(0.3), fill.darker(0.12));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r - 7, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The icon draws around the origin and is told the disc's radius. The restore undoes the shift
    // and any state the icon set, so the gloss lands in the right place.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    icon(cr, r);
    cairo_restore(cr);
    glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
}

void textPlate(cairo_t* cr, int w, int h, const std::string& text, Color fill, Color ink,
               double fontSize) {
    // The radius is half the height, so the ends are full half circles: 200 x 60 gives a plate
    // from 6 to 194 across with a radius of 24.
    auto plate = [&](cairo_t* t) { roundedRect(t, 6, 5, w - 12, h - 12, (h - 12) / 2.0); };
    dropShadow(cr, plate, 0, 4, 6);
    plate(cr);
    fillLinear(cr, 0, 5, 0, h - 7, fill.lighter(0.25), fill.darker(0.05));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 13, 12, w - 26, h - 26, (h - 26) / 2.0);
    // Round caps add the line width of 3 to each dash of 2, giving dots 5 long with gaps of 5.
    const double dash[] = {2, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::white.withAlpha(0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle style;
    style.font = Font::script;
    style.size = fontSize;
    style.fill = palette::white;
    style.outline = ink;
    style.outlineWidth = 3;
    style.shadowOffset = 2;
    // The plate runs from 5 to h - 7, so its middle is at h / 2 - 1.
    outlinedText(cr, text, w / 2.0, h / 2.0 - 1, style);
}

// Only builds the path; the caller paints it. The outer arc runs clockwise and the inner one back,
// and an r0 of 0 gives a pie slice. Cairo adds full turns where needed, so 350 to 10 sweeps 20
// degrees across the top.
void sectorPath(cairo_t* cr, double cx, double cy, double r0, double r1, double from, double to) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r1, cairoAngle(from), cairoAngle(to));
    if (r0 > 0) {
        cairo_arc_negative(cr, cx, cy, r0, cairoAngle(to), cairoAngle(from));
    } else {
        cairo_line_to(cr, cx, cy);
    }
    cairo_close_path(cr);
}

// The plate the orange "Resume" label sits on.
void resumePlate(cairo_t* cr) {
    // The size is fixed, so the picture must be 440 x 170.
    const double w = 440, h = 170;
    auto plate = [&](cairo_t* t) { roundedRect(t, 10, 10, w - 20, h - 22, 64); };
    dropShadow(cr, plate, 0, 6, 10);
    plate(cr);
    fillLinear(cr, 0, 10, 0, h - 12, palette::cream, palette::cream.darker(0.08));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    roundedRect(cr, 24, 23, w - 48, h - 48, 52);
    setColor(cr, palette::saffron.withAlpha(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {46.0, w - 46.0}) marigold(cr, x, h / 2.0 - 2, 13);
    glossHighlight(cr, plate, 10, 10, w - 20, h - 22);
}

void fragment(cairo_t* cr, int size, Color fill, uint32_t seed) {
    const double c = size / 2.0;
    Jitter j(seed);
    const int corners = 5;
    for (int i = 0; i < corners; ++i) {
        // Corners are 72 degrees apart and move by at most about 17 each, so they keep their order
        // and the outline cannot cross itself.
        const double a = 2 * kPi * i / corners + j.range(-0.3, 0.3);
        const double rr = j.range(c * 0.55, c - 2);
        const double x = c + std::cos(a) * rr, y = c + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, fill, outlineFor(fill), 2);
    cairo_arc(cr, c - 3, c - 3, 3, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.8));
    cairo_fill(cr);
}

// Paints from back to front, so the order of the blocks decides what covers what.
void nightBackdrop(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(cr, 0, 0, 0, h, hex(0x2B1650), hex(0x6A1F5E));
    cairo_new_path(cr);
    // A warm glow rising from the floor, where the games are played.
    cairo_arc(cr, w / 2.0, h * 0.78, w * 0.8, 0, 2 * kPi);
    fillRadial(cr, w / 2.0, h * 0.78, w * 0.8, palette::saffron.withAlpha(0.28),
               palette::saffron.withAlpha(0));
    cairo_new_path(cr);
    // Big faint mandalas, as if painted on the tent's cloth.
    for (auto [x, y, r] : {std::tuple{0.0, 0.2, 260.0}, {1.0, 0.55, 300.0}, {0.15, 0.95, 240.0}}) {
        // The group is faded as a whole; fading each shape would let overlaps show through.
        cairo_push_group(cr);
        mandala(cr, x * w, y * h, r, 16, palette::violet.lighter(0.2), palette::rani,
                palette::gold);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.12);
    }
    // Soft round bokeh of distant lamps.
    Jitter j(41);
    // The sparkles at the end draw from the same Jitter, so changing the count or the draws here
    // moves them too.
    for (int i = 0; i < 34; ++i) {
        const double x = j.range(0, w), y = j.range(0, h), r = j.range(14, 46);
        const Color c = (i % 3 == 0)   ? palette::marigold
                        : (i % 3 == 1) ? palette::rani.lighter(0.3)
                                       : palette::turquoise.lighter(0.3);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        fillRadial(cr, x, y, r, c.withAlpha(0.22), c.withAlpha(0));
        cairo_new_path(cr);
    }
    // Strings of fairy lights sagging across the top and bottom.
    for (double y0 : {h * 0.035, h * 0.965}) {
        const bool top = y0 < h / 2.0;
        for (int s = 0; s < 3; ++s) {
            const double x0 = s * w / 3.0, x1 = (s + 1) * w / 3.0;
            // With y down, the negative sag makes the bottom strings bow upwards.
            const double sag = top ? 46 : -46;
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + sag, x0 + (x1 - x0) * 0.7, y0 + sag, x1,
                           y0);
            setColor(cr, palette::ink.lighter(0.2));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            // Skips both ends, where neighbouring strings meet.
            for (int k = 1; k < 8; ++k) {
                const double t = k / 8.0;
                const double x = x0 + (x1 - x0) * t;
                // Follows the string's curve, whose height is 3t(1 - t) times the sag: at the
                // middle, 46 * 0.75 = 34.5.
                const double y = y0 + sag * 4 * t * (1 - t) * 0.75;
                const Color bulb = (k + s) % 3 == 0   ? palette::marigold
                                   : (k + s) % 3 == 1 ? palette::rani.lighter(0.2)
                                                      : palette::gold.lighter(0.3);
                cairo_arc(cr, x, y + 6, 16, 0, 2 * kPi);
                fillRadial(cr, x, y + 6, 16, bulb.withAlpha(0.6), bulb.withAlpha(0));
                cairo_new_path(cr);
                cairo_arc(cr, x, y + 6, 5.5, 0, 2 * kPi);
                fillOutlined(cr, bulb, 1.5);
            }
        }
    }
    for (int i = 0; i < 30; ++i) {
        // The margins need w above 40 and h above 180 for the ranges to run upwards.
        sparkle(cr, j.range(20, w - 20), j.range(90, h - 90), j.range(3, 8),
                palette::white.withAlpha(0.7));
    }
}

}  // namespace assetgen::arcade_art
