/*
 * Draws festive ornaments and soft shading with cairo, from plain path builders up to whole
 * garlands and mandalas. The path builders only append to the current path, the gradient fills
 * keep it so that an outline can follow, and the outlining fill uses it up. Larger motifs are
 * composed from the smaller ones, painted back to front so that later parts hide the joints of
 * earlier ones. Sizes are mostly fractions of one radius or length, with minimum line widths that
 * keep small drawings legible. Random variation comes from seeded generators, which are passed by
 * reference so that each draw moves the sequence on.
 */
#include "tools/assetgen/style.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// One horizontal and one vertical box pass over a region of an A8 surface.
void boxBlurA8(unsigned char* data, int stride, int x0, int y0, int x1, int y1, int radius) {
    if (radius <= 0) return;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    const int span = 2 * radius + 1;
    for (int y = y0; y < y1; ++y) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        // The copy is needed because the window still has to subtract original values after their
        // pixels have been overwritten.
        for (int x = 0; x < w; ++x) line[x] = row[x0 + x];
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            row[x0 + x] = static_cast<unsigned char>(sum / span);
            // Slides the window one step: the sample entering on the right is added and the one
            // leaving on the left is taken off.
            sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
        }
    }
    // The vertical pass reads the rows already blurred above, which makes the two line blurs a
    // square box blur.
    for (int x = x0; x < x1; ++x) {
        for (int y = 0; y < h; ++y)
            line[y] = data[static_cast<std::ptrdiff_t>(y0 + y) * stride + x];
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, h - 1)];
        for (int y = 0; y < h; ++y) {
            data[static_cast<std::ptrdiff_t>(y0 + y) * stride + x] =
                static_cast<unsigned char>(sum / span);
            sum += line[std::min(y + radius + 1, h - 1)] - line[std::max(y - radius, 0)];
        }
    }
}

}  // namespace

// A xorshift step followed by scaling the low 24 bits, so the result is at least 0 and below 1. A
// state of zero would stay zero for good.
double Jitter::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x1000000);
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius above half the shorter side would make the corner arcs overlap. A 100 by 20 box
    // asked for radius 30 gets 10, which gives it semicircular ends.
    const double r = std::min({radius, w / 2, h / 2});
    // Starting a new sub-path stops cairo from joining the first arc to an earlier current point.
    // The arcs run clockwise on screen, and cairo adds the straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer point at the top when rotation is 0.
        // Five points give ten vertices 36 degrees apart, alternating between the outer and inner
        // radius.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void twinklePath(cairo_t* cr, double cx, double cy, double r) {
    // Both control points of each curve sit at this small offset from the centre, which pulls the
    // sides inward and leaves four thin tips.
    const double k = r * 0.14;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Only the path is built under the scale. Cairo keeps paths in device space, so restoring here
    // leaves the ellipse intact while a later stroke gets an even line width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Color from, Color to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, p);
    // The path survives the fill so that the caller can stroke it; a caller starting another shape
    // has to clear it first. The context holds its own reference to the pattern, so ours can be
    // released.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillOutlined(cairo_t* cr, Color fill, double outlineWidth) {
    fillOutlined(cr, fill, outlineFor(fill), outlineWidth);
}

// The stroke is centred on the edge, so half of its width covers the fill and half lies outside.
// It also clears the path, so nothing is left for the next shape.
void fillOutlined(cairo_t* cr, Color fill, Color outline, double outlineWidth) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints the shape into a separate alpha mask, blurs that and stamps it in the given colour,
// leaving the current path of cr alone. Targets that are not image surfaces get no shadow.
void dropShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur, Color color) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const int W = cairo_image_surface_get_width(target);
    const int H = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
    cairo_t* mc = cairo_create(mask);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Changing the translation of the copied matrix moves the shadow by device pixels, so its
    // direction and distance ignore the rotation and scale in force.
    m.x0 += dx;
    m.y0 += dy;
    cairo_set_matrix(mc, &m);
    shape(mc);
    // The path is already fixed in device space; with the identity matrix the extents below come
    // out in mask pixels, as the blur box needs.
    cairo_identity_matrix(mc);
    double x0, y0, x1, y1;
    cairo_fill_extents(mc, &x0, &y0, &x1, &y1);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    // Cairo must finish its drawing before the pixels are edited directly, and must be told of the
    // edit afterwards through the mark_dirty call.
    cairo_surface_flush(mask);
    const int radius = std::max(1, static_cast<int>(std::lround(blur / 2)));
    // Each of the three passes spreads the shape by one radius, so the box needs three radii of
    // room, plus 2 spare pixels. A blur of 8 gives radius 4 and a pad of 14. A blur of 0 still
    // gives radius 1.
    const int pad = 3 * radius + 2;
    const int bx0 = std::clamp(static_cast<int>(std::floor(x0)) - pad, 0, W);
    const int by0 = std::clamp(static_cast<int>(std::floor(y0)) - pad, 0, H);
    const int bx1 = std::clamp(static_cast<int>(std::ceil(x1)) + pad, 0, W);
    const int by1 = std::clamp(static_cast<int>(std::ceil(y1)) + pad, 0, H);
    if (bx1 > bx0 && by1 > by0) {
        // Three box passes come close enough to a gaussian for a soft shadow.
        for (int pass = 0; pass < 3; ++pass)
            boxBlurA8(cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), bx0,
                      by0, bx1, by1, radius);
    }
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask is in device pixels and already carries the transform, so the matrix must be the
    // identity or it would be applied twice.
    cairo_identity_matrix(cr);
    setColor(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void glossHighlight(cairo_t* cr, const PathFn& shape, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h * 0.08);
    cairo_scale(cr, w * 0.62, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    fillLinear(cr, 0, y - h * 0.3, 0, y + h * 0.45, palette::white.withAlpha(0.55),
               palette::white.withAlpha(0.0));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Color color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r * 0.55, color.withAlpha(color.a * 0.6), color.withAlpha(0));
    // The glow's fill kept its circle in the path; without clearing it, the star's fill would
    // paint the whole disc in solid colour.
    cairo_new_path(cr);
    twinklePath(cr, cx, cy, r);
    setColor(cr, color);
    cairo_fill(cr);
}

void marigold(cairo_t* cr, double cx, double cy, double r, Color base) {
    struct Ring {
        int count;
        double distance, size, shade;
    };
    // Outer petals darker, the heart lighter: reads as a ruffled pom-pom.
    const Ring rings[] = {{13, 0.66, 0.36, 0.18}, {10, 0.40, 0.34, 0.05}, {6, 0.17, 0.26, -0.2}};
    int ringIndex = 0;
    for (const Ring& ring : rings) {
        // A negative shade means lighter, so -0.2 becomes lighter(0.2) for the heart.
        const Color c = ring.shade >= 0 ? base.darker(ring.shade) : base.lighter(-ring.shade);
        for (int i = 0; i < ring.count; ++i) {
            // The extra 0.4 radians per ring staggers the petals, so they do not line up in
            // spokes. The outer ring reaches 0.66 + 0.36 = 1.02 times r, slightly past the nominal
            // radius.
            const double a = 2 * kPi * i / ring.count + ringIndex * 0.4;
            cairo_new_path(cr);
            cairo_arc(cr, cx + std::cos(a) * r * ring.distance,
                      cy + std::sin(a) * r * ring.distance, r * ring.size, 0, 2 * kPi);
            setColor(cr, c);
            cairo_fill_preserve(cr);
            setColor(cr, base.darker(0.35).withAlpha(0.5));
            cairo_set_line_width(cr, std::max(0.6, r * 0.05));
            cairo_stroke(cr);
        }
        ++ringIndex;
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.25, cy - r * 0.3, r * 0.22, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.25));
    cairo_fill(cr);
}

// The leaf is drawn along the local x axis with its stem at (x, y) and its tip one length away, so
// angle is the direction in which it points.
void leafShape(cairo_t* cr, double x, double y, double length, double angle, Color color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.38, length * 0.75, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.3, length * 0.3, length * 0.38, 0, 0);
    cairo_close_path(cr);
    fillOutlined(cr, color, std::max(0.8, length * 0.06));
    cairo_move_to(cr, length * 0.1, 0);
    cairo_line_to(cr, length * 0.8, 0);
    setColor(cr, color.lighter(0.35));
    cairo_set_line_width(cr, std::max(0.6, length * 0.04));
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// Repeats a four-step colour cycle with a slight random lightening. The index must not be
// negative, as it selects directly from the array.
Color flowerColor(int i, Jitter& j) {
    static constexpr Color cycle[] = {palette::marigold, palette::saffron, palette::marigold,
                                      palette::rani};
    const Color c = cycle[i % 4];
    return c.lighter(j.range(0.0, 0.12));
}

}  // namespace

void garlandSwag(cairo_t* cr, double x0, double y0, double x1, double y1, double sag,
                 double flowerR, int seed) {
    Jitter j(static_cast<uint32_t>(seed));
    // A quadratic curve passes only halfway to its control point, so the sag is doubled. With both
    // ends at y 100 and a sag of 40, the control point is at 180 and the middle of the curve at
    // 140.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + sag * 2;  // control point
    auto at = [&](double t, double& x, double& y) {
        const double u = 1 - t;
        x = u * u * x0 + 2 * u * t * mx + t * t * x1;
        y = u * u * y0 + 2 * u * t * my + t * t * y1;
    };
    // Sample the curve's length so the flowers sit evenly along it.
    std::vector<double> ts{0}, lens{0};
    double px = x0, py = y0;
    for (int i = 1; i <= 200; ++i) {
        double x, y;
        at(i / 200.0, x, y);
        lens.push_back(lens.back() + std::hypot(x - px, y - py));
        ts.push_back(i / 200.0);
        px = x;
        py = y;
    }
    const double total = lens.back();
    // The spacing is below two radii, so neighbouring flowers overlap. A length of 300 with radius
    // 10 gives 20 gaps, hence 21 flowers 15 apart.
    const int count = std::max(2, static_cast<int>(total / (flowerR * 1.45)));
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Cairo only has cubic curves; placing each control point two thirds of the way from an end to
    // the quadratic one gives exactly the same curve.
    cairo_curve_to(cr, x0 + (mx - x0) * 2 / 3, y0 + (my - y0) * 2 / 3, x1 + (mx - x1) * 2 / 3,
                   y1 + (my - y1) * 2 / 3, x1, y1);
    setColor(cr, palette::leaf.darker(0.3));
    cairo_set_line_width(cr, flowerR * 0.25);
    cairo_stroke(cr);
    std::vector<double> fx, fy;
    for (int i = 0; i <= count; ++i) {
        const double target = total * i / count;
        // Finds the first sample at or beyond the wanted distance. The clamp on the next line
        // covers rounding that pushes the last target just past the total length.
        size_t k = std::lower_bound(lens.begin(), lens.end(), target) - lens.begin();
        k = std::min(k, ts.size() - 1);
        double x, y;
        at(ts[k], x, y);
        fx.push_back(x);
        fy.push_back(y);
    }
    // Leaves go between neighbouring flowers, turned 1.2 radians to alternating sides of the
    // string. They are painted first so that the blossoms cover their stems.
    for (size_t i = 0; i + 1 < fx.size(); ++i) {
        const double a = std::atan2(fy[i + 1] - fy[i], fx[i + 1] - fx[i]);
        const double side = (i % 2 == 0) ? 1 : -1;
        leafShape(cr, (fx[i] + fx[i + 1]) / 2, (fy[i] + fy[i + 1]) / 2, flowerR * 1.1,
                  a + side * 1.2, palette::leaf);
    }
    for (size_t i = 0; i < fx.size(); ++i)
        marigold(cr, fx[i], fy[i], flowerR * j.range(0.9, 1.05),
                 flowerColor(static_cast<int>(i), j));
}

void garlandStrand(cairo_t* cr, double x, double y0, double y1, double flowerR, int seed) {
    Jitter j(static_cast<uint32_t>(seed));
    cairo_new_path(cr);
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
    setColor(cr, palette::leaf.darker(0.3));
    cairo_set_line_width(cr, flowerR * 0.2);
    cairo_stroke(cr);
    // Both ends get a flower, so there is one more than count. A drop of 100 with radius 10 gives
    // 6 gaps and 7 flowers.
    const int count = std::max(1, static_cast<int>((y1 - y0) / (flowerR * 1.55)));
    for (int i = 0; i <= count; ++i) {
        const double y = y0 + (y1 - y0) * i / count;
        if (i % 3 == 1) {
            leafShape(cr, x, y - flowerR * 0.7, flowerR * 1.0, 0.5, palette::leaf);
            leafShape(cr, x, y - flowerR * 0.7, flowerR * 1.0, kPi - 0.5, palette::leaf);
        }
        // Adding the seed to the index shifts where the colour cycle starts, so strands with
        // different seeds can begin on different colours.
        marigold(cr, x, y, flowerR * j.range(0.88, 1.0), flowerColor(i + seed, j));
    }
    // The bell at the end.
    const double by = y1 + flowerR * 1.2, br = flowerR * 0.85;
    cairo_new_path(cr);
    cairo_move_to(cr, x - br, by + br * 0.9);
    cairo_curve_to(cr, x - br, by - br * 0.4, x - br * 0.6, by - br, x, by - br);
    cairo_curve_to(cr, x + br * 0.6, by - br, x + br, by - br * 0.4, x + br, by + br * 0.9);
    cairo_close_path(cr);
    fillRadial(cr, x - br * 0.3, by - br * 0.3, br * 1.6, palette::gold.lighter(0.4),
               palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, std::max(0.8, br * 0.12));
    cairo_stroke(cr);
    cairo_arc(cr, x, by + br * 0.95, br * 0.28, 0, 2 * kPi);
    fillOutlined(cr, palette::deepGold, std::max(0.6, br * 0.08));
}

void paisley(cairo_t* cr, double cx, double cy, double size, double angle, Color fill,
             Color accent) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // The outline is in units of size around the origin, from 0.5 at the round end to -1.0 at the
    // tip, so the given centre is the middle of the belly and not of the whole motif. The factor s
    // shrinks it towards that point for the inner copy.
    auto body = [](cairo_t* c, double s) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 0.5 * s);
        cairo_curve_to(c, -0.55 * s, 0.5 * s, -0.6 * s, -0.25 * s, -0.15 * s, -0.45 * s);
        cairo_curve_to(c, 0.15 * s, -0.58 * s, 0.3 * s, -0.8 * s, 0.2 * s, -1.0 * s);
        cairo_curve_to(c, 0.65 * s, -0.75 * s, 0.62 * s, -0.2 * s, 0.45 * s, 0.1 * s);
        cairo_curve_to(c, 0.35 * s, 0.35 * s, 0.2 * s, 0.5 * s, 0, 0.5 * s);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    body(cr, 1.0);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    // The stroke width is in device pixels here. Under the scale above it would be multiplied by
    // size again. The transform is then rebuilt for the inner parts.
    cairo_identity_matrix(cr);
    setColor(cr, outlineFor(fill));
    cairo_set_line_width(cr, std::max(1.0, size * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    body(cr, 0.62);
    setColor(cr, accent);
    cairo_fill(cr);
    cairo_arc(cr, -0.02, 0.08, 0.16, 0, 2 * kPi);
    setColor(cr, fill.lighter(0.5));
    cairo_fill(cr);
    // A row of dots around the outside, the usual border of a paisley motif.
    for (int i = 0; i < 9; ++i) {
        // Nine dots step by 34.2 degrees from 27 to about 301, leaving a gap in the circle instead
        // of closing it.
        const double a = kPi * 0.15 + i * kPi * 0.19;
        cairo_arc(cr, std::cos(a) * 0.62 - 0.02, std::sin(a) * 0.62 + 0.02, 0.05, 0, 2 * kPi);
        setColor(cr, accent.lighter(0.2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void mandala(cairo_t* cr, double cx, double cy, double r, int petals, Color outer, Color inner,
             Color accent) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Draws n petals from radius r0 to a point at r1. The base is 2 * w wide, with w taken from
    // the tangent of the half-angle, which must stay below a quarter turn. At a half-angle of pi /
    // n, neighbouring bases meet at their corners.
    auto petalRing = [&](int n, double r0, double r1, double widthAngle, Color c, double phase) {
        for (int i = 0; i < n; ++i) {
            const double a = phase + 2 * kPi * i / n;
            const double ca = std::cos(a), sa = std::sin(a);
            const double w = std::tan(widthAngle) * r0;
            cairo_new_path(cr);
            cairo_move_to(cr, ca * r0 - sa * w, sa * r0 + ca * w);
            cairo_curve_to(cr, ca * (r0 + r1) * 0.55 - sa * w * 1.6,
                           sa * (r0 + r1) * 0.55 + ca * w * 1.6, ca * r1, sa * r1, ca * r1,
                           sa * r1);
            cairo_curve_to(cr, ca * r1, sa * r1, ca * (r0 + r1) * 0.55 + sa * w * 1.6,
                           sa * (r0 + r1) * 0.55 - ca * w * 1.6, ca * r0 + sa * w,
                           sa * r0 - ca * w);
            cairo_close_path(cr);
            fillOutlined(cr, c, std::max(0.8, r * 0.012));
        }
    };
    petalRing(petals, r * 0.55, r, kPi / petals, outer, 0);
    // The half-step phase puts these petals between the outer ones. The accent disc drawn next
    // covers the start of this ring.
    petalRing(petals, r * 0.4, r * 0.78, kPi / petals * 0.8, inner, kPi / petals);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.47, 0, 2 * kPi);
    fillOutlined(cr, accent, std::max(0.8, r * 0.015));
    for (int i = 0; i < petals * 2; ++i) {
        const double a = 2 * kPi * i / (petals * 2);
        cairo_arc(cr, std::cos(a) * r * 0.38, std::sin(a) * r * 0.38, r * 0.035, 0, 2 * kPi);
        setColor(cr, palette::white.withAlpha(0.85));
        cairo_fill(cr);
    }
    // An odd petal count rounds down, so 9 gives 4 petals here, still evenly spaced. The gold disc
    // that follows hides their inner ends.
    petalRing(petals / 2, r * 0.08, r * 0.3, kPi / petals, inner.lighter(0.2), 0);
    cairo_arc(cr, 0, 0, r * 0.1, 0, 2 * kPi);
    fillOutlined(cr, palette::gold, std::max(0.8, r * 0.012));
    cairo_restore(cr);
}

}  // namespace assetgen
