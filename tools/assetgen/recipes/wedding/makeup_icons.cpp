// Thumbnail pictures of the makeup and dress-up items and categories.
#include "tools/assetgen/recipes/wedding/makeup_icons.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/recipes/wedding/bride_items.h"
#include "tools/assetgen/recipes/wedding/bride_parts.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/style.h"

namespace assetgen::makeup_icons {

using dressup::gem;
using dressup::strokeWith;
namespace items = bride_items;

namespace {

// Paints the small makeup pictures with Cairo, around the origin with y up. categoryIcon and
// itemIcon switch on the same category numbers, then either build simple shapes themselves or hand
// over to eye, lipsIcon, hairHead or the bride_items drawers. Item colours and shapes come from
// bride_items and the head from bride_parts, so a thumbnail follows the item it stands for. The
// only state shared between the functions is the Cairo context, so each scale, move or clip sits
// between a save and a restore.
constexpr double kPi = std::numbers::pi;
constexpr Color kSkin = hex(0xF2BE94);
constexpr Color kHair = hex(0x3B2221);

// Adds the eye outline to the current path without painting it, so eye can use it both to fill and
// to clip. Both control points of a lid share one height, so the curve reaches three quarters of
// it: the upper lid peaks at 0.315w and the lower one at about 0.25w below y.
void almond(cairo_t* cr, double x, double y, double w) {
    const double h = w * 0.42;
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.25, y + h, x + w * 0.25, y + h, x + w / 2, y);
    cairo_curve_to(cr, x + w * 0.25, y - h * 0.8, x - w * 0.25, y - h * 0.8, x - w / 2, y);
    cairo_close_path(cr);
}

}  // namespace

// Builds the eye from back to front: shadow, white, iris, pupil, glint, then liner and lashes.
// Every size is a fraction of w, so the eye scales as a whole. lashStyle decides the liner's
// colour, the wing and the flicks; shadow is read only when withShadow is set, so other callers
// can pass any colour.
void eye(cairo_t* cr, double x, double y, double w, Color iris, int lashStyle, Color shadow,
         bool withShadow) {
    const items::Lashes l = items::lashes(lashStyle);
    if (withShadow) {
        cairo_move_to(cr, x - w * 0.6, y + w * 0.05);
        cairo_curve_to(cr, x - w * 0.4, y + w * 0.62, x + w * 0.4, y + w * 0.62, x + w * 0.62,
                       y + w * 0.08);
        // The band's lower edge peaks near 0.24w, under the lid's 0.315w, so the white painted
        // next hides it and no skin gap shows between shadow and eye.
        cairo_curve_to(cr, x + w * 0.3, y + w * 0.3, x - w * 0.3, y + w * 0.3, x - w * 0.6,
                       y + w * 0.05);
        fillRadial(cr, x, y + w * 0.25, w * 0.7, shadow.lighter(0.2).withAlpha(0.95),
                   shadow.withAlpha(0.5));
        // almond only adds to the path, so a shadow outline still in it would be filled white
        // along with the eye.
        cairo_new_path(cr);
    }
    almond(cr, x, y, w);
    fillOutlined(cr, palette::white, hex(0x9A7A6A), 2);
    cairo_save(cr);
    almond(cr, x, y, w);
    // Keeps the iris inside the lids. At this size it fits whole, from 0.20w below y to 0.24w
    // above; a larger one would be trimmed.
    cairo_clip(cr);
    circle(cr, x, y + w * 0.02, w * 0.22);
    fillRadial(cr, x, y + w * 0.1, w * 0.26, iris.lighter(0.4), iris.darker(0.25));
    circle(cr, x, y + w * 0.02, w * 0.1);
    setColor(cr, hex(0x22110C));
    cairo_fill(cr);
    circle(cr, x + w * 0.08, y + w * 0.1, w * 0.05);
    setColor(cr, palette::white);
    cairo_fill(cr);
    // The clip has to go before the liner, since the wing and the lashes reach beyond the almond.
    cairo_restore(cr);
    // Upper lid line and lashes flicking out of the outer (right) corner.
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.25, y + w * 0.42, x + w * 0.25, y + w * 0.42, x + w / 2, y);
    // Extends the open liner path past the corner, so lid and wing are stroked as one line.
    if (l.wing) cairo_line_to(cr, x + w * 0.66, y + w * 0.16);
    strokeWith(cr, l.liner, w * 0.06);
    for (int i = 0; i < l.flicks; ++i) {
        // Spreads the lashes from 35% to 97% of the width, towards the outer corner. Five flicks
        // give t = 0.35, 0.505, 0.66, 0.815 and 0.97; a single one stays at 0.35, where max avoids
        // dividing by zero.
        const double t = 0.35 + 0.62 * i / std::max(1, l.flicks - 1);
        // The sine times 0.42 * 0.75 peaks at 0.315w like the lid curve, so the lash roots stay
        // close to the liner.
        const double px = x - w / 2 + w * t, py = y + w * 0.42 * std::sin(kPi * t) * 0.75;
        const double len = w * 0.16 * l.length;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + len * 0.2, py + len * 0.7, px + len * 0.6, py + len, px + len * 0.9,
                       py + len * 0.85);
        strokeWith(cr, l.liner, w * 0.035);
    }
}

void lipsIcon(cairo_t* cr, double x, double y, double w, Color c) {
    const double h = w * 0.5;
    cairo_move_to(cr, x - w / 2, y);
    // Two curves meet in a dip at 0.38h and rise higher on either side of it, which gives the
    // upper lip its bow. The lower lip is one curve, about 0.53h deep.
    cairo_curve_to(cr, x - w * 0.3, y + h * 0.5, x - w * 0.15, y + h * 0.62, x, y + h * 0.38);
    cairo_curve_to(cr, x + w * 0.15, y + h * 0.62, x + w * 0.3, y + h * 0.5, x + w / 2, y);
    cairo_curve_to(cr, x + w * 0.3, y - h * 0.7, x - w * 0.3, y - h * 0.7, x - w / 2, y);
    cairo_close_path(cr);
    fillOutlined(cr, c, outlineFor(c), 3);
    // The line between the lips starts 3 points in from each corner, a fixed inset that does not
    // grow with w.
    cairo_move_to(cr, x - w / 2 + 3, y);
    cairo_curve_to(cr, x - w * 0.2, y - h * 0.15, x + w * 0.2, y - h * 0.15, x + w / 2 - 3, y);
    strokeWith(cr, outlineFor(c), 2.5);
    ellipse(cr, x + w * 0.12, y - h * 0.32, w * 0.12, h * 0.08);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_fill(cr);
}

void hairHead(cairo_t* cr, double x, double y, double w, int style) {
    // The bride model's own head, shoulders cut by the card.
    cairo_save(cr);
    const double s = w / 560.0;
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Cairo applies these transforms to the drawing last to first: the point 70 model units above
    // the head's centre moves to the origin, is scaled, then lands on (x, y). With w = 104 the
    // scale is about 0.186, so the head's centre sits 13 points below y.
    cairo_translate(cr, -items::kHeadCentre.x, -items::kHeadCentre.y - 70);
    // drawHead counts the plain head as 0, so item styles shift up by one: -1 gives 0, 0 gives 1,
    // 9 gives 10.
    bride_parts::drawHead(cr, style < 0 ? 0 : style + 1);
    cairo_restore(cr);
}

// Works in fixed units around the origin, and scale sizes everything, line widths included. The
// order matters: the border covers the hem's outline, and the dupatta comes last to lie over
// blouse and skirt.
void outfitIcon(cairo_t* cr, int style, double scale) {
    const bride::Outfit o = items::outfit(style);
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    // Hanger.
    cairo_move_to(cr, 0, 62);
    cairo_curve_to(cr, 0, 74, 12, 74, 12, 66);
    strokeWith(cr, palette::deepGold, 3);
    // Blouse.
    cairo_move_to(cr, -26, 52);
    cairo_line_to(cr, 26, 52);
    cairo_line_to(cr, 36, 30);
    cairo_line_to(cr, 22, 24);
    cairo_line_to(cr, 18, 12);
    cairo_line_to(cr, -18, 12);
    cairo_line_to(cr, -22, 24);
    cairo_line_to(cr, -36, 30);
    cairo_close_path(cr);
    fillOutlined(cr, o.blouse, outlineFor(o.blouse), 2);
    // Skirt.
    cairo_move_to(cr, -20, 12);
    cairo_line_to(cr, 20, 12);
    cairo_curve_to(cr, 34, -10, 50, -40, 56, -62);
    cairo_curve_to(cr, 20, -70, -20, -70, -56, -62);
    cairo_curve_to(cr, -50, -40, -34, -10, -20, 12);
    cairo_close_path(cr);
    // The gradient fill leaves the skirt's path in place, and the stroke below uses it for the
    // outline.
    fillLinear(cr, 0, 12, 0, -66, o.skirt.lighter(0.15), o.skirt.darker(0.1));
    setColor(cr, outlineFor(o.skirt));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, -56, -60);
    cairo_curve_to(cr, -20, -68, 20, -68, 56, -60);
    strokeWith(cr, o.border, 6);
    for (int i = -2; i <= 2; ++i) {
        // Five places 18 units apart, from -36 to 36, each step outwards 2 units lower to follow
        // the skirt's flare.
        const double px = i * 18, py = -30 - std::abs(i) * 2;
        switch (o.motif) {
            case 0:
                circle(cr, px, py, 3);
                setColor(cr, o.border);
                cairo_fill(cr);
                break;
            case 1:
                paisley(cr, px, py, 6, 0.3, o.border, o.border.lighter(0.4));
                break;
            case 2:
                marigold(cr, px, py, 5, o.border);
                break;
            default:
                // Any other motif becomes stripes that ignore py and fan out from the waist: for i
                // = 1 the line runs from x = 14.4 at the top to 39.6 at the hem.
                cairo_move_to(cr, px * 0.8, 8);
                cairo_line_to(cr, px * 2.2, -58);
                strokeWith(cr, o.border, 2.5);
                break;
        }
    }
    // Dupatta over one side.
    cairo_move_to(cr, 26, 52);
    cairo_curve_to(cr, 50, 30, 60, 0, 62, -40);
    cairo_line_to(cr, 50, -44);
    cairo_curve_to(cr, 48, -10, 40, 20, 20, 40);
    cairo_close_path(cr);
    // Slightly see-through, so the dress still shows under the cloth.
    fillOutlined(cr, o.dupatta.withAlpha(0.85), outlineFor(o.dupatta), 2);
    cairo_restore(cr);
}

// Shows one typical item or tool per category, with fixed item numbers. The case numbers must keep
// the order of the tables in makeup_panels.cpp; 9 and anything out of range draw the necklace.
void categoryIcon(cairo_t* cr, int category) {
    switch (category) {
        case 0:
            hairHead(cr, 0, -2, 88, 1);
            break;
        case 1:
            ellipse(cr, 0, 0, 40, 34);
            fillOutlined(cr, kSkin, kSkin.darker(0.3), 2);
            cairo_save(cr);
            cairo_scale(cr, 1.8, 1.8);
            items::bindi(cr, 1, {0, 0});
            cairo_restore(cr);
            break;
        case 2:
            eye(cr, 0, 0, 90, items::irisColor(2), 0, palette::white, false);
            break;
        case 3:
            eye(cr, 0, -6, 86, items::irisColor(0), 8, palette::white, false);
            break;
        case 4:
            circle(cr, -8, -8, 34);
            fillOutlined(cr, hex(0xF7E3C8), palette::deepGold, 3);
            circle(cr, -8, -8, 25);
            fillRadial(cr, -8, -8, 25, items::blushColor(0).lighter(0.2), items::blushColor(0));
            cairo_move_to(cr, 18, 16);
            cairo_line_to(cr, 44, 46);
            strokeWith(cr, hex(0x8D5A3B), 7);
            // The brush head goes over the handle's lower end and hides the joint.
            ellipse(cr, 14, 10, 14, 10);
            fillOutlined(cr, hex(0xF8C9D6), hex(0xC06C84), 2);
            break;
        case 5:
            roundedRect(cr, -44, -30, 88, 60, 10);
            fillOutlined(cr, hex(0x5C3A2E), hex(0x3A2018), 2);
            for (int i = 0; i < 6; ++i) {
                // Three pans to a row, in two rows: i = 4 lands at (0, -14).
                circle(cr, -28 + (i % 3) * 28, 12 - (i / 3) * 26, 10);
                // Takes every second shadow colour and wraps at ten, so the pans show 0, 2, 4, 6,
                // 8 and 0 again.
                fillOutlined(cr, items::shadowColor(i * 2 % 10), palette::white.withAlpha(0.6),
                             1.5);
            }
            break;
        case 6:
            roundedRect(cr, -14, -48, 28, 50, 4);
            fillOutlined(cr, palette::gold, palette::deepGold, 2);
            // The colour stick starts at y = 2, exactly where the tube's top edge ends, and its
            // slanted top makes it read as lipstick.
            cairo_move_to(cr, -11, 2);
            cairo_line_to(cr, -11, 30);
            cairo_line_to(cr, 11, 44);
            cairo_line_to(cr, 11, 2);
            cairo_close_path(cr);
            fillOutlined(cr, items::lipColor(0), outlineFor(items::lipColor(0)), 2);
            break;
        case 7:
            cairo_save(cr);
            cairo_scale(cr, 1.6, 1.6);
            items::noseRing(cr, 6, {-6, 12}, {26, 30});
            cairo_restore(cr);
            break;
        case 8:
            cairo_save(cr);
            cairo_scale(cr, 0.85, 0.85);
            items::earring(cr, 0, {0, 50});
            cairo_restore(cr);
            break;
        default:
            cairo_save(cr);
            cairo_scale(cr, 0.55, 0.55);
            items::necklace(cr, 1, {0, 60}, 60);
            cairo_restore(cr);
            break;
    }
}

// Same categories as categoryIcon, but k picks the item, counted from 0. Whatever is not being
// chosen stays fixed, such as iris 0 for every lash, so thumbnails in one category differ only in
// their item.
void itemIcon(cairo_t* cr, int category, int k) {
    switch (category) {
        case 0:
            hairHead(cr, 0, -4, 104, k);
            break;
        case 1:
            ellipse(cr, 0, 0, 52, 42);
            fillOutlined(cr, kSkin, kSkin.darker(0.25), 2);
            cairo_save(cr);
            cairo_scale(cr, 2.2, 2.2);
            items::bindi(cr, k, {0, 0});
            cairo_restore(cr);
            break;
        case 2:
            eye(cr, 0, 0, 104, items::irisColor(k), 0, palette::white, false);
            break;
        case 3:
            eye(cr, 0, -8, 100, items::irisColor(0), k, palette::white, false);
            break;
        case 4:
            circle(cr, 0, 0, 48);
            fillOutlined(cr, hex(0xF7E3C8), palette::deepGold, 3);
            circle(cr, 0, 0, 38);
            fillRadial(cr, -8, 8, 44, items::blushColor(k).lighter(0.35), items::blushColor(k));
            twinklePath(cr, -14, 14, 8);
            setColor(cr, palette::white.withAlpha(0.8));
            cairo_fill(cr);
            break;
        case 5:
            // The shadow rises about 0.48w above the eye's centre but the lower lid drops only
            // 0.25w, so the eye is set 12 lower: the picture then spans roughly -37 to 36.
            eye(cr, 0, -12, 100, items::irisColor(0), 0, items::shadowColor(k), true);
            break;
        case 6:
            lipsIcon(cr, 0, 0, 104, items::lipColor(k));
            break;
        case 7:
            cairo_save(cr);
            cairo_scale(cr, 1.7, 1.7);
            items::noseRing(cr, k, {-12, 16}, {24, 30});
            cairo_restore(cr);
            break;
        case 8:
            cairo_save(cr);
            cairo_scale(cr, 0.95, 0.95);
            // The anchor is scaled too, so 54 ends up at about 51 on the card.
            items::earring(cr, k, {0, 54});
            cairo_restore(cr);
            break;
        default:
            cairo_save(cr);
            cairo_scale(cr, 0.62, 0.62);
            items::necklace(cr, k, {0, 70}, 60);
            cairo_restore(cr);
            break;
    }
}

}  // namespace assetgen::makeup_icons
