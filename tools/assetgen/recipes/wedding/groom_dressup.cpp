// The groom dress-up: the groom drawn from the groom model standing, his ten
// sherwanis, ten necklaces and ten sehras cut to the pictures the scene places
// on him, their thumbnails, the three category badges and the room.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "scenes/wedding/groom_dressup_layout.h"
#include "tools/assetgen/figures/groom.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using namespace groom_dressup_layout;
using dressup::gem;
using dressup::pearl;
using dressup::strokeWith;
using groom::Model;

constexpr double kPi = std::numbers::pi;

// The groom of the dress-up: his closed eyes land on the blink picture's place.
constexpr double kScale = 0.93;
// The full-size body, head, blink and worn items are drawn from this one placement, so they fit
// each other. Changing the scale or the eyes' place moves them together, while the layout's
// centres only decide where each picture is cut.
Model dressupGroom() {
    return Model::withEyesAt({kBlink.x, kBlink.y}, kScale, groom::Pose::Standing);
}

// The trim colours the placket, collar, cuffs and hem, and the pattern too except for the sash,
// which has fixed colours. A motif outside 0 to 3 is drawn as the jacket.
struct Sherwani {
    Color coat, trim, churidar;
    int motif;  // 0 buttas, 1 paisleys, 2 a sash, 3 gold stripes, 4 jacket
};
// The index is the item's number less one, and the same index picks the button stones from
// kStones.
constexpr Sherwani kSherwanis[kItems] = {
    {hex(0xFFF4DE), palette::gold, hex(0xFFF8EC), 0},
    {hex(0x8A1C3E), palette::gold, hex(0xFFF4DE), 1},
    {hex(0x1F3C88), palette::gold, hex(0xFFF4DE), 2},
    {hex(0x1F9E5A), palette::gold, hex(0xFFF4DE), 0},
    {hex(0xFF9A3C), hex(0xC8103E), hex(0xFFF4DE), 4},
    {hex(0xF48FB1), palette::gold, hex(0xFFF4DE), 3},
    {hex(0x2B2B3A), palette::gold, hex(0xF3E7C9), 1},
    {hex(0x19B9B0), palette::gold, hex(0xFFF4DE), 2},
    {hex(0x7B4FC9), palette::gold, hex(0xFFF4DE), 0},
    {hex(0xF4C542), hex(0xC8103E), hex(0xFFF4DE), 3},
};

// One row serves three pictures: the sherwani's buttons, the necklace's stones and the jewel on
// the sehra. Changing a colour here changes all three items of that number.
constexpr Color kStones[kItems] = {hex(0xF4F1EA), hex(0x1F9E5A), hex(0xD61F45), hex(0x2456C8),
                                   hex(0xF4C542), hex(0x19B9B0), hex(0x8A4FD0), hex(0xFF7A4D),
                                   hex(0xF05A9C), hex(0x1F9E5A)};

void moveTo(cairo_t* cr, groom::Point p) {
    cairo_move_to(cr, p.x, p.y);
}
void lineTo(cairo_t* cr, groom::Point p) {
    cairo_line_to(cr, p.x, p.y);
}
void curveTo(cairo_t* cr, groom::Point a, groom::Point b, groom::Point c) {
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
}

// Fills and outlines the current path, then leaves it empty. The fill has to preserve the path for
// the stroke, and the stroke goes second so that its inner half covers the edge of the fill. The
// line width goes through m.len, so small thumbnail figures get thinner outlines.
void fillSoft(cairo_t* cr, const Model& m, Color c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    setColor(cr, groom::softOutline(c));
    cairo_set_line_width(cr, m.len(3.5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws a bent tube by stroking the same line twice: first 7 wider in the outline colour, then at
// the given width in the fill colour. A width of 62 is laid over 69, leaving a rim of 3.5 on each
// side with no seam at the joints. The round caps carry the ends half a width past the first and
// last points.
void limb(cairo_t* cr, const Model& m, std::initializer_list<groom::Point> points, double width,
          Color c) {
    for (int pass = 0; pass < 2; ++pass) {
        bool first = true;
        for (groom::Point p : points) {
            if (first)
                moveTo(cr, p);
            else
                lineTo(cr, p);
            first = false;
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pass == 0 ? groom::softOutline(c) : c);
        cairo_set_line_width(cr, m.len(pass == 0 ? width + 7 : width));
        cairo_stroke(cr);
    }
}

// A sherwani: churidar legs and pointed shoes, sleeves to the wrists, the
// long coat to the knees with its collar, buttons, border and pattern.
void drawSherwani(cairo_t* cr, const Model& m, int style) {
    // The style must be 0 to kItems - 1, as it indexes kSherwanis here and kStones below without a
    // check.
    const Sherwani& s = kSherwanis[style];
    // Each x is multiplied by side, so one set of numbers draws both legs. They come before the
    // coat, whose hem near -640 then hides the tops of the legs at -560.
    for (double side : {-1.0, 1.0}) {
        // Gathered churidar: the leg with rings of folds at the ankle.
        limb(cr, m, {m.at(side * 48, -560), m.at(side * 46, -772)}, 62, s.churidar);
        // Four folds, 13 apart, from -716 down to -755. Each is 56 wide, within the leg's 62, and
        // sags in the middle because its control points are 6 lower than its ends.
        for (int i = 0; i < 4; ++i) {
            moveTo(cr, m.at(side * 46 - 28, -716 - i * 13));
            curveTo(cr, m.at(side * 46 - 10, -722 - i * 13), m.at(side * 46 + 10, -722 - i * 13),
                    m.at(side * 46 + 28, -716 - i * 13));
            strokeWith(cr, groom::softOutline(s.churidar).withAlpha(0.6), m.len(2.5));
        }
        // Mojari shoes, their toes curling up and outwards.
        const double fx = side * 58;
        // The heel lies towards the other foot and the toe away from it. On the side with positive
        // x, fx is 58, the heel starts at 26 and the toe's tip ends at 110.
        moveTo(cr, m.at(fx - side * 32, -802));
        curveTo(cr, m.at(fx - side * 36, -780), m.at(fx - side * 10, -770),
                m.at(fx + side * 16, -774));
        curveTo(cr, m.at(fx + side * 34, -778), m.at(fx + side * 46, -770),
                m.at(fx + side * 52, -758));
        curveTo(cr, m.at(fx + side * 50, -782), m.at(fx + side * 40, -802),
                m.at(fx + side * 20, -804));
        cairo_close_path(cr);
        fillSoft(cr, m, palette::deepGold);
        moveTo(cr, m.at(fx - side * 20, -784));
        lineTo(cr, m.at(fx + side * 24, -784));
        strokeWith(cr, palette::rani, m.len(4));
    }
    // The coat.
    auto coat = [&](cairo_t* c) {
        // The outline runs from the neck down one side, along the hem and up the other, and closes
        // across the neck. It is a function because the fill and the clip both need it, and the
        // stroke between them uses the path up.
        moveTo(c, m.at(-30, -112));
        curveTo(c, m.at(-70, -126), m.at(-110, -140), m.at(-120, -170));
        curveTo(c, m.at(-128, -300), m.at(-120, -450), m.at(-134, -628));
        curveTo(c, m.at(-60, -644), m.at(60, -644), m.at(134, -628));
        curveTo(c, m.at(120, -450), m.at(128, -300), m.at(120, -170));
        curveTo(c, m.at(110, -140), m.at(70, -126), m.at(30, -112));
        cairo_close_path(c);
    };
    coat(cr);
    const groom::Point top = m.at(0, -112), bottom = m.at(0, -640);
    // The gradient's ends are model points, so the shading moves and scales with the figure.
    fillLinear(cr, 0, top.y, 0, bottom.y, s.coat.lighter(0.15), s.coat.darker(0.1));
    setColor(cr, groom::softOutline(s.coat));
    cairo_set_line_width(cr, m.len(3.5));
    cairo_stroke(cr);
    // The clip covers the pattern and the hem border, which may then run past the coat's edge. It
    // must be lifted before the collar, whose corners at -102 stand above the coat's neckline at
    // -112.
    cairo_save(cr);
    coat(cr);
    cairo_clip(cr);
    switch (s.motif) {
        case 0:
            // Five rows of five stars, 44 apart, with odd rows shifted by half a step. The
            // farthest star is at x = 2 * 44 + 22 = 110.
            for (int row = 0; row < 5; ++row)
                for (int col = -2; col <= 2; ++col) {
                    const groom::Point p = m.at(col * 44 + (row % 2) * 22, -220 - row * 82);
                    starPath(cr, p.x, p.y, 4, m.len(8), m.len(3.5));
                    setColor(cr, s.trim);
                    cairo_fill(cr);
                }
            break;
        case 1:
            // The column takes just -1 and 1, giving one paisley on each side of the placket. It
            // also sets the sign of the tilt, so the two lean opposite ways.
            for (int row = 0; row < 4; ++row)
                for (int col = -1; col <= 1; col += 2) {
                    const groom::Point p = m.at(col * 62, -230 - row * 100);
                    cairo_save(cr);
                    cairo_translate(cr, p.x, p.y);
                    // Turns y over around the paisley's own centre, so the shape and its angle
                    // work as they do in the tray, where y runs down.
                    cairo_scale(cr, 1, -1);
                    paisley(cr, 0, 0, m.len(20), col * 0.4, s.trim, s.coat.lighter(0.4));
                    cairo_restore(cr);
                }
            break;
        case 2: {  // a sash across the chest
            moveTo(cr, m.at(-120, -170));
            lineTo(cr, m.at(-80, -150));
            lineTo(cr, m.at(130, -470));
            lineTo(cr, m.at(100, -500));
            cairo_close_path(cr);
            setColor(cr, palette::rani);
            cairo_fill(cr);
            // The dots step by 44 across and 66 down, from (-70, -200) to (106, -464), which keeps
            // them between the two slanted edges of the sash.
            for (int i = 0; i < 5; ++i) {
                const groom::Point p = m.at(-70 + i * 44, -200 - i * 66);
                circle(cr, p.x, p.y, m.len(5));
                setColor(cr, palette::gold);
                cairo_fill(cr);
            }
            break;
        }
        case 3:
            // Seven stripes, 34 apart at the chest and 38 at the hem, so they spread as the coat
            // widens: the outer one goes from x = 102 to 114.
            for (int i = -3; i <= 3; ++i) {
                moveTo(cr, m.at(i * 34, -140));
                lineTo(cr, m.at(i * 38, -640));
                strokeWith(cr, s.trim.withAlpha(0.7), m.len(6));
            }
            break;
        default: {  // a short jacket over the coat
            moveTo(cr, m.at(-120, -170));
            curveTo(cr, m.at(-124, -260), m.at(-118, -330), m.at(-112, -380));
            lineTo(cr, m.at(-20, -380));
            lineTo(cr, m.at(-24, -130));
            cairo_close_path(cr);
            // The second front joins the first in one path, so a single fillSoft paints both. The
            // gap between them, 48 wide at the neck and 40 at the bottom, leaves the coat and its
            // buttons in view.
            moveTo(cr, m.at(120, -170));
            curveTo(cr, m.at(124, -260), m.at(118, -330), m.at(112, -380));
            lineTo(cr, m.at(20, -380));
            lineTo(cr, m.at(24, -130));
            cairo_close_path(cr);
            fillSoft(cr, m, s.trim);
            break;
        }
    }
    // The border along the hem.
    moveTo(cr, m.at(-140, -600));
    curveTo(cr, m.at(-60, -616), m.at(60, -616), m.at(140, -600));
    // The border reaches x = 140 and y = -660, beyond the coat's 134 and its hem, and the clip
    // trims it to the coat's exact edge.
    lineTo(cr, m.at(140, -660));
    lineTo(cr, m.at(-140, -660));
    cairo_close_path(cr);
    setColor(cr, s.trim);
    cairo_fill(cr);
    cairo_restore(cr);
    // The placket, its buttons and the standing collar.
    moveTo(cr, m.at(0, -120));
    lineTo(cr, m.at(0, -636));
    strokeWith(cr, s.trim, m.len(9));
    // Six buttons, 44 apart, from -150 to -370; below that the placket runs on plain.
    for (int i = 0; i < 6; ++i) {
        const groom::Point p = m.at(0, -150 - i * 44);
        gem(cr, p.x, p.y, m.len(6), kStones[style]);
    }
    moveTo(cr, m.at(-34, -102));
    curveTo(cr, m.at(-30, -126), m.at(30, -126), m.at(34, -102));
    lineTo(cr, m.at(36, -124));
    curveTo(cr, m.at(30, -142), m.at(-30, -142), m.at(-36, -124));
    cairo_close_path(cr);
    fillSoft(cr, m, s.trim);
    // The arms hang in front of the coat's skirt: a hand where the bare body
    // has it, then the sleeve and its gold cuff over the wrist.
    for (double side : {-1.0, 1.0}) {
        groom::drawHand(cr, m, side > 0);
        limb(cr, m, {m.at(side * 110, -200), m.at(side * 126, -300), m.at(side * 128, -426)}, 58,
             s.coat);
        // The cuff is a very short limb, and its round caps give it most of its shape. At 60 it is
        // slightly wider than the 58 of the sleeve and hides the sleeve's end.
        limb(cr, m, {m.at(side * 128, -414), m.at(side * 128, -430)}, 60, s.trim);
    }
}

// A necklace over the coat: strands of pearls or beads from the neck to
// the chest, with a pendant.
void drawMala(cairo_t* cr, const Model& m, int style) {
    // The style alone fixes the whole necklace: its stone, the strands by style % 3, the kind of
    // bead and the pendant by style % 4. Style 7, for example, has 1 + 1 = 2 strands, a gem at
    // every third bead and the pendant of the default case.
    const Color c = kStones[style];
    const int strands = 1 + style % 3;
    for (int k = 0; k < strands; ++k) {
        // Each further strand hangs 38 deeper and starts 10 wider on each side, so they nest
        // without crossing. The depths are 120, 158 and 196, with three more beads per strand to
        // cover the longer curve.
        const double depth = 120 + k * 38, half = 46 + k * 10;
        const int beads = 14 + k * 3;
        for (int i = 0; i <= beads; ++i) {
            const double t = -1 + 2.0 * i / beads;
            // A parabola: at t = -1 and 1 the strand is at the neck, y = -112, and at t = 0 it
            // hangs its full depth, -232 for the first strand.
            const groom::Point p = m.at(t * half, -112 - depth * (1 - t * t));
            // The order of the tests matters. From style 5 on, every third bead is a larger stone
            // before the even or odd rule is asked; the remaining beads are pearls for even styles
            // and alternate gold and stone for odd ones.
            if (style >= 5 && i % 3 == 0)
                gem(cr, p.x, p.y, m.len(6), c);
            else if (style % 2 == 0)
                pearl(cr, p.x, p.y, m.len(5));
            else
                gem(cr, p.x, p.y, m.len(5), i % 2 ? c : palette::gold);
        }
    }
    // The pendant's centre is 22 below the lowest point of the deepest strand: -254 for one
    // strand, -292 for two and -330 for three.
    const groom::Point pend = m.at(0, -112 - 120 - (strands - 1) * 38 - 22);
    switch (style % 4) {
        case 0:
            circle(cr, pend.x, pend.y, m.len(18));
            fillSoft(cr, m, palette::gold);
            gem(cr, pend.x, pend.y, m.len(10), c);
            break;
        case 1:
            // The pendant has already been placed in drawing space, so its corners are offset with
            // m.len rather than m.at. The lower point is longer, 22 against 16, which makes the
            // diamond a drop.
            moveTo(cr, {pend.x, pend.y + m.len(16)});
            lineTo(cr, {pend.x + m.len(16), pend.y});
            lineTo(cr, {pend.x, pend.y - m.len(22)});
            lineTo(cr, {pend.x - m.len(16), pend.y});
            cairo_close_path(cr);
            fillSoft(cr, m, palette::gold);
            gem(cr, pend.x, pend.y, m.len(8), c);
            break;
        case 2:
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3;
                gem(cr, pend.x + std::cos(a) * m.len(11), pend.y + std::sin(a) * m.len(11),
                    m.len(6), c);
            }
            // The gold disc goes on after the six stones and covers their inner edges, which reach
            // to 5 from the centre while the disc reaches 7.
            circle(cr, pend.x, pend.y, m.len(7));
            fillSoft(cr, m, palette::gold);
            break;
        default:
            gem(cr, pend.x, pend.y, m.len(14), c);
            pearl(cr, pend.x, pend.y - m.len(22), m.len(6));
            break;
    }
}

// Colours for the wound cloth, the brim band and the feather; the jewel's colour comes from
// kStones at the same index.
struct Safa {
    Color cloth, band, plume;
};
constexpr Safa kSafas[kItems] = {
    {hex(0xC8103E), palette::gold, hex(0xFFF4DE)}, {hex(0xFF9A3C), hex(0xC8103E), palette::white},
    {hex(0xF4C542), hex(0xC8103E), hex(0xE8327F)}, {hex(0xE8327F), palette::gold, palette::white},
    {hex(0xFFF4DE), palette::gold, hex(0xC8103E)}, {hex(0x1579A6), palette::gold, palette::white},
    {hex(0x8A1C3E), palette::gold, hex(0xF4C542)}, {hex(0x1F9E5A), palette::gold, palette::white},
    {hex(0xFF7A1A), hex(0xF4C542), hex(0x19B9B0)}, {hex(0x7B4FC9), palette::gold, palette::white},
};

// A safa wound over his hair, a jewelled kalgi in front and strings of
// flowers or pearls hanging at the sides, clear of his eyes.
void drawSehra(cairo_t* cr, const Model& m, int style) {
    // The layers go from back to front, and later ones hide the joins of earlier ones. The tail
    // comes first, so the turban covers its upper end.
    const Safa& s = kSafas[style];
    // The tail of cloth falling behind on the right.
    moveTo(cr, m.at(70, 120));
    curveTo(cr, m.at(130, 80), m.at(140, 0), m.at(128, -70));
    lineTo(cr, m.at(100, -64));
    curveTo(cr, m.at(110, 0), m.at(96, 70), m.at(50, 110));
    cairo_close_path(cr);
    fillSoft(cr, m, s.cloth.darker(0.08));
    auto turban = [&](cairo_t* c) {
        // The lower edge bows upwards, from 58 at the sides to about 71 in the middle, which lifts
        // the brim over the forehead. The fill and the clip for the folds both use this path.
        moveTo(c, m.at(-112, 58));
        curveTo(c, m.at(-130, 150), m.at(-70, 226), m.at(0, 230));
        curveTo(c, m.at(70, 226), m.at(130, 150), m.at(112, 58));
        curveTo(c, m.at(60, 76), m.at(-60, 76), m.at(-112, 58));
        cairo_close_path(c);
    };
    turban(cr);
    const groom::Point top = m.at(0, 230), bottom = m.at(0, 58);
    fillLinear(cr, 0, top.y, 0, bottom.y, s.cloth.lighter(0.15), s.cloth.darker(0.1));
    setColor(cr, groom::softOutline(s.cloth));
    cairo_set_line_width(cr, m.len(3.5));
    cairo_stroke(cr);
    // The folds of the wrap, crossing in front.
    cairo_save(cr);
    turban(cr);
    cairo_clip(cr);
    // The folds start 34 apart on the left, at 80 to 216, but end 22 apart on the right, at 150 to
    // 238, so they draw together as they rise. Their ends at x = -130 and 130 lie outside the
    // cloth and are cut by the clip.
    for (int i = 0; i < 5; ++i) {
        moveTo(cr, m.at(-130, 80 + i * 34));
        curveTo(cr, m.at(-40, 120 + i * 30), m.at(40, 100 + i * 26), m.at(130, 150 + i * 22));
        strokeWith(cr, groom::softOutline(s.cloth).withAlpha(0.5), m.len(4));
    }
    cairo_restore(cr);
    // The band along the brim.
    moveTo(cr, m.at(-112, 62));
    curveTo(cr, m.at(-60, 82), m.at(60, 82), m.at(112, 62));
    strokeWith(cr, s.band, m.len(12));
    // Nine dots follow the band's own bow, from 66 at the ends to 78 in the middle. They share one
    // path and are filled together after the loop.
    for (int i = -4; i <= 4; ++i) {
        const double t = i / 4.0;
        const groom::Point p = m.at(t * 104, 66 + 12 * (1 - t * t));
        circle(cr, p.x, p.y, m.len(3.5));
    }
    setColor(cr, palette::white.withAlpha(0.85));
    cairo_fill(cr);
    // The kalgi: a plume over a jewel.
    const groom::Point k = m.at(24, 150);
    // Three feather strokes fan out from the jewel's centre, the middle one 7 wide and the outer
    // two 5. They are drawn before the gold disc, which then covers their common root.
    for (int i = -1; i <= 1; ++i) {
        moveTo(cr, k);
        curveTo(cr, {k.x + m.len(i * 10), k.y + m.len(40)},
                {k.x + m.len(20 + i * 14), k.y + m.len(70)},
                {k.x + m.len(34 + i * 10), k.y + m.len(86)});
        strokeWith(cr, s.plume, m.len(7 - std::abs(i) * 2));
    }
    circle(cr, k.x, k.y, m.len(16));
    fillSoft(cr, m, palette::gold);
    gem(cr, k.x, k.y, m.len(10), kStones[style]);
    for (int i = 0; i < 3; ++i) pearl(cr, k.x, k.y - m.len(20 + i * 10), m.len(4));
    // Strings at the sides, over the ears.
    for (double side : {-1.0, 1.0})
        for (int j = 0; j < 3; ++j) {
            // Three columns on each side, at 100, 109 and 118 from the middle. Each has seven
            // beads, 16 apart, from 56 down to -40.
            const double x = side * (100 + j * 9);
            for (int i = 0; i < 7; ++i) {
                const groom::Point p = m.at(x, 56 - i * 16);
                // Even styles hang flowers, with a pink column between two white ones; odd styles
                // hang pearls in every column.
                if (style % 2 == 0) {
                    circle(cr, p.x, p.y, m.len(6));
                    fillSoft(cr, m, j == 1 ? palette::rani : palette::white);
                } else {
                    pearl(cr, p.x, p.y, m.len(5));
                }
            }
        }
}

// A picture centred on `centre` (design points) big enough to hold `box`.
struct Cut {
    // The centre is where the scene places the picture. The box is in the same design space and
    // need not be symmetrical about it.
    groom::Point centre;
    groom::Box box;
};

void add(Registry& registry, const std::string& name, Cut cut, std::function<void(cairo_t*)> draw) {
    // The larger distance from the centre to either side is used for both, so the centre stays in
    // the middle of the picture. With a centre at x = 100 and a box from 40 to 130, the half width
    // is 60 and the picture 120 wide, with empty space on the right. Rounding up keeps a fraction
    // of a pixel from being cut off.
    const double hw = std::max(cut.centre.x - cut.box.left, cut.box.right - cut.centre.x);
    const double hh = std::max(cut.centre.y - cut.box.bottom, cut.box.top - cut.centre.y);
    const int w = static_cast<int>(std::ceil(2 * hw)), h = static_cast<int>(std::ceil(2 * hh));
    // The cut, the size and the drawing function are captured by copy, since the painting happens
    // after this call has returned.
    addPicture(registry, name, w, h, [cut, w, h, draw](cairo_t* cr) {
        groom::intoPicture(cr, cut.centre, w, h);
        draw(cr);
    });
}

// Turns two opposite corners in model units into a design-space box. Sorting the coordinates lets
// the corners come in any order.
groom::Box boxOf(const Model& m, double x0, double y0, double x1, double y1) {
    const groom::Point a = m.at(x0, y0), b = m.at(x1, y1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Item thumbnails show the item alone on a small groom frame.
Model thumbGroom(double headY, double scale) {
    // The head's origin goes to (0, headY) in the card's space. A caller passes scale * d to bring
    // the point d below that origin to the card's centre.
    return Model{{0, headY}, scale, groom::Pose::Standing};
}

// One colour for each category, in the order sherwani, necklace, sehra. itemIcon and the worn
// pictures use the same order, so a reordering has to be made in each of them.
constexpr Color kAccent[kCategories] = {palette::peacock, palette::deepGold, palette::saffron};

// Draws item k in a space with y up and the origin in the middle, as both the thumbnail and the
// badge provide. Any category other than 0 or 1 gives a sehra.
void itemIcon(cairo_t* cr, int category, int k) {
    switch (category) {
        case 0:
            // Model height -456 lands on the centre, about halfway between the collar at -102 and
            // the shoes at -804. The head is raised by 0.155 * 456, about 71.
            drawSherwani(cr, thumbGroom(0.155 * 456, 0.155), k);
            break;
        case 1:
            // On a little coat front, so white pearls read on the white card.
            ellipse(cr, 0, 0, 46, 62);
            fillLinear(cr, 0, 62, 0, -62, hex(0xFFE2C4), hex(0xF6C9A0));
            // The gradient fill keeps the ellipse as the current path, so it is dropped before the
            // beads start theirs.
            cairo_new_path(cr);
            // Centres on -232, the lowest point of the first strand, so the neck part and the
            // pendant share the card.
            drawMala(cr, thumbGroom(0.5 * 232, 0.5), k);
            break;
        default:
            // The negative offset lowers the figure by about 31, which brings the height 86, near
            // the middle of the sehra and its strings, to the centre.
            drawSehra(cr, thumbGroom(-0.36 * 86, 0.36), k);
            break;
    }
}

}  // namespace

ASSETGEN_SCENE(addGroomDressup) {
    const Model m = dressupGroom();
    // The body picture is drawn without clothes because each sherwani is a separate picture laid
    // over it.
    groom::Look bare;
    bare.clothes = false;
    const groom::Box whole = m.bounds();
    // The box ends at the chin, as the head has its own picture. Both come from the same model, so
    // they meet when the scene puts each at its layout point.
    add(registry, "Dressup_body.png",
        {{kBody.x, kBody.y},
         {whole.left, whole.bottom, whole.right, m.anchor(groom::Feature::Chin).y}},
        [m, bare](cairo_t* cr) { groom::drawBody(cr, m, bare); });
    add(registry, "Boy_Face.png", {{kFace.x, kFace.y}, m.faceBounds()},
        [m](cairo_t* cr) { groom::drawHead(cr, m, groom::Look{}); });
    add(registry, "Boy_dressup_Eb.png", {{kBlink.x, kBlink.y}, m.closedEyesBounds()},
        [m](cairo_t* cr) { groom::drawClosedEyes(cr, m, groom::Look{}); });
    // File names count from 1 while the styles count from 0, so style 0 becomes item 1.
    for (int k = 0; k < kItems; ++k) {
        const std::string n = std::to_string(k + 1) + ".png";
        // The box is in model units and has to hold every style: the collar's corners at -102, the
        // shoes down to about -804 and the sleeves. A design that reaches farther needs a larger
        // box, or it may be cut off at the picture's edge.
        add(registry, kWornPrefix[0] + n,
            {{kWorn[0].x, kWorn[0].y}, boxOf(m, -180, -820, 180, -90)},
            [m, k](cairo_t* cr) { drawSherwani(cr, m, k); });
        // The lowest necklace is style 5: three strands put its pendant at -330 and the drop's
        // point at -352, within the -360 given here.
        add(registry, kWornPrefix[1] + n,
            {{kWorn[1].x, kWorn[1].y}, boxOf(m, -110, -360, 110, -90)},
            [m, k](cairo_t* cr) { drawMala(cr, m, k); });
        // The box is wider on the right, 160 against 150, for the tail of cloth. Its top at 250
        // clears the feather, whose strokes end at 236.
        add(registry, kWornPrefix[2] + n, {{kWorn[2].x, kWorn[2].y}, boxOf(m, -150, -70, 160, 250)},
            [m, k](cairo_t* cr) { drawSehra(cr, m, k); });
    }

    dressup::Room room;
    room.wallTop = hex(0xCDEFEA);
    room.wallBottom = hex(0xF2FBF5);
    room.accent = palette::peacock;
    room.floor = hex(0xE9C58E);
    room.lightX = 350;
    room.lightY = 520;
    room.lightR = 420;
    room.floorY = 130;
    addPicture(registry, "Boy_Bg.png", 768, 1024, dressup::room(room));

    for (int c = 0; c < kCategories; ++c) {
        // The sherwani badge shows the second item, a dark coat, where the first is cream and
        // would stand out less on the light disc. The other two badges show their first item.
        addPicture(
            registry, "main_thmb_" + std::to_string(c + 1) + ".png", 140, 140,
            dressup::badge(124, kAccent[c], [c](cairo_t* cr) { itemIcon(cr, c, c == 0 ? 1 : 0); }));
        // The thumbnails reuse the drawing code of the worn items at a small scale, so a changed
        // design shows up in both. The category and item are captured by value because the loop
        // has moved on by the time they are painted.
        for (int k = 0; k < kItems; ++k)
            addPicture(registry, std::string(kThumbPrefix[c]) + std::to_string(k + 1) + ".png",
                       kThumbW, kThumbH,
                       dressup::thumbnail(kThumbW, kThumbH, kAccent[c],
                                          [c, k](cairo_t* cr) { itemIcon(cr, c, k); }));
    }
}

}  // namespace assetgen
