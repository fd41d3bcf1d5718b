// The bride's items drawn with y up at the point they are worn: colours of
// the face items and the shapes of the jewellery, flowers and outfits.
#include "tools/assetgen/recipes/wedding/bride_items.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/style.h"

namespace assetgen::bride_items {

using dressup::gem;
using dressup::pearl;
using dressup::strokeWith;

namespace {

// Draws the bride's jewellery, bindis and hair decorations straight onto a cairo context, and
// hands out the colours, lash shapes and outfits that belong to a style. Styles count from 0 and
// the caller supplies the points where pieces are worn; y grows upwards, so a piece hangs by
// subtracting from y. Shapes are painted back to front, so the order of calls decides what shows.
// Stone colours come from one shared table, while several shapes repeat after five styles and
// return with another stone. hairBack() and hairAccessory() must agree style by style, because the
// decorations sit on the bun or braid that hairBack() names.
constexpr double kPi = std::numbers::pi;
constexpr Color kGold = palette::gold;
constexpr Color kDeepGold = palette::deepGold;

// Stones by style: ruby, emerald, sapphire, pink, pearl-white, turquoise,
// amethyst, coral, polki-white, green-and-red.
constexpr Color kStones[kStyles] = {hex(0xD61F45), hex(0x1F9E5A), hex(0x2456C8), hex(0xF05A9C),
                                    hex(0xF4F1EA), hex(0x19B9B0), hex(0x8A4FD0), hex(0xFF7A4D),
                                    hex(0xE9F2F7), hex(0xC8103E)};

// The remainder wraps large styles, so 12 gives the sapphire at index 2, but a negative style
// would index before the table. Callers must pass 0 or more.
Color stone(int style) {
    return kStones[style % kStyles];
}

void goldDisc(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    // With y up the highlight sits to the upper left. Its centre is about 0.42 r off the disc's,
    // so the far rim is about 1.42 r away and a gradient radius of 1.4 r just about spans the
    // disc.
    fillRadial(cr, x - r * 0.3, y + r * 0.3, r * 1.4, kGold.lighter(0.4), kDeepGold);
    setColor(cr, outlineFor(kDeepGold));
    // The floor of 1 keeps the rim visible on tiny discs: r 17 gives 2.72, while r 4.5 would give
    // only 0.72.
    cairo_set_line_width(cr, std::max(1.0, r * 0.16));
    cairo_stroke(cr);
}

// Both control points are lowered by sag, and a cubic takes three quarters of that at its middle,
// so a sag of 28 dips 21 units below the straight line and a sag of 0 draws it straight.
// noseRing() repeats this 0.75 to set pearls on the chain, so the two must change together.
void chain(cairo_t* cr, P a, P b, double sag, double width) {
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.3 - sag,
                   a.x + (b.x - a.x) * 0.7, a.y + (b.y - a.y) * 0.7 - sag, b.x, b.y);
    // The first pass is 1.5 wider than the second, which leaves a dark edge of 0.75 on either side
    // of the light gold. The curve is built again for the second pass, and both copies must stay
    // identical or the edge turns uneven.
    strokeWith(cr, kDeepGold, width + 1.5);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.3 - sag,
                   a.x + (b.x - a.x) * 0.7, a.y + (b.y - a.y) * 0.7 - sag, b.x, b.y);
    strokeWith(cr, kGold.lighter(0.2), width);
}

// A bell-shaped jhumka of height h hanging from its top at (x, y).
void jhumka(cairo_t* cr, double x, double y, double h, Color c) {
    // w is half the width of the mouth: a height of 62 gives a bell 62 wide at the bottom and 15.5
    // wide at the top.
    const double w = h * 0.5;
    cairo_move_to(cr, x - w * 0.25, y);
    cairo_curve_to(cr, x - w * 0.4, y - h * 0.4, x - w, y - h * 0.7, x - w, y - h);
    cairo_line_to(cr, x + w, y - h);
    cairo_curve_to(cr, x + w, y - h * 0.7, x + w * 0.4, y - h * 0.4, x + w * 0.25, y);
    cairo_close_path(cr);
    fillLinear(cr, x - w, 0, x + w, 0, kGold.lighter(0.35), kDeepGold);
    setColor(cr, outlineFor(kDeepGold));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, x - w * 0.7, y - h * 0.72);
    cairo_line_to(cr, x + w * 0.7, y - h * 0.72);
    strokeWith(cr, c, h * 0.08);
    // The five pearls run from -0.84 w to 0.84 w, just inside the mouth's corners, with centres 6%
    // of the height below the rim, so they seem to hang from it.
    for (int i = -2; i <= 2; ++i) pearl(cr, x + i * w * 0.42, y - h * 1.06, h * 0.08);
}

}  // namespace

// Item 1 arrives here as style 0. The drawing code asks for a colour only when an item is chosen;
// without one the model keeps the iris of its own Look.
Color irisColor(int style) {
    constexpr Color c[kStyles] = {hex(0x6B3B1F), hex(0x8C6A2F), hex(0x3E8E4E), hex(0x3F7CC9),
                                  hex(0x7C8A99), hex(0xC7892B), hex(0x7E55B8), hex(0x2B1A12),
                                  hex(0x1F9C95), hex(0xB8742E)};
    return c[style % kStyles];
}

// These are the chosen lipsticks only. The bare lips are a lightened version of the model's own
// lip colour and do not come from this table.
Color lipColor(int style) {
    constexpr Color c[kStyles] = {hex(0xE0405E), hex(0xC2185B), hex(0xFF6F61), hex(0x9E1B32),
                                  hex(0xF48FB1), hex(0xD84315), hex(0x8E2469), hex(0xE57373),
                                  hex(0xB03A48), hex(0xFF4081)};
    return c[style % kStyles];
}

// The colours are opaque here; the cheek drawing adds the transparency, so a paler blush can be
// had by changing either place.
Color blushColor(int style) {
    constexpr Color c[kStyles] = {hex(0xF48FB1), hex(0xFF8A65), hex(0xF06292), hex(0xFFAB91),
                                  hex(0xE57399), hex(0xFF7043), hex(0xCE6A9E), hex(0xFF9E80),
                                  hex(0xEC407A), hex(0xF8A5C2)};
    return c[style % kStyles];
}

// Opaque as well: the eye shadow's gradient thins the colour and lightens it towards its outer
// edge.
Color shadowColor(int style) {
    constexpr Color c[kStyles] = {hex(0xC06C84), hex(0xD4A017), hex(0x4CA8A0), hex(0x7B4FC9),
                                  hex(0xE8327F), hex(0x3E7CB1), hex(0x8D6E63), hex(0x66BB6A),
                                  hex(0xFF8F00), hex(0xAD1457)};
    return c[style % kStyles];
}

// The entries follow the field order of Lashes: flicks, length, wing, liner. Style 2, for example,
// has five flicks at 1.3 times the natural length, with a wing. The flick count is also a divisor
// when the lashes are spaced, so it should stay above 0.
Lashes lashes(int style) {
    constexpr Lashes l[kStyles] = {{3, 1.0, false, hex(0x2A1712)}, {4, 1.2, false, hex(0x2A1712)},
                                   {5, 1.3, true, hex(0x1B1B1B)},  {3, 1.1, true, hex(0x1F3C88)},
                                   {6, 1.4, false, hex(0x2A1712)}, {4, 1.2, true, hex(0x0E7C7B)},
                                   {5, 1.5, true, hex(0x5E2B97)},  {4, 1.0, true, hex(0xB8860B)},
                                   {6, 1.6, true, hex(0x1B1B1B)},  {5, 1.3, false, hex(0x8A1C3E)}};
    return l[style % kStyles];
}

// The shape repeats after five styles and the stone after ten, so styles 1 and 6 are both
// chandbalis, one with emerald and one with amethyst. The stud goes first, centred on the lobe,
// and the rest is built downwards from it.
void earring(cairo_t* cr, int style, P lobe) {
    const Color c = stone(style);
    const double x = lobe.x, y = lobe.y;
    goldDisc(cr, x, y, 9);
    switch (style % 5) {
        case 0:  // jhumka under a stud
            gem(cr, x, y - 18, 12, c);
            jhumka(cr, x, y - 28, 62, c);
            break;
        case 1: {  // chandbali: a crescent with beads
            cairo_new_path(cr);
            // The outer edge runs clockwise from 9 degrees through the bottom to 171. The inner
            // edge returns from 162 degrees, and since its end angle is smaller, cairo_arc adds a
            // full turn and also passes through the bottom. That leaves a crescent with its horns
            // up, 22 thick at its lowest point, from y - 84 to y - 62.
            cairo_arc_negative(cr, x, y - 46, 38, kPi * 0.05, kPi * 0.95);
            cairo_arc(cr, x, y - 40, 22, kPi * 0.9, kPi * 0.1);
            cairo_close_path(cr);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            gem(cr, x, y - 62, 10, c);
            for (int i = 0; i < 7; ++i) {
                // Seven angles from 198 to 342 degrees put the beads under the crescent, on a
                // radius of 44 against the outer edge's 38.
                const double a = kPi * (1.1 + i * 0.8 / 6);
                pearl(cr, x + std::cos(a) * 44, y - 46 + std::sin(a) * 44, 5);
            }
            break;
        }
        case 2:  // three stones in a drop
            gem(cr, x, y - 20, 11, c);
            gem(cr, x, y - 44, 14, c.lighter(0.1));
            pearl(cr, x, y - 66, 8);
            break;
        case 3: {  // a big hoop with a hanging gem
            // The hoop's top lies at y - 4, inside the stud of radius 9, so it looks threaded
            // through it. Its bottom at y - 72 is where the gem goes.
            circle(cr, x, y - 38, 34);
            strokeWith(cr, kDeepGold, 8);
            circle(cr, x, y - 38, 34);
            strokeWith(cr, kGold.lighter(0.25), 4.5);
            gem(cr, x, y - 72, 10, c);
            break;
        }
        default:  // a long tassel of pearls and a jewel
            gem(cr, x, y - 20, 13, c);
            // Three strands 9 apart, each with pearls from y - 38 down to y - 82 and a jewel at y
            // - 96.
            for (int k = -1; k <= 1; ++k) {
                for (int i = 0; i < 5; ++i) pearl(cr, x + k * 9, y - 38 - i * 11, 5);
                gem(cr, x + k * 9, y - 96, 5, c);
            }
            break;
    }
}

void noseRing(cairo_t* cr, int style, P nostril, P chainEnd) {
    const Color c = stone(style);
    // The radius cycles through 20, 25 and 30, so style 5 gets a hoop of 30. Every offset below is
    // scaled by it or measured from the hoop's centre.
    const double r = 20 + (style % 3) * 5;
    // The hoop passes through the nostril and hangs round the side of the mouth.
    const double cx = nostril.x + r * 0.3, cy = nostril.y - r * 0.75;
    cairo_new_path(cr);
    // The arc runs from 117 degrees round the bottom to 423, which is 63 degrees, and leaves a gap
    // of 54 degrees at the top. Clearing the path first keeps cairo from joining an earlier point
    // to the arc's start.
    cairo_arc(cr, cx, cy, r, kPi * 0.65, kPi * 2.35);
    strokeWith(cr, kDeepGold, 5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, kPi * 0.65, kPi * 2.35);
    strokeWith(cr, kGold.lighter(0.3), 2.6);
    if (style % 2 == 0) {
        for (int i = 0; i < 5; ++i) {
            // Angles from 216 to 324 degrees keep the five pearls on the lower part of the hoop,
            // the middle one at its lowest point.
            const double a = kPi * (1.2 + i * 0.15);
            pearl(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 3.4);
        }
    }
    gem(cr, cx + r * std::cos(kPi * 1.75), cy + r * std::sin(kPi * 1.75), 6 + style % 3, c);
    // The chain and its pearls depend on the style itself, not on a remainder: styles 3 to 5 have
    // a bare chain, and from 6 on it carries pearls too.
    if (style >= 3) chain(cr, {cx + r * 0.9, cy + r * 0.4}, chainEnd, 28, 2.2);
    if (style >= 6)
        for (int i = 1; i < 4; ++i) {
            // The pearls sit at a quarter, half and three quarters of the chain. The sine only
            // approximates the curve: at the middle both dip 21, at a quarter the pearl dips 14.8
            // and the chain 15.75. The start point, sag and end must match the chain() call above.
            const double t = i / 4.0;
            pearl(cr, cx + r * 0.9 + (chainEnd.x - cx - r * 0.9) * t,
                  cy + r * 0.4 + (chainEnd.y - cy - r * 0.4) * t - 28 * std::sin(kPi * t) * 0.75,
                  3.2);
        }
    // Drawn last so that the stud covers the hoop where it meets the nostril.
    goldDisc(cr, nostril.x, nostril.y, 4.5);
}

void bindi(cairo_t* cr, int style, P at) {
    const Color c = stone(style);
    const double x = at.x, y = at.y;
    // Unlike the other jewellery, this switch does not wrap the style: 9 and anything beyond it
    // draw the heart.
    switch (style) {
        case 0:
            circle(cr, x, y, 11);
            fillOutlined(cr, hex(0xD61F45), hex(0x8A1030), 1.5);
            break;
        case 1:  // teardrop
            // The tip points up: from y + 18 the right side swells down to y - 12, and the second
            // curve mirrors it back to the tip.
            cairo_move_to(cr, x, y + 18);
            cairo_curve_to(cr, x + 12, y, x + 10, y - 12, x, y - 12);
            cairo_curve_to(cr, x - 10, y - 12, x - 12, y, x, y + 18);
            fillOutlined(cr, hex(0x8A1C3E), hex(0x5C0F26), 1.5);
            circle(cr, x, y - 3, 3.5);
            setColor(cr, kGold);
            cairo_fill(cr);
            break;
        case 2:
            starPath(cr, x, y, 6, 14, 7);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 1.5);
            gem(cr, x, y, 4, c);
            break;
        case 3:  // a crescent over a dot
            cairo_new_path(cr);
            // Both arcs pass through their lowest points, at y - 9 and y - 2, so the crescent
            // opens upwards and is 7 thick in the middle.
            cairo_arc(cr, x, y + 4, 13, kPi * 1.1, kPi * 1.9);
            cairo_arc_negative(cr, x, y + 8, 10, kPi * 1.85, kPi * 1.15);
            cairo_close_path(cr);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 1.2);
            circle(cr, x, y - 7, 6);
            fillOutlined(cr, c, outlineFor(c), 1.2);
            break;
        case 4:  // pearls round a ruby
            for (int i = 0; i < 8; ++i)
                pearl(cr, x + std::cos(i * kPi / 4) * 11, y + std::sin(i * kPi / 4) * 11, 3.6);
            // The style's own stone is nearly white here and would be lost among the pearls, so
            // the centre has a red of its own.
            gem(cr, x, y, 6, hex(0xD61F45));
            break;
        case 5:  // a long line with a dot
            roundedRect(cr, x - 3.5, y - 6, 7, 30, 3.5);
            fillOutlined(cr, hex(0xD61F45), hex(0x8A1030), 1.2);
            circle(cr, x, y - 14, 5);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 1);
            break;
        case 6:  // a diamond
            cairo_move_to(cr, x, y + 16);
            cairo_line_to(cr, x + 10, y);
            cairo_line_to(cr, x, y - 16);
            cairo_line_to(cr, x - 10, y);
            cairo_close_path(cr);
            fillOutlined(cr, c, outlineFor(c), 1.5);
            circle(cr, x, y, 3);
            setColor(cr, palette::white.withAlpha(0.9));
            cairo_fill(cr);
            break;
        case 7:  // three dots
            for (int i = 0; i < 3; ++i) {
                // The dots shrink as they go down: radius 5 at y + 14, 4 at y + 2 and 3 at y - 10,
                // with the gold one in the middle.
                circle(cr, x, y + 14 - i * 12, 5 - i);
                fillOutlined(cr, i == 1 ? kGold : c, outlineFor(c), 1);
            }
            break;
        case 8:  // a flower of stones
            for (int i = 0; i < 6; ++i)
                gem(cr, x + std::cos(i * kPi / 3) * 9, y + std::sin(i * kPi / 3) * 9, 4.6, c);
            // As with the pearls above, the ring's stones are nearly white, so a literal red marks
            // the centre.
            gem(cr, x, y, 5, hex(0xD61F45));
            break;
        default:  // a heart
            cairo_move_to(cr, x, y - 12);
            cairo_curve_to(cr, x - 20, y + 2, x - 8, y + 18, x, y + 7);
            cairo_curve_to(cr, x + 8, y + 18, x + 20, y + 2, x, y - 12);
            fillOutlined(cr, hex(0xE8327F), hex(0x8A1C3E), 1.5);
            break;
    }
}

void tikka(cairo_t* cr, int style, P parting, P forehead) {
    const Color c = stone(style);
    // The pendant's top is fixed at 26 above the forehead point, and the chain ends there. A new
    // pendant shape should reach about that height, or a gap shows under the chain.
    const P top{forehead.x, forehead.y + 26};
    chain(cr, parting, top, 0, 3);
    // Odd styles get pearls at a quarter, half and three quarters of the chain. Since 1 is odd and
    // 6 even, two styles sharing a pendant also differ in their chain.
    if (style % 2 == 1)
        for (int i = 1; i < 4; ++i)
            pearl(cr, parting.x + (top.x - parting.x) * i / 4,
                  parting.y + (top.y - parting.y) * i / 4, 3.5);
    const double x = forehead.x, y = forehead.y;
    switch (style % 5) {
        case 0:  // a round jewel with a pearl drop
            // The disc's top is at y + 25, one short of the chain's end, so the two appear joined.
            goldDisc(cr, x, y + 8, 17);
            gem(cr, x, y + 8, 10, c);
            pearl(cr, x, y - 16, 6);
            break;
        case 1:  // a teardrop
            cairo_move_to(cr, x, y + 26);
            cairo_curve_to(cr, x + 22, y + 4, x + 16, y - 18, x, y - 18);
            cairo_curve_to(cr, x - 16, y - 18, x - 22, y + 4, x, y + 26);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            gem(cr, x, y - 2, 9, c);
            break;
        case 2:  // a crescent moon with stones
            cairo_new_path(cr);
            // Both arcs go round by the bottom, at y - 12 and y + 1, which makes a crescent with
            // horns up, 13 thick, that cradles the gem.
            cairo_arc(cr, x, y + 10, 22, kPi * 1.05, kPi * 1.95);
            cairo_arc_negative(cr, x, y + 16, 15, kPi * 1.9, kPi * 1.1);
            cairo_close_path(cr);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            gem(cr, x, y + 14, 7, c);
            for (int i = -1; i <= 1; ++i) pearl(cr, x + i * 12, y - 14 + std::abs(i) * 4, 4);
            break;
        case 3:  // a flower
            for (int i = 0; i < 8; ++i)
                gem(cr, x + std::cos(i * kPi / 4) * 12, y + 6 + std::sin(i * kPi / 4) * 12, 5, c);
            goldDisc(cr, x, y + 6, 8);
            break;
        default:  // a square kundan with a fringe
            // The square is drawn centred on the origin so that the turn spins it in place. Its
            // corner reaches about 18 from the centre, close to the chain's end. The restore must
            // come before the gem and the fringe, which use unrotated coordinates.
            cairo_save(cr);
            cairo_translate(cr, x, y + 8);
            cairo_rotate(cr, kPi / 4);
            roundedRect(cr, -13, -13, 26, 26, 4);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            cairo_restore(cr);
            gem(cr, x, y + 8, 8, c);
            for (int i = -2; i <= 2; ++i) pearl(cr, x + i * 7, y - 14, 3);
            break;
    }
}

void necklace(cairo_t* cr, int style, P neck, double halfW) {
    const Color c = stone(style);
    const double x = neck.x, y = neck.y;
    const double w = halfW + 20;
    // A parabola: both ends stay at y + 10 whatever the depth, and the middle falls by the full
    // depth, so a depth of 30 puts it at y - 20. Strands of different depths therefore meet at the
    // same two points.
    auto along = [&](double t, double depth) {
        // t in -1..1 across the neck; the string dips by `depth` in the middle.
        return P{x + t * w, y + 10 - depth * (1 - t * t)};
    };
    switch (style % 5) {
        case 0: {  // a choker of gems with a pendant
            for (int i = -6; i <= 6; ++i) {
                const P p = along(i / 6.0, 30);
                // For negative odd i the remainder is -1, which still counts as true, so the
                // colours alternate evenly on both sides, with gold at the ends and in the middle.
                gem(cr, p.x, p.y, 9, i % 2 ? c : kGold);
            }
            const P m = along(0, 30);
            goldDisc(cr, m.x, m.y - 18, 16);
            gem(cr, m.x, m.y - 18, 9, c);
            pearl(cr, m.x, m.y - 40, 7);
            break;
        }
        case 1: {  // a long rani haar of two strands
            for (double depth : {90.0, 130.0}) {
                for (int i = -12; i <= 12; ++i) {
                    const P p = along(i / 12.0, depth);
                    pearl(cr, p.x, p.y, 5);
                }
            }
            const P m = along(0, 130);
            // The disc is centred 22 below the longer strand and has a radius of 22, so its top
            // just touches the string.
            goldDisc(cr, m.x, m.y - 22, 22);
            gem(cr, m.x, m.y - 22, 12, c);
            break;
        }
        case 2: {  // a gold collar of coins
            cairo_new_path(cr);
            for (int i = -10; i <= 10; ++i) {
                const P p = along(i / 10.0, 40);
                // The coins shrink from 10 in the middle to 6.5 at the ends. For the half width of
                // 46 they stand only 6.6 apart, so each overlaps the one to its left.
                const double r = 10 - std::abs(i) * 0.35;
                goldDisc(cr, p.x, p.y - 6, r);
            }
            const P m = along(0, 40);
            gem(cr, m.x, m.y - 6, 7, c);
            break;
        }
        case 3: {  // a V of stones with a big drop
            for (int i = -8; i <= 8; ++i) {
                const double t = i / 8.0;
                // A straight slope in place of the parabola gives the V: the ends are at y + 10
                // and the point at y - 60, 6 above the tip of the drop.
                const P p{x + t * w, y + 10 - 70 * (1 - std::abs(t))};
                gem(cr, p.x, p.y, 7, c);
            }
            cairo_move_to(cr, x, y - 66);
            cairo_curve_to(cr, x + 24, y - 90, x + 16, y - 118, x, y - 120);
            cairo_curve_to(cr, x - 16, y - 118, x - 24, y - 90, x, y - 66);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            gem(cr, x, y - 98, 11, c);
            break;
        }
        default: {  // layered pearls with a gold centre piece
            for (double depth : {30.0, 55.0, 80.0})
                for (int i = -14; i <= 14; ++i) {
                    const P p = along(i / 14.0, depth);
                    pearl(cr, p.x, p.y, 4);
                }
            const P m = along(0, 80);
            // Turned by 45 degrees about its own centre, the square reaches some 25 units up and
            // down, enough to cover the middle of the lowest strand.
            cairo_save(cr);
            cairo_translate(cr, m.x, m.y - 12);
            cairo_rotate(cr, kPi / 4);
            roundedRect(cr, -18, -18, 36, 36, 6);
            fillOutlined(cr, kGold, outlineFor(kDeepGold), 2);
            cairo_restore(cr);
            gem(cr, m.x, m.y - 12, 10, c);
            break;
        }
    }
}

// This table must match the cases of hairAccessory(): 1, 5 and 8 decorate a braid, 2, 3, 6 and 9 a
// bun. Changing an entry on one side only would leave flowers hanging in the air.
Back hairBack(int style) {
    constexpr Back b[kStyles] = {Back::loose, Back::braid, Back::bun,   Back::bun,   Back::loose,
                                 Back::braid, Back::bun,   Back::loose, Back::braid, Back::bun};
    return b[style % kStyles];
}

namespace {

// The five petals, 72 degrees apart, are gathered in one path and then filled and outlined
// together. They reach 1.15 r from the centre, so a flower of r 13 is about 30 across.
void jasmine(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        ellipse(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6, r * 0.55, r * 0.55);
    }
    fillOutlined(cr, palette::white, hex(0xC9C2B0), 1);
    circle(cr, x, y, r * 0.3);
    setColor(cr, hex(0xF6E7A1));
    cairo_fill(cr);
}

void rose(cairo_t* cr, double x, double y, double r, Color c) {
    circle(cr, x, y, r);
    fillRadial(cr, x, y, r, c.lighter(0.2), c.darker(0.15));
    // Three arcs of 234 degrees, each a quarter turn on from the last, suggest curled petals. For
    // r 30 their radii are 22.5, 15.9 and 9.3. A new path each time keeps them from being joined
    // by lines.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * (0.75 - i * 0.22), kPi * (0.2 + i * 0.5), kPi * (1.5 + i * 0.5));
        strokeWith(cr, c.darker(0.35), std::max(1.0, r * 0.12));
    }
}

// The braid hangs over her left shoulder in five lumps above its end.
P braidLump(int i, P braidEnd) {
    // Index 0 is the highest lump, 170 above the end, and index 4 the lowest, 34 above it. With
    // the end at (152, 250) they fall at (170, 420) and (154, 284).
    return {braidEnd.x + 18 - i * 4, braidEnd.y + 170 - i * 34};
}

}  // namespace

// The caller passes all four points, and a case uses just the ones it needs. A case that uses the
// bun or the braid relies on the back hair having been drawn in that shape.
void hairAccessory(cairo_t* cr, int style, P crown, P bun, P braidEnd, P temple) {
    switch (style % kStyles) {
        case 0:  // a red rose over the right temple
            // The leaf goes first so the rose covers part of it.
            leafShape(cr, temple.x + 20, temple.y - 8, 34, -0.5);
            rose(cr, temple.x, temple.y, 30, hex(0xD61F45));
            break;
        case 1:  // jasmine along the braid
            for (int i = 0; i < 5; ++i) {
                const P b = braidLump(i, braidEnd);
                jasmine(cr, b.x + 20, b.y + 6, 13);
                jasmine(cr, b.x - 18, b.y - 10, 11);
            }
            break;
        case 2:  // a ring of jasmine round the bun
            for (int i = 0; i < 12; ++i) {
                const double a = i * 2 * kPi / 12;
                jasmine(cr, bun.x + std::cos(a) * 66, bun.y + std::sin(a) * 66, 13);
            }
            break;
        case 3:  // gold pins in the bun
            for (int i = 0; i < 5; ++i) {
                // Angles from 27 to 153 degrees fan the pins over the upper half of the bun. Each
                // runs from 62 to 86 out from the centre, and its gem at 88 hides the tip.
                const double a = kPi * (0.15 + i * 0.175);
                const P p{bun.x + std::cos(a) * 62, bun.y + std::sin(a) * 62};
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, p.x + std::cos(a) * 24, p.y + std::sin(a) * 24);
                strokeWith(cr, palette::deepGold, 4);
                gem(cr, p.x + std::cos(a) * 26, p.y + std::sin(a) * 26, 8, stone(i * 2));
            }
            break;
        case 4:  // a crown of marigolds
            for (int i = -4; i <= 4; ++i) {
                // Squaring t bends the row like the top of a head: the middle flower sits 30 below
                // the crown point, the outermost 100 below it and 170 to the side.
                const double t = i / 4.0;
                marigold(cr, crown.x + t * 170, crown.y - 30 - 70 * t * t, 18,
                         i % 2 ? palette::saffron : palette::marigold);
            }
            break;
        case 5:  // a paranda: red tassels at the braid's end
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, braidEnd.x, braidEnd.y);
                cairo_line_to(cr, braidEnd.x + k * 14, braidEnd.y - 60);
                strokeWith(cr, hex(0xC8103E), 7);
                circle(cr, braidEnd.x + k * 14, braidEnd.y - 64, 9);
                fillOutlined(cr, palette::gold, palette::deepGold, 2);
            }
            rose(cr, temple.x, temple.y, 20, hex(0xE8327F));
            break;
        case 6:  // pink roses round the bun
            for (int i = 0; i < 6; ++i) {
                const double a = kPi * (0.0 + i * 0.2);
                rose(cr, bun.x + std::cos(a) * 62, bun.y + std::sin(a) * 62, 20, hex(0xF06292));
            }
            break;
        case 7: {  // a jewelled band across the hair
            cairo_new_path(cr);
            // The circle's centre is 150 below the crown and its radius 175, so the band peaks 25
            // above the crown point. The same arc is stroked twice, 12 wide and then 7, leaving a
            // dark edge of 2.5.
            cairo_arc(cr, crown.x, crown.y - 150, 175, kPi * 0.18, kPi * 0.82);
            strokeWith(cr, palette::deepGold, 12);
            cairo_new_path(cr);
            cairo_arc(cr, crown.x, crown.y - 150, 175, kPi * 0.18, kPi * 0.82);
            strokeWith(cr, palette::gold, 7);
            for (int i = 0; i < 7; ++i) {
                // The gems start and end a little inside the band's ends, at about 40 and 140
                // degrees.
                const double a = kPi * (0.22 + i * 0.56 / 6);
                gem(cr, crown.x + std::cos(a) * 175, crown.y - 150 + std::sin(a) * 175, 8,
                    stone(i % 2 ? 0 : 1));
            }
            break;
        }
        case 8:  // marigolds down the braid
            for (int i = 0; i < 5; ++i) {
                const P b = braidLump(i, braidEnd);
                marigold(cr, b.x + 18, b.y, 14, i % 2 ? palette::saffron : palette::marigold);
            }
            break;
        default:  // a jewelled peacock pin
            for (int i = -2; i <= 2; ++i) {
                // Five feathers spread 0.3 radians apart about the vertical. The gold disc drawn
                // after the loop covers the point where their quills meet.
                const double a = kPi / 2 + i * 0.3;
                cairo_move_to(cr, bun.x + 40, bun.y + 40);
                cairo_line_to(cr, bun.x + 40 + std::cos(a) * 70, bun.y + 40 + std::sin(a) * 70);
                strokeWith(cr, palette::peacock, 4);
                gem(cr, bun.x + 40 + std::cos(a) * 74, bun.y + 40 + std::sin(a) * 74, 9,
                    palette::turquoise);
            }
            goldDisc(cr, bun.x + 40, bun.y + 40, 12);
            break;
    }
}

// Used for value 0, when no dress is chosen, so it is kept apart from the numbered table.
bride::Outfit plainOutfit() {
    return {hex(0xF8C8D8), hex(0xF4C542), hex(0xF48FB1), hex(0xFFF4DE), 0};
}

bride::Outfit outfit(int style) {
    // Values are matched to the fields of bride::Outfit by position. Swapping two colour fields
    // there would still compile but would recolour all the dresses.
    constexpr bride::Outfit o[kStyles] = {
        {hex(0xC8103E), palette::gold, hex(0xB0102F), hex(0xF4C542), 1},
        {hex(0xE8327F), palette::gold, hex(0xC2185B), hex(0xFFB412), 2},
        {hex(0x1F9E5A), palette::gold, hex(0x15804A), hex(0xE8327F), 0},
        {hex(0x7B4FC9), palette::gold, hex(0x5E35B1), hex(0xF48FB1), 3},
        {hex(0xFF7A1A), hex(0xC8103E), hex(0xE65100), hex(0xC8103E), 1},
        {hex(0x1579A6), palette::gold, hex(0x0D5F86), hex(0xF4C542), 2},
        {hex(0xB5177A), palette::gold, hex(0x8A1C5E), hex(0x19B9B0), 0},
        {hex(0xF4C542), hex(0xC8103E), hex(0xD8951C), hex(0xC8103E), 3},
        {hex(0x8A1C3E), palette::gold, hex(0x6A1230), hex(0xFF7A1A), 2},
        {hex(0xFFF4DE), palette::gold, hex(0xF4C542), hex(0xE8327F), 1},
    };
    return o[style % kStyles];
}

}  // namespace assetgen::bride_items
