// The bride's standing figure: skin below the head and the lehenga over it.
#include "tools/assetgen/figures/bride_standing.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/style.h"

namespace assetgen::bride {

using namespace standing;

namespace {

constexpr double kPi = std::numbers::pi;
// The same middle line as the head's in bride.cpp; both must agree for the head to sit on this
// neck.
constexpr double kMidX = 379;

// Uses the same mix as outline in bride.cpp, so that head and body carry matching lines. Adjust
// both together.
Color line(Color fill) {
    return mix(fill.darker(0.32), palette::ink, 0.18);
}

void arm(cairo_t* cr, double side, Color skin) {
    const double sx = kMidX + side * (kShoulderHalfW - 4), sy = kShoulderY - 20;
    const Point hand = side < 0 ? kLeftHand : kRightHand;
    const double ex = kMidX + side * 200, ey = 20;
    // Strokes one curve twice: first 62 wide in the outline colour, then 54 wide in skin, which
    // leaves a border of (62 - 54) / 2 = 4 on each side, the same as the outlines elsewhere on the
    // skin.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + side * 40, sy - 60, ex, ey + 80, ex, ey);
        // The arm stops 24 above the centre of the hand, so its round end disappears under the
        // hand's circle of radius 34.
        cairo_curve_to(cr, ex, ey - 80, hand.x + side * 6, hand.y + 90, hand.x, hand.y + 24);
        setColor(cr, pass == 0 ? line(skin) : skin);
        cairo_set_line_width(cr, pass == 0 ? 62 : 54);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // A small round hand with bangles above it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, hand.x, hand.y, 34, 0, 2 * kPi);
    fillOutlined(cr, skin, line(skin), 4);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, hand.x + side * 2, hand.y + 52 + i * 14);
        cairo_scale(cr, 32, 9);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restoring before the outline is drawn keeps that line evenly 3 wide; under the 32 by 9
        // scale it would be hugely distorted. A half width of 32 just spans the arm with its
        // border, which is 31 to each side.
        cairo_restore(cr);
        fillOutlined(cr, i == 1 ? palette::rani : palette::gold, palette::deepGold, 3);
    }
}

void skirtPath(cairo_t* cr) {
    cairo_move_to(cr, kMidX - kWaistHalfW, kWaistY);
    cairo_curve_to(cr, kMidX - 180, -300, kMidX - 420, -900, kMidX - kHemHalfW, kHemY + 30);
    // The hem sags in the middle: its ends are at kHemY + 30, and its lowest point is kHemY + 30 /
    // 4 - 40 * 3 / 4 = kHemY - 22.5.
    cairo_curve_to(cr, kMidX - 260, kHemY - 40, kMidX + 260, kHemY - 40, kMidX + kHemHalfW,
                   kHemY + 30);
    cairo_curve_to(cr, kMidX + 420, -900, kMidX + 180, -300, kMidX + kWaistHalfW, kWaistY);
    cairo_close_path(cr);
}

}  // namespace

Box standingBounds() {
    // Covers the body without the head: the neck ends at 420, just under the top of 430. The 60
    // units below kHemY leave room for the sagging hem and its outline.
    return {kMidX - kHemHalfW - 20, kHemY - 60, kMidX + kHemHalfW + 20, 430};
}

void drawStandingSkin(cairo_t* cr, const Look& look) {
    const Color skin = look.skin;
    // Arms go first so that the torso covers the round ends at the shoulders.
    for (double side : {-1.0, 1.0}) arm(cr, side, skin);
    // Neck, shoulders and the bare waist above the skirt.
    cairo_move_to(cr, kMidX - 42, 420);
    cairo_line_to(cr, kMidX - 46, kShoulderY + 20);
    cairo_curve_to(cr, kMidX - 90, kShoulderY + 10, kMidX - kShoulderHalfW, kShoulderY,
                   kMidX - kShoulderHalfW - 6, kShoulderY - 40);
    cairo_curve_to(cr, kMidX - 150, 160, kMidX - 110, 90, kMidX - kWaistHalfW, kWaistY - 20);
    // This lower edge lies at kWaistY - 20, inside the waistband's span from kWaistY + 8 to
    // kWaistY - 26, so drawOutfit hides it.
    cairo_line_to(cr, kMidX + kWaistHalfW, kWaistY - 20);
    cairo_curve_to(cr, kMidX + 110, 90, kMidX + 150, 160, kMidX + kShoulderHalfW + 6,
                   kShoulderY - 40);
    cairo_curve_to(cr, kMidX + kShoulderHalfW, kShoulderY, kMidX + 90, kShoulderY + 10, kMidX + 46,
                   kShoulderY + 20);
    cairo_line_to(cr, kMidX + 42, 420);
    cairo_close_path(cr);
    fillOutlined(cr, skin, line(skin), 4);
    // The chin's shadow on the neck.
    cairo_save(cr);
    cairo_translate(cr, kMidX, 350);
    cairo_scale(cr, 42, 13);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, skin.darker(0.16).withAlpha(0.6));
    cairo_fill(cr);
}

// Goes over drawStandingSkin and builds from the bottom up: skirt, decorations, waistband, blouse
// and finally the sheer dupatta, which needs all the rest beneath it to show through. Each later
// piece hides the raw edge of the one before.
void drawOutfit(cairo_t* cr, const Outfit& o) {
    // The skirt, with its border at the hem and a row of motifs.
    skirtPath(cr);
    fillLinear(cr, kMidX - kHemHalfW, 0, kMidX + kHemHalfW, 0, o.skirt.darker(0.1),
               o.skirt.lighter(0.12));
    setColor(cr, line(o.skirt));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    skirtPath(cr);
    // The pleats, border and motifs are drawn past the skirt's outline and trimmed by this clip.
    // It must be lifted again before the waistband, which is wider than the skirt's top.
    cairo_clip(cr);
    // Soft pleats.
    for (int i = -5; i <= 5; ++i) {
        cairo_move_to(cr, kMidX + i * 14, kWaistY - 10);
        // Eleven folds fan out from a spacing of 14 at the waist to 96 at the hem; the outermost
        // goes from 70 to 480 units off the middle.
        cairo_curve_to(cr, kMidX + i * 30, -400, kMidX + i * 70, -900, kMidX + i * 96, kHemY - 40);
        setColor(cr, o.skirt.darker(0.18).withAlpha(0.45));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The broad border along the hem.
    cairo_move_to(cr, kMidX - 700, kHemY + 150);
    cairo_curve_to(cr, kMidX - 260, kHemY + 60, kMidX + 260, kHemY + 60, kMidX + 700, kHemY + 150);
    cairo_line_to(cr, kMidX + 700, kHemY - 200);
    cairo_line_to(cr, kMidX - 700, kHemY - 200);
    cairo_close_path(cr);
    fillLinear(cr, 0, kHemY + 150, 0, kHemY - 60, o.border.lighter(0.2), o.border.darker(0.1));
    // Without this the border would still be in the path and the first dot's fill would paint over
    // it in the dot colour, because cairo_new_sub_path does not clear anything.
    cairo_new_path(cr);
    for (int i = -9; i <= 9; ++i) {
        const double x = kMidX + i * 56, y = kHemY + 50 - std::abs(i) * 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 13, 0, 2 * kPi);
        setColor(cr, o.skirt.lighter(0.3));
        cairo_fill(cr);
    }
    for (int row = 0; row < 4; ++row) {
        const double y = -200 - row * 270;
        // Widens each row with the skirt, from 150 at y = 0 to kHemHalfW at kHemY. Rows sit at
        // -200, -470, -740 and -1010; dividing by 4.5 puts the outer motifs at 4 / 4.5 of that
        // half width, and odd rows shift by 20 to stagger the pattern.
        const double half = 150 + (kHemHalfW - 150) * (y / kHemY);
        for (int i = -4; i <= 4; ++i) {
            const double x = kMidX + i * half / 4.5 + (row % 2) * 20;
            switch (o.motif) {
                case 0:
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, 9, 0, 2 * kPi);
                    setColor(cr, o.border);
                    cairo_fill(cr);
                    break;
                case 1:
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    // Model space has y up, so this turns the motif back to y down around its own
                    // centre.
                    cairo_scale(cr, 1, -1);
                    paisley(cr, 0, 0, 22, 0.4, o.border, o.border.lighter(0.4));
                    cairo_restore(cr);
                    break;
                case 2:
                    marigold(cr, x, y, 16, o.border);
                    break;
                // Motif 3 is drawn once below as full-length stripes instead of per position;
                // other values leave the skirt without a motif.
                default:
                    break;
            }
        }
    }
    if (o.motif == 3)
        for (int i = -6; i <= 6; ++i) {
            cairo_move_to(cr, kMidX + i * 12, kWaistY);
            cairo_line_to(cr, kMidX + i * 84, kHemY);
            setColor(cr, o.border.withAlpha(0.8));
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
    // Ends the clip to the skirt.
    cairo_restore(cr);
    // A gold waistband.
    cairo_move_to(cr, kMidX - kWaistHalfW - 6, kWaistY + 8);
    cairo_line_to(cr, kMidX + kWaistHalfW + 6, kWaistY + 8);
    cairo_line_to(cr, kMidX + kWaistHalfW + 12, kWaistY - 26);
    cairo_line_to(cr, kMidX - kWaistHalfW - 12, kWaistY - 26);
    cairo_close_path(cr);
    fillOutlined(cr, palette::gold, palette::deepGold, 3);

    // The blouse with short sleeves and a scooped neck.
    auto blouse = [](cairo_t* c) {
        cairo_move_to(c, kMidX - 60, kShoulderY + 16);
        cairo_curve_to(c, kMidX - 100, kShoulderY + 8, kMidX - kShoulderHalfW, kShoulderY,
                       kMidX - kShoulderHalfW - 10, kShoulderY - 40);
        cairo_line_to(c, kMidX - 214, 150);
        cairo_line_to(c, kMidX - 160, 130);
        cairo_curve_to(c, kMidX - 150, 110, kMidX - 130, 90, kMidX - 120, 84);
        cairo_curve_to(c, kMidX - 60, 70, kMidX + 60, 70, kMidX + 120, 84);
        cairo_curve_to(c, kMidX + 130, 90, kMidX + 150, 110, kMidX + 160, 130);
        cairo_line_to(c, kMidX + 214, 150);
        cairo_line_to(c, kMidX + kShoulderHalfW + 10, kShoulderY - 40);
        cairo_curve_to(c, kMidX + kShoulderHalfW, kShoulderY, kMidX + 100, kShoulderY + 8,
                       kMidX + 60, kShoulderY + 16);
        // The neckline is traced again below for its gold trim, as are the sleeve ends, so their
        // points must be kept the same in both places.
        cairo_curve_to(c, kMidX + 50, 200, kMidX - 50, 200, kMidX - 60, kShoulderY + 16);
        cairo_close_path(c);
    };
    blouse(cr);
    fillLinear(cr, 0, kShoulderY, 0, 70, o.blouse.lighter(0.1), o.blouse.darker(0.1));
    setColor(cr, line(o.blouse));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, kMidX - 60, kShoulderY + 16);
    cairo_curve_to(cr, kMidX - 50, 200, kMidX + 50, 200, kMidX + 60, kShoulderY + 16);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, kMidX + side * 214, 150);
        cairo_line_to(cr, kMidX + side * 160, 130);
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    // The dupatta: from the right shoulder across the skirt to the left hip
    // and hanging down the left side, sheer so the skirt shows through.
    auto dupatta = [](cairo_t* c) {
        cairo_move_to(c, kMidX + 120, kShoulderY - 10);
        cairo_curve_to(c, kMidX + 60, 100, kMidX - 60, -160, kMidX - 250, -300);
        cairo_curve_to(c, kMidX - 300, -600, kMidX - 330, -900, kMidX - 350, -1100);
        cairo_line_to(c, kMidX - 250, -1120);
        cairo_curve_to(c, kMidX - 240, -900, kMidX - 200, -600, kMidX - 150, -380);
        cairo_curve_to(c, kMidX + 40, -250, kMidX + 150, 80, kMidX + 170, kShoulderY - 30);
        cairo_close_path(c);
    };
    dupatta(cr);
    setColor(cr, o.dupatta.withAlpha(0.72));
    // Keeps the path so the same shape can be outlined; the outline itself is opaque.
    cairo_fill_preserve(cr);
    setColor(cr, line(o.dupatta));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, kMidX - 350, -1100);
    cairo_line_to(cr, kMidX - 250, -1120);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // The tassels follow the slanted end of the cloth, which drops 20 over a width of 100:
        // each step of 19 across goes 4 down, from -1106 to -1126.
        const double x = kMidX - 345 + i * 19, y = -1106 - i * 4;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 36);
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen::bride
