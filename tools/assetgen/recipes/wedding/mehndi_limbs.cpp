// The bride's hands and feet and the henna patterns drawn on them: mandalas,
// paisleys, vines, dots, lattices and bands, composed ten ways for each limb.
#include "tools/assetgen/recipes/wedding/mehndi_limbs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "scenes/wedding/mehndi_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/style.h"

namespace assetgen::mehndi {

namespace {

constexpr double kPi = std::numbers::pi;
// The feet mirror about the limb picture's centre line.
constexpr double kFeetMirrorX = 388;

// Kept above kSkinLine, which is computed from it: within one source file, namespace constants are
// initialised in the order they are written.
const Color kSkin = bride::Look{}.skin;
const Color kSkinLine = mix(kSkin.darker(0.3), palette::ink, 0.2);
constexpr Color kHenna = hex(0x8A3414);
constexpr Color kNail = hex(0xD8234A);

struct P {
    double x, y;
};
// t is not clamped: 0 gives a, 1 gives b, and values outside that range carry on along the same
// line.
P lerp(P a, P b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A finger or toe: a capsule from its base to its tip.
struct Digit {
    // Both points are centres of the rounded ends, so the drawn capsule reaches half a width
    // beyond each of them.
    P base, tip;
    double width;
    P along(double t) const { return lerp(base, tip, t); }
    // Radians from base to tip. The upright middle finger gives about 1.56, just under a quarter
    // turn, while the big toe, pointing down, gives about -1.69.
    double angle() const { return std::atan2(tip.y - base.y, tip.x - base.x); }
};

// ---- the right hand, palm towards us, fingers up, thumb towards the centre

const Digit kFingers[4] = {
    {{556, 628}, {548, 832}, 44},  // index
    {{610, 636}, {612, 864}, 46},  // middle
    {{662, 628}, {678, 834}, 44},  // ring
    {{712, 606}, {744, 754}, 38},  // little
};
const Digit kThumb{{548, 420}, {478, 582}, 48};
const P kPalmCentre{612, 500};

// Leaves the closed outline as the current path and paints nothing. The straight edge at y 180 is
// the wrist. The top edge reaches about 662 while the finger bases lie at 606 to 636, so the
// capsules overlap the palm and no gap shows.
void palmPath(cairo_t* cr) {
    cairo_move_to(cr, 520, 180);
    cairo_line_to(cr, 530, 300);
    cairo_curve_to(cr, 522, 380, 516, 460, 530, 560);
    cairo_curve_to(cr, 536, 620, 560, 660, 610, 662);
    cairo_curve_to(cr, 670, 664, 716, 640, 728, 590);
    cairo_curve_to(cr, 738, 520, 712, 380, 690, 300);
    cairo_line_to(cr, 694, 180);
    cairo_close_path(cr);
}

// ---- the right foot from above, toes down, the ankle up under the hem

const Digit kToes[5] = {
    {{498, 392}, {492, 340}, 60},  // big toe
    {{550, 398}, {548, 350}, 40}, {{592, 410}, {594, 368}, 36},
    {{630, 430}, {634, 394}, 32}, {{660, 456}, {664, 424}, 28},
};
const P kFootCentre{575, 560};

// Only builds the path, as palmPath does; here the straight cut end is the ankle at y 980 and the
// low, slanting edge carries the toes.
void footPath(cairo_t* cr) {
    cairo_move_to(cr, 512, 980);
    cairo_line_to(cr, 514, 800);
    cairo_curve_to(cr, 486, 730, 462, 640, 466, 540);
    cairo_curve_to(cr, 468, 460, 470, 400, 500, 374);
    cairo_curve_to(cr, 560, 372, 640, 400, 676, 440);
    cairo_curve_to(cr, 692, 500, 688, 600, 670, 680);
    cairo_curve_to(cr, 660, 730, 648, 770, 646, 800);
    cairo_line_to(cr, 648, 980);
    cairo_close_path(cr);
}

void digitPath(cairo_t* cr, const Digit& d) {
    // A capsule as a path, so it can be filled, stroked and masked.
    const double a = d.angle(), r = d.width / 2;
    // The sideways normal, already scaled to the radius, so adding or subtracting it gives the two
    // long edges.
    const double nx = -std::sin(a) * r, ny = std::cos(a) * r;
    cairo_move_to(cr, d.base.x + nx, d.base.y + ny);
    cairo_line_to(cr, d.tip.x + nx, d.tip.y + ny);
    // Runs from a + 90 degrees down to a - 90 degrees and so passes through a itself, bulging
    // forward past the tip.
    cairo_arc_negative(cr, d.tip.x, d.tip.y, r, a + kPi / 2, a - kPi / 2);
    cairo_line_to(cr, d.base.x - nx, d.base.y - ny);
    // Taking off the full turn makes the angle keep falling from a - 90 to a - 270 degrees,
    // through the backward direction, so this cap closes round the base.
    cairo_arc_negative(cr, d.base.x, d.base.y, r, a - kPi / 2, a + kPi / 2 - 2 * kPi);
    cairo_close_path(cr);
}

// Each part of the limb as its own path, handed to `use` (which consumes it):
// filled one by one, overlapping parts of either winding stay solid.
void forEachPart(cairo_t* cr, bool hands, const std::function<void()>& use) {
    if (hands) {
        palmPath(cr);
        // If `use` left the path in place, the next part would be added to it and this one would
        // be painted again.
        use();
        for (const Digit& f : kFingers) {
            digitPath(cr, f);
            use();
        }
        digitPath(cr, kThumb);
        use();
    } else {
        footPath(cr);
        use();
        for (const Digit& t : kToes) {
            digitPath(cr, t);
            use();
        }
    }
}

void mirrorFor(cairo_t* cr, bool hands) {
    const double axis = hands ? mehndi_layout::kMirrorX : kFeetMirrorX;
    // Cairo applies the latest transform to the coordinates first, so x is negated and then
    // shifted, giving 2 * axis - x. For the feet, x 575 lands at 776 - 575 = 201. The caller has
    // to save and restore the matrix.
    cairo_translate(cr, 2 * axis, 0);
    cairo_scale(cr, -1, 1);
}

// Both limbs: `draw` once for the right one and once mirrored for the left.
void bothSides(cairo_t* cr, bool hands, const std::function<void()>& draw) {
    // The second run builds on the matrix the first one leaves, so `draw` must undo any transform
    // it makes.
    draw();
    cairo_save(cr);
    mirrorFor(cr, hands);
    draw();
    cairo_restore(cr);
}

void drawPlainLimb(cairo_t* cr, bool hands) {
    // Outline under, fill over: one silhouette with a soft outline round it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kSkinLine);
    cairo_set_line_width(cr, 7);
    // All the strokes come before the first fill. The fills then hide the inner half of each line
    // and every stretch that runs inside a neighbouring part, leaving 3.5 units of outline round
    // the whole silhouette.
    forEachPart(cr, hands, [cr] { cairo_stroke(cr); });
    forEachPart(cr, hands, [cr] {
        // The gradient has the same end points for every part, so the shades agree where a finger
        // overlaps the palm and no seam shows.
        fillLinear(cr, 0, 180, 0, 900, kSkin.darker(0.04), kSkin.lighter(0.08));
        // Empties the path, as forEachPart expects, before the next part is added.
        cairo_new_path(cr);
    });
    // Creases and knuckle lines, faint.
    setColor(cr, kSkinLine.withAlpha(0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The creases are gathered into one path and stroked once below, so the half-clear colour
    // cannot build up where lines overlap.
    if (hands) {
        cairo_move_to(cr, 548, 540);
        cairo_curve_to(cr, 600, 520, 660, 560, 700, 600);
        cairo_move_to(cr, 560, 470);
        cairo_curve_to(cr, 590, 430, 620, 380, 620, 330);
        for (const Digit& f : kFingers) {
            for (double t : {0.35, 0.65}) {
                // Knuckle lines lie level rather than square to the finger and span 56% of its
                // width: on the 44 wide index finger, 12.3 units to either side.
                const P c = f.along(t);
                cairo_move_to(cr, c.x - f.width * 0.28, c.y);
                cairo_line_to(cr, c.x + f.width * 0.28, c.y);
            }
        }
    } else {
        for (const Digit& t : kToes) {
            const P c = t.along(0.2);
            cairo_move_to(cr, c.x - t.width * 0.3, c.y);
            cairo_line_to(cr, c.x + t.width * 0.3, c.y);
        }
    }
    cairo_stroke(cr);
    // Gold bangles or anklets, above what the henna covers.
    if (hands) {
        for (int b = 0; b < 3; ++b) {
            // Bottoms at 196, 216 and 236 with a height of 14 leave gaps of 6. The top one ends at
            // 250, short of the first henna band at 262.
            const double y = 196 + b * 20;
            roundedRect(cr, 514, y, 186, 14, 7);
            fillOutlined(cr, b == 1 ? palette::rani : palette::gold, 2);
        }
    } else {
        cairo_move_to(cr, 506, 812);
        cairo_curve_to(cr, 540, 796, 620, 796, 654, 812);
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (int k = 0; k < 7; ++k) {
            const double x = 518 + k * 20;
            // Half a sine wave lets the row of beads sag: the end beads sit at y 796 and the
            // middle one, at x 578, at 790.
            cairo_arc(cr, x, 796 - std::sin(k / 6.0 * kPi) * 6, 5, 0, 2 * kPi);
            fillOutlined(cr, palette::gold, 1.5);
        }
    }
}

// ---- henna motifs -------------------------------------------------------

void ink(cairo_t* cr, double width) {
    // Only sets the pen and leaves the current path alone, so motifs can build their path first
    // and call this just before the stroke.
    setColor(cr, kHenna);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void dot(cairo_t* cr, P c, double r) {
    circle(cr, c, r);
    setColor(cr, kHenna);
    cairo_fill(cr);
}

void inkRing(cairo_t* cr, P c, double r, double width) {
    circle(cr, c, r);
    ink(cr, width);
    cairo_stroke(cr);
}

// A ring of pointed petals, outlined, each with a vein.
void petals(cairo_t* cr, P c, double r0, double r1, int n, double turn, bool filled) {
    for (int i = 0; i < n; ++i) {
        // w is half a petal's angle, 85% of its share. With 12 petals the spacing is 30 degrees
        // and w is 12.75, so each petal spans 25.5 degrees and leaves a gap of 4.5.
        const double a = turn + i * 2 * kPi / n, w = kPi / n * 0.85;
        const P p0{c.x + std::cos(a - w) * r0, c.y + std::sin(a - w) * r0};
        const P p1{c.x + std::cos(a + w) * r0, c.y + std::sin(a + w) * r0};
        const P tip{c.x + std::cos(a) * r1, c.y + std::sin(a) * r1};
        const double rm = (r0 + r1) / 2;
        cairo_move_to(cr, p0.x, p0.y);
        // The side leaves the base along its own edge angle, then its last control point, on the
        // petal's axis, draws it in to a point. The second curve mirrors it. The path is not
        // closed, so the stroke leaves the base open.
        cairo_curve_to(cr, c.x + std::cos(a - w) * rm, c.y + std::sin(a - w) * rm,
                       tip.x - std::cos(a) * (r1 - r0) * 0.2, tip.y - std::sin(a) * (r1 - r0) * 0.2,
                       tip.x, tip.y);
        cairo_curve_to(cr, tip.x - std::cos(a) * (r1 - r0) * 0.2,
                       tip.y - std::sin(a) * (r1 - r0) * 0.2, c.x + std::cos(a + w) * rm,
                       c.y + std::sin(a + w) * rm, p1.x, p1.y);
        // The fill must preserve the path because the outline below strokes the same one.
        if (filled) {
            setColor(cr, kHenna);
            cairo_fill_preserve(cr);
        }
        ink(cr, 2.6);
        cairo_stroke(cr);
        // A vein in the same henna colour would not show on a filled petal. On an open one it
        // stops 35% short of the tip.
        if (!filled) {
            cairo_move_to(cr, c.x + std::cos(a) * r0, c.y + std::sin(a) * r0);
            cairo_line_to(cr, c.x + std::cos(a) * (r1 - (r1 - r0) * 0.35),
                          c.y + std::sin(a) * (r1 - (r1 - r0) * 0.35));
            ink(cr, 1.8);
            cairo_stroke(cr);
        }
    }
}

void dottedRing(cairo_t* cr, P c, double r, int n, double dotR) {
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n;
        dot(cr, {c.x + std::cos(a) * r, c.y + std::sin(a) * r}, dotR);
    }
}

void scallopRing(cairo_t* cr, P c, double r, int n) {
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n, step = 2 * kPi / n;
        // Starts a fresh piece of path; without it cairo would join each scallop to the last with
        // a straight line.
        cairo_new_sub_path(cr);
        // Half circles centred midway between the ring's steps and facing outwards. The radius r *
        // sin(step / 2) makes neighbours all but touch: with 24 scallops it is about 0.13 r.
        cairo_arc(cr, c.x + std::cos(a + step / 2) * r, c.y + std::sin(a + step / 2) * r,
                  r * std::sin(step / 2), a + step / 2 - kPi / 2, a + step / 2 + kPi / 2);
    }
    ink(cr, 2.4);
    cairo_stroke(cr);
}

// The round centrepiece: a filled heart, rings of petals, dots and scallops.
void mandalaMotif(cairo_t* cr, P c, double r, int petalsCount, int rings) {
    // Every radius is a share of r, so the motif scales as one, while line widths and the ring
    // dots keep a fixed size. One ring reaches about 0.58 r, two reach 0.9 r, and three put dots
    // at 1.04 r, slightly outside the nominal radius.
    dot(cr, c, r * 0.12);
    inkRing(cr, c, r * 0.2, 2.4);
    petals(cr, c, r * 0.22, r * 0.48, petalsCount, 0, true);
    inkRing(cr, c, r * 0.52, 2.2);
    dottedRing(cr, c, r * 0.58, petalsCount * 2, 2.2);
    // The outer petals are turned by half a spacing, 15 degrees for 12 petals, so they point
    // between the inner ones.
    if (rings >= 2) petals(cr, c, r * 0.62, r * 0.9, petalsCount, kPi / petalsCount, false);
    if (rings >= 3) {
        scallopRing(cr, c, r * 0.94, petalsCount * 2);
        dottedRing(cr, c, r * 1.04, petalsCount * 2, 2);
    }
}

// A paisley outline with a curl, an inner echo and a dotted border.
void paisleyMotif(cairo_t* cr, P c, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    // Builds the outline in unit coordinates, shrunk by k towards the local origin, so the 0.62
    // call gives the inner echo.
    auto shape = [&](double k) {
        cairo_move_to(cr, 0, -0.9 * k);
        cairo_curve_to(cr, 0.75 * k, -0.9 * k, 0.85 * k, 0.25 * k, 0.2 * k, 0.5 * k);
        cairo_curve_to(cr, -0.2 * k, 0.7 * k, -0.2 * k, 1.1 * k, 0.35 * k, 1.3 * k);
        cairo_curve_to(cr, -0.55 * k, 1.25 * k, -0.8 * k, 0.4 * k, -0.55 * k, -0.3 * k);
        cairo_curve_to(cr, -0.45 * k, -0.65 * k, -0.25 * k, -0.9 * k, 0, -0.9 * k);
        cairo_close_path(cr);
    };
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    shape(1);
    shape(0.62);
    cairo_restore(cr);
    ink(cr, 2.6);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.05 * s, -0.15 * s, 0.22 * s, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, kHenna);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        // The ten dots run from -99 to about 160 degrees, leaving the rest of the ellipse, on the
        // paisley's left side, bare.
        const double t = -kPi * 0.55 + i * kPi * 0.16;
        const double px = std::cos(t) * 0.95 * s + 0.05 * s, py = std::sin(t) * 1.05 * s - 0.1 * s;
        const double ca = std::cos(angle), sa = std::sin(angle);
        // Rotated by hand because the matrix has been restored by now; `dot` works in the limb's
        // own coordinates.
        dot(cr, {c.x + px * ca - py * sa, c.y + px * sa + py * ca}, 2.2);
    }
}

// A climbing vine through the points with leaves on alternate sides.
void vine(cairo_t* cr, const std::vector<P>& pts, double leaf) {
    // Needs at least one point, since the first is read without a check.
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Points are used in pairs: the first serves as both control points and pulls the stem towards
    // itself, the second is where that curve ends.
    for (size_t i = 1; i + 2 < pts.size() + 1 && i + 1 < pts.size(); i += 2)
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
    ink(cr, 3);
    cairo_stroke(cr);
    for (size_t i = 1; i < pts.size(); ++i) {
        const P a = pts[i - 1], b = pts[i];
        const double ang = std::atan2(b.y - a.y, b.x - a.x);
        for (double t : {0.35, 0.75}) {
            const P m = lerp(a, b, t);
            // The two leaves of a segment take opposite sides, and the order swaps from one
            // segment to the next: segment 1 gives +1 then -1, segment 2 gives -1 then +1.
            const double side = (i + (t > 0.5 ? 1 : 0)) % 2 ? 1 : -1;
            // Leaves lean about 52 degrees off the straight line between the two points, not off
            // the curved stem.
            const double la = ang + side * 0.9;
            const P tip{m.x + std::cos(la) * leaf, m.y + std::sin(la) * leaf};
            cairo_move_to(cr, m.x, m.y);
            // The second control point equals the tip, which makes the leaf end sharply; the curve
            // back does the same from the other side.
            cairo_curve_to(cr, m.x + std::cos(la - 0.5) * leaf * 0.7,
                           m.y + std::sin(la - 0.5) * leaf * 0.7, tip.x, tip.y, tip.x, tip.y);
            cairo_curve_to(cr, tip.x, tip.y, m.x + std::cos(la + 0.5) * leaf * 0.7,
                           m.y + std::sin(la + 0.5) * leaf * 0.7, m.x, m.y);
            setColor(cr, kHenna);
            cairo_fill(cr);
        }
    }
}

// A diagonal lattice with a dot at every crossing, over a box.
void jaal(cairo_t* cr, double x0, double y0, double x1, double y1, double step) {
    // Starting one box height before the left edge lets the slanted lines fill the corners too.
    // They run at 45 degrees and spill past the box sides, which onLimbOnly trims to the limb. The
    // step must be positive or the loops never end.
    for (double d = -(y1 - y0); d < x1 - x0; d += step) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + (y1 - y0), y1);
        cairo_move_to(cr, x1 - d, y0);
        cairo_line_to(cr, x1 - d - (y1 - y0), y1);
    }
    ink(cr, 1.8);
    cairo_stroke(cr);
    // Rows of dots lie half a step apart, and every second row is shifted sideways by half a step:
    // with step 34, rows are 17 apart and start at x0, x0 + 17, x0 and so on.
    for (double y = y0; y <= y1; y += step / 2)
        for (double x = x0 + std::fmod((y - y0) / (step / 2), 2.0) * step / 2; x <= x1; x += step)
            dot(cr, {x, y}, 2.6);
}

// A lace band across the limb between y0 and y1: lines, scallops and dots.
void band(cairo_t* cr, double x0, double x1, double y0, double y1, int style) {
    for (double y : {y0, y1}) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    ink(cr, 2.6);
    cairo_stroke(cr);
    const double h = y1 - y0, mid = (y0 + y1) / 2;
    // Repeats are about as wide as the band is high, and at least three. The wrist band, 200 by
    // 24, gets 8 of width 25; the ankle band, 220 by 22, gets 10 of width 22. The height must not
    // be zero.
    const int n = std::max(3, static_cast<int>((x1 - x0) / h));
    const double w = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double cx = x0 + (i + 0.5) * w;
        // The remainder lets callers add the band's index to a design's style and wrap round, so
        // style 2 is followed by style 0.
        switch (style % 3) {
            case 0:  // scallops hanging from the top line
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, cx, y1, w / 2, kPi, 0);
                ink(cr, 2.2);
                cairo_stroke(cr);
                dot(cr, {cx, y1 - w / 2 - 4}, 2.4);
                break;
            case 1:  // a chain of small flowers
                dot(cr, {cx, mid}, h * 0.12);
                petals(cr, {cx, mid}, h * 0.14, h * 0.42, 6, 0, false);
                break;
            default:  // zigzag with dots in the teeth
                // Each tooth starts where the previous one ended, 3 units inside the border line,
                // so the separate strokes read as one zigzag.
                cairo_move_to(cr, cx - w / 2, y0 + 3);
                cairo_line_to(cr, cx, y1 - 3);
                cairo_line_to(cr, cx + w / 2, y0 + 3);
                ink(cr, 2.2);
                cairo_stroke(cr);
                dot(cr, {cx, y0 + h * 0.3}, 2.4);
                break;
        }
    }
}

// On a finger or toe: a solid tip, joint bands, or a dotted line up it.
void digitDecor(cairo_t* cr, const Digit& d, int style) {
    const double a = d.angle();
    const double nx = -std::sin(a), ny = std::cos(a);
    // Draws twice as wide as the digit on purpose of coverage: whatever its slant, the line
    // reaches both edges, and onLimbOnly cuts off the rest.
    auto across = [&](double t, double width) {
        const P c = d.along(t);
        cairo_move_to(cr, c.x - nx * d.width, c.y - ny * d.width);
        cairo_line_to(cr, c.x + nx * d.width, c.y + ny * d.width);
        ink(cr, width);
        cairo_stroke(cr);
    };
    // The traditional solid tip, on every style.
    {
        const P from = d.along(0.82);
        cairo_save(cr);
        cairo_translate(cr, from.x, from.y);
        cairo_rotate(cr, a);
        // In the turned space x runs along the digit, so this box starts at 82% of the way and
        // goes on for two widths. That covers the rounded end: the middle finger needs about 64
        // units and gets 92.
        cairo_rectangle(cr, 0, -d.width, d.width * 2, d.width * 2);
        cairo_restore(cr);
        setColor(cr, kHenna);
        cairo_fill(cr);
        across(0.78, 2.2);
    }
    // Wraps because the thumb and the big toe are given the design's style plus one, which turns 3
    // into 4 and so into 0.
    switch (style % 4) {
        case 0:
            for (double t : {0.3, 0.36, 0.56, 0.62}) across(t, 2.4);
            dot(cr, d.along(0.46), 3.2);
            break;
        case 1:
            // Gives seven dots, from 0.12 to 0.66, and stops short of the line at 0.78 that edges
            // the solid tip.
            for (double t = 0.12; t < 0.74; t += 0.09) dot(cr, d.along(t), 2.8);
            break;
        case 2: {
            across(0.5, 3);
            const P c = d.along(0.32);
            // Passing the digit's angle as the turn points the first petal along the finger or
            // toe.
            petals(cr, c, 3, d.width * 0.42, 5, a, false);
            dot(cr, c, 3);
            break;
        }
        default:
            for (double t : {0.2, 0.44, 0.66}) {
                const P c = d.along(t);
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x, c.y, d.width * 0.26, 0, 2 * kPi);
                ink(cr, 2);
                cairo_stroke(cr);
                dot(cr, c, 2.2);
            }
            break;
    }
}

// One row serves both the hand and the foot, which place the same elements in their own
// coordinates. The table fills the fields by position, so reordering them means reordering every
// row.
struct Design {
    int petals;     // of the centre mandala; 0 for none
    int rings;      // 1..3
    double radius;  // of the centre mandala
    bool lattice;   // a jaal over the palm or the top of the foot
    int digits;     // finger or toe style
    int bands;      // 0..3 lace bands at the wrist or the ankle
    // Applies to the lowest band; each band above it takes the next style.
    int bandStyle;  // 0..2
    bool vines;     // a vine climbing from the wrist or ankle
    bool paisleys;  // paisleys flanking the centre
};

// Ten compositions, from a light touch to full bridal cover.
constexpr Design kDesigns[10] = {
    {12, 3, 78, false, 0, 2, 0, false, false}, {8, 2, 52, false, 1, 1, 1, true, true},
    {0, 1, 0, true, 2, 2, 2, false, false},    {10, 2, 48, false, 3, 1, 0, true, false},
    {16, 3, 88, true, 0, 3, 1, false, false},  {6, 1, 40, false, 1, 2, 2, true, true},
    {12, 2, 64, true, 2, 1, 1, false, true},   {14, 3, 92, true, 3, 3, 0, true, true},
    {8, 1, 36, false, 0, 0, 0, false, false},  {10, 3, 70, false, 2, 3, 2, true, true},
};

void handDesign(cairo_t* cr, const Design& d) {
    const P c = kPalmCentre;
    // Painting order is layering order: the lattice lies lowest, and the mandala, paisleys, vine,
    // bands and digit patterns each go over what came before.
    if (d.lattice) jaal(cr, 520, 300, 735, 660, 34);
    if (d.lattice && d.petals) {
        // A clear round ground for the mandala on top of the lattice.
        cairo_arc(cr, c.x, c.y, d.radius * 1.08, 0, 2 * kPi);
        setColor(cr, kSkin);
        cairo_fill(cr);
    }
    if (d.petals) mandalaMotif(cr, c, d.radius, d.petals, d.rings);
    if (d.paisleys) {
        paisleyMotif(cr, {c.x - 62, c.y + 100}, 30, 0.5);
        paisleyMotif(cr, {c.x + 70, c.y + 96}, 28, -0.5);
    }
    if (d.vines)
        vine(cr, {{600, 270}, {560, 310}, {590, 360}, {540, 420}, {500, 520}, {488, 570}}, 14);
    for (int b = 0; b < d.bands; ++b) {
        // Bands are 24 high and 34 apart, so three of them fill 262 to 286, 296 to 320 and 330 to
        // 354.
        const double y = 262 + b * 34;
        band(cr, 510, 710, y, y + 24, d.bandStyle + b);
    }
    for (const Digit& f : kFingers) digitDecor(cr, f, d.digits);
    digitDecor(cr, kThumb, d.digits + 1);
    if (!d.petals && !d.lattice) dottedRing(cr, c, 40, 12, 3);
}

void footDesign(cairo_t* cr, const Design& d) {
    const P c = kFootCentre;
    if (d.lattice) jaal(cr, 460, 440, 700, 700, 34);
    if (d.lattice && d.petals) {
        cairo_arc(cr, c.x, c.y, d.radius * 1.08, 0, 2 * kPi);
        setColor(cr, kSkin);
        cairo_fill(cr);
    }
    // Slightly smaller than on the hand, while the cleared ground above keeps the full radius, so
    // a wider rim of skin shows round it.
    if (d.petals) mandalaMotif(cr, c, d.radius * 0.95, d.petals, d.rings);
    if (d.paisleys) {
        paisleyMotif(cr, {c.x - 40, c.y + 140}, 28, 0.3);
        paisleyMotif(cr, {c.x + 44, c.y + 136}, 26, -0.3);
    }
    if (d.vines)
        vine(cr, {{520, 780}, {490, 700}, {520, 640}, {490, 560}, {500, 470}, {500, 410}}, 13);
    for (int b = 0; b < d.bands; ++b) {
        // Three bands end at 786, just below the anklet's chain.
        const double y = 700 + b * 32;
        band(cr, 470, 690, y, y + 22, d.bandStyle + b);
    }
    // The comparison adds one for the big toe only, setting it apart from the other four as the
    // thumb is on the hand.
    for (int t = 0; t < 5; ++t) digitDecor(cr, kToes[t], d.digits + (t == 0));
    if (!d.petals && !d.lattice) dottedRing(cr, c, 40, 12, 3);
}

// Draws `paint` only where the limb is.
void onLimbOnly(cairo_t* cr, bool hands, const std::function<void()>& paint) {
    // Motifs are painted freely onto a layer of their own, then shown through the limb's shape.
    // Each push needs its pop; the pair also saves and restores the drawing state, so pens and
    // colours set by `paint` do not leak out.
    cairo_push_group(cr);
    paint();
    cairo_pattern_t* layer = cairo_pop_group(cr);
    cairo_push_group(cr);
    // Only the alpha of the mask counts, so any opaque colour would do.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    forEachPart(cr, hands, [cr] { cairo_fill(cr); });
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, layer);
    cairo_mask(cr, mask);
    // Popping a group hands its pattern to the caller, so both must be released here.
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(layer);
}

}  // namespace

void drawLimbs(cairo_t* cr, bool hands, int design) {
    bothSides(cr, hands, [&] {
        drawPlainLimb(cr, hands);
        // Leaves only this pass of the lambda, so with design 0 or a number out of range both
        // limbs are still drawn, just plain.
        if (design < 1 || design > 10) return;
        const Design& d = kDesigns[design - 1];
        onLimbOnly(cr, hands, [&] { hands ? handDesign(cr, d) : footDesign(cr, d); });
    });
}

void drawNails(cairo_t* cr) {
    for (int k = 0; k < 5; ++k) {
        const Digit& f = k < 4 ? kFingers[k] : kThumb;
        const double length = std::hypot(f.tip.x - f.base.x, f.tip.y - f.base.y);
        // Moves the nail's centre back from the tip's centre by 0.3 of the width, 13.2 units on
        // the index finger. Dividing by the length turns that into lerp's share, so a digit must
        // not have zero length.
        const P at = lerp(f.tip, f.base, f.width * 0.3 / length);
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_rotate(cr, f.angle());
        // Stretches the unit circle to 0.36 of the width along the finger and 0.3 across. The
        // restore comes before the stroke, so the outline keeps an even thickness.
        cairo_scale(cr, f.width * 0.36, f.width * 0.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        fillLinear(cr, 0, at.y - 10, 0, at.y + 10, kNail.darker(0.1), kNail.lighter(0.25));
        setColor(cr, kNail.darker(0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, at.x - 3, at.y + 3, 2.5, 0, 2 * kPi);
        setColor(cr, palette::white.withAlpha(0.7));
        cairo_fill(cr);
    }
}

NailBounds nailBounds() {
    // Starts inside out, so the first digit replaces all four limits.
    NailBounds b{1e9, 1e9, -1e9, -1e9};
    for (int k = 0; k < 5; ++k) {
        const Digit& f = k < 4 ? kFingers[k] : kThumb;
        // A full width round each tip is more than the nail takes, which leaves room for its
        // outline. The result is 430 to 782 across, set by the thumb and the little finger, and
        // 534 to 910 up, set by the thumb and the middle finger.
        b.left = std::min(b.left, f.tip.x - f.width);
        b.right = std::max(b.right, f.tip.x + f.width);
        b.bottom = std::min(b.bottom, f.tip.y - f.width);
        b.top = std::max(b.top, f.tip.y + f.width);
    }
    return b;
}

}  // namespace assetgen::mehndi
