// The bride's layers for the makeup and the dress-up, each drawn in model
// space and cut to the picture the scene places.
#include "tools/assetgen/recipes/wedding/bride_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/figures/bride_standing.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/wedding/bride_items.h"
#include "tools/assetgen/recipes/wedding/dressup_art.h"
#include "tools/assetgen/style.h"

namespace assetgen::bride_parts {

using namespace bride;
using dressup::strokeWith;
namespace items = bride_items;

namespace {

// Cuts the bride model into separate pictures, one for each part and item. addAll() walks the
// scene's parts and calls add(), which maps the part's box() through the placement, sizes a
// picture round the part's centre and registers a layer that calls draw(). draw() sends the kind
// to the model's own functions or to the shapes in bride_items, set on the model's anchor points.
// Value 0 asks for the plain look, higher values for an item. box() and draw() must be changed
// together, since whatever falls outside the picture is lost.
constexpr double kPi = std::numbers::pi;
// The model's line of symmetry, used to mirror points from one side of the face to the other.
constexpr double kMidX = 379;

Box unite(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

items::P p(Point q) {
    return {q.x, q.y};
}

// The nostril on the right of the picture (her left), where the nath is worn.
Point nathNostril() {
    // The model's anchor is on the other side, so it is reflected about the middle: an x of 360
    // would become 398. draw() and box() both call this, which keeps the ring and its picture
    // together.
    const Point n = anchor(Feature::noseRing);
    return {2 * kMidX - n.x, n.y};
}
Point nathChainEnd() {
    // The chain ends 70 above the ear's anchor and 14 in towards the face.
    const Point ear = anchor(Feature::rightEar);
    return {ear.x - 14, ear.y + 70};
}

void eyeShadow(cairo_t* cr, int style) {
    const Color c = items::shadowColor(style);
    for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
        const Box b = bounds(eye);
        const Point m = b.centre();
        const double a = b.width() / 2, h = b.height() / 2;
        cairo_save(cr);
        // The clip starts 4 below the eye's centre, so the ellipse colours the upper lid and
        // nothing under the eye.
        cairo_rectangle(cr, m.x - a - 40, m.y - 4, 2 * a + 80, h + 80);
        cairo_clip(cr);
        ellipse(cr, m.x, m.y + 8, a + 20, h + 28);
        eyePath(cr, eye, 1);
        // The ellipse and the eye opening share one path, and the even-odd rule turns the opening
        // into a hole. With the winding rule the shadow could cover the eye itself.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillRadial(cr, m.x, m.y + 6, a + 30, c.withAlpha(0.92), c.lighter(0.2).withAlpha(0.15));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // cairo_restore() brings back the clip but leaves the current path alone, so the path has
        // to be dropped here or it would join the shimmer's fill.
        cairo_new_path(cr);
        cairo_restore(cr);
        // A shimmer on the lid.
        for (int i = 0; i < 3; ++i) {
            // Starts each dot afresh; without it cairo would link the three circles with lines.
            cairo_new_sub_path(cr);
            cairo_arc(cr, m.x - 24 + i * 24, m.y + h + 12 - std::abs(i - 1) * 4, 3, 0, 2 * kPi);
        }
        setColor(cr, palette::white.withAlpha(0.7));
        cairo_fill(cr);
    }
}

void lashes(cairo_t* cr, const Look& look, int style) {
    if (style == 0) {
        drawLashes(cr, look);
        return;
    }
    const items::Lashes l = items::lashes(style);
    for (auto [eye, side] :
         {std::pair{Feature::leftEye, -1.0}, std::pair{Feature::rightEye, 1.0}}) {
        const Box b = bounds(eye);
        const Point m = b.centre();
        const double a = b.width() / 2 + 2, h = b.height() / 2 + 2;
        // Angle 0 is the right corner of the eye, a quarter turn the top and half a turn the left
        // corner, on an ellipse 2 units outside the eye's bounds.
        auto rim = [&](double t) { return Point{m.x + a * std::cos(t), m.y + h * std::sin(t)}; };
        for (int i = 0; i <= 24; ++i) {
            const Point q = rim(kPi * i / 24);
            if (i == 0)
                cairo_move_to(cr, q.x, q.y);
            else
                cairo_line_to(cr, q.x, q.y);
        }
        strokeWith(cr, l.liner, 9);
        if (l.wing) {
            // The outer corner is at angle 0 for the right eye and at half a turn for the left;
            // side mirrors the triangle outwards.
            const Point q = rim(side > 0 ? 0.0 : kPi);
            cairo_move_to(cr, q.x, q.y + 6);
            cairo_line_to(cr, q.x + side * 30, q.y + 22);
            cairo_line_to(cr, q.x - side * 4, q.y - 2);
            cairo_close_path(cr);
            setColor(cr, l.liner);
            cairo_fill(cr);
        }
        for (int k = 0; k < l.flicks; ++k) {
            // u is the middle of the flick's slot, counted from the outer corner. Five flicks give
            // 0.1 to 0.9 and, on the right eye, angles from about 0.2 to 1.2, which stop short of
            // the top at 1.57.
            const double u = (k + 0.5) / l.flicks;
            const double t = side > 0 ? 0.08 + u * 1.25 : kPi - 0.08 - u * 1.25;
            const Point q = rim(t);
            // Outer flicks are longer: at natural length u 0.1 gives 25 and u 0.9 gives 17. They
            // also lean further sideways.
            const double len = (16 + 10 * (1 - u)) * l.length;
            const double dx = side * len * (0.4 + 0.6 * (1 - u)), dy = len;
            cairo_move_to(cr, q.x, q.y);
            cairo_curve_to(cr, q.x + dx * 0.2, q.y + dy * 0.7, q.x + dx * 0.7, q.y + dy, q.x + dx,
                           q.y + dy * 0.8);
            strokeWith(cr, l.liner, 4.5);
        }
        const Point lo0 = rim(kPi * 1.2), lo1 = rim(kPi * 1.8);
        cairo_move_to(cr, lo0.x, lo0.y);
        cairo_curve_to(cr, m.x - a * 0.4, m.y - h - 1, m.x + a * 0.4, m.y - h - 1, lo1.x, lo1.y);
        strokeWith(cr, l.liner.withAlpha(0.5), 2.5);
    }
}

void blush(cairo_t* cr, int style) {
    const Color c = items::blushColor(style);
    for (Feature cheek : {Feature::leftCheek, Feature::rightCheek}) {
        const Point m = anchor(cheek);
        ellipse(cr, m.x, m.y, 58, 36);
        // The gradient's radius equals the ellipse's half width, so the colour has faded to
        // nothing at the left and right ends.
        fillRadial(cr, m.x, m.y, 58, c.withAlpha(0.7), c.withAlpha(0));
        cairo_new_path(cr);
    }
}

// The hair over the face: the back hair with the face and ears cut out of it
// (the face layer is under it), the fringe, and the style's flowers or pins.
void hair(cairo_t* cr, const Look& look, int value) {
    const HairStyle back = [&] {
        if (value == 0) return HairStyle::loose;
        switch (items::hairBack(value - 1)) {
            case items::Back::braid:
                return HairStyle::braid;
            case items::Back::bun:
                return HairStyle::bun;
            default:
                return HairStyle::loose;
        }
    }();
    // The group gives the hair a surface of its own. The clearing below then cuts holes in the
    // hair alone; drawn directly, it would also erase the face that drawHead() has already
    // painted.
    cairo_push_group(cr);
    drawBackHair(cr, look, back);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    headPath(cr);
    cairo_fill(cr);
    for (Feature ear : {Feature::leftEar, Feature::rightEar}) {
        const Point e = anchor(ear);
        const double side = ear == Feature::leftEar ? -1 : 1;
        ellipse(cr, e.x + side * 14, e.y + 40, 30, 56);
        cairo_fill(cr);
    }
    // The neck shows between the locks.
    cairo_rectangle(cr, kMidX - 60, 280, 120, 140);
    cairo_fill(cr);
    // Must be set back before the fringe, which would otherwise erase instead of paint. The fringe
    // and the accessory come after the cutting so they can lie over the face.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawFrontHair(cr, look, back);
    if (value > 0)
        items::hairAccessory(cr, value - 1, items::kCrown, items::kBun, items::kBraidEnd,
                             items::kTemple);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void draw(cairo_t* cr, Kind kind, int value) {
    Look look;
    // Values 0 and 1 both become style 0, so kinds with no plain look of their own, such as
    // earrings or the necklace, show their first item for 0.
    const int style = std::max(0, value - 1);
    switch (kind) {
        case Kind::bust:
            drawBody(cr, look, Dress{hex(0xE8327F), palette::gold, false});
            break;
        case Kind::standing:
            drawStandingSkin(cr, look);
            break;
        case Kind::outfit:
            drawOutfit(cr, value == 0 ? items::plainOutfit() : items::outfit(style));
            break;
        case Kind::eyeWhites:
            drawEyeWhites(cr);
            break;
        case Kind::eyeBalls:
            // look is local to this call, so the new iris colour does not carry over to other
            // layers.
            if (value > 0) look.iris = items::irisColor(style);
            drawEyeBalls(cr, look);
            break;
        case Kind::face:
            drawFace(cr, look, true);
            break;
        case Kind::eyeShadow:
            eyeShadow(cr, style);
            break;
        case Kind::lashes:
            lashes(cr, look, value == 0 ? 0 : style);
            break;
        case Kind::blush:
            blush(cr, style);
            break;
        case Kind::earrings:
            items::earring(cr, style, p(anchor(Feature::leftEar)));
            items::earring(cr, style, p(anchor(Feature::rightEar)));
            break;
        case Kind::hair:
            hair(cr, look, value);
            break;
        case Kind::noseRing:
            items::noseRing(cr, style, p(nathNostril()), p(nathChainEnd()));
            break;
        case Kind::lips:
            drawLips(cr, value == 0 ? look.lips.lighter(0.15) : items::lipColor(style));
            break;
        case Kind::bindi:
            if (value == 0) {
                const Point f = anchor(Feature::forehead);
                ellipse(cr, f.x, f.y, 7, 7);
                fillOutlined(cr, palette::maroon, palette::maroon.darker(0.3), 1.5);
            } else {
                items::bindi(cr, style, p(anchor(Feature::forehead)));
            }
            break;
        case Kind::tikka:
            items::tikka(cr, style, p(anchor(Feature::parting)), p(anchor(Feature::forehead)));
            break;
        case Kind::necklace: {
            const Point n = anchor(Feature::neck);
            // The neck point is lowered by 16, and necklace() adds 20 to the half width, so the
            // strings end 66 to either side.
            items::necklace(cr, style, {n.x, n.y - 16}, 46);
            break;
        }
    }
}

}  // namespace

void drawHead(cairo_t* cr, int hairValue) {
    // The face over the back hair would hide it; the hair layer already has the
    // face cut out, so the face goes first and the hair over it.
    draw(cr, Kind::bust, 0);
    draw(cr, Kind::eyeWhites, 0);
    draw(cr, Kind::eyeBalls, 0);
    draw(cr, Kind::face, 0);
    draw(cr, Kind::lashes, 0);
    // Value 1 puts on the first lipstick; 0 would give the lightened bare lips.
    draw(cr, Kind::lips, 1);
    draw(cr, Kind::hair, hairValue);
}

// In model units, with y0 the lower edge. The box depends on the kind and not on the value, so all
// items of a part get pictures of one size and can be swapped in place; it must hold the largest
// of them.
Box box(Kind kind) {
    const Box eyes = unite(bounds(Feature::leftEye), bounds(Feature::rightEye));
    switch (kind) {
        case Kind::bust:
            return unite(bounds(Feature::body), {kMidX - 50, 290, kMidX + 50, 425}).grown(6);
        case Kind::standing:
            return standingBounds();
        case Kind::outfit:
            return standingBounds();
        case Kind::eyeWhites:
        case Kind::eyeBalls:
            return eyes.grown(10);
        case Kind::face:
            return unite(bounds(Feature::head), {150, 420, 608, 600}).grown(8);
        case Kind::eyeShadow:
            // The shadow reaches 36 above the eye's bounds and 20 to the side, within the 40 and
            // 30 allowed here.
            return {eyes.x0 - 30, eyes.y0 - 10, eyes.x1 + 30, eyes.y1 + 40};
        case Kind::lashes:
            return {eyes.x0 - 40, eyes.y0 - 10, eyes.x1 + 40, eyes.y1 + 50};
        case Kind::blush:
            return unite(bounds(Feature::leftCheek), bounds(Feature::rightCheek)).grown(34);
        case Kind::earrings: {
            const Point l = anchor(Feature::leftEar), r = anchor(Feature::rightEar);
            return {l.x - 60, l.y - 130, r.x + 60, r.y + 16};
        }
        case Kind::hair:
            return {100, 200, 660, 900};
        case Kind::noseRing: {
            const Point n = nathNostril(), e = nathChainEnd();
            // The largest hoop, with a radius of 30, hangs about 56 below the nostril with its
            // pearls, inside the 70 left for it.
            return {n.x - 45, n.y - 70, e.x + 12, e.y + 12};
        }
        case Kind::lips:
            return bounds(Feature::mouth).grown(10);
        case Kind::bindi:
            return bounds(Feature::forehead).grown(22);
        case Kind::tikka: {
            const Point a = anchor(Feature::parting), f = anchor(Feature::forehead);
            return {f.x - 36, f.y - 40, f.x + 36, a.y + 8};
        }
        case Kind::necklace: {
            const Point n = anchor(Feature::neck);
            // The longest necklace, the two-strand one, ends about 182 below the neck point, so
            // 190 leaves a narrow margin.
            return {n.x - 150, n.y - 190, n.x + 150, n.y + 20};
        }
    }
    // Reached only by a value outside the enum. With no default label, a compiler that warns about
    // unhandled enumerators can point out a new Kind here.
    return {};
}

void add(Registry& registry, const std::string& name, const Placement& placement, Point centre,
         Kind kind, int value) {
    // The picture is sized round the scene's centre for the part, not the middle of the box, so
    // the drawing lands where the scene expects it. The lambda copies kind and value and so does
    // not depend on this call's locals.
    const PictureSize size = sizeToHold(placement.map(box(kind)), centre);
    addPicture(registry, name, size.w, size.h,
               layer(placement, centre, size.w, size.h,
                     [kind, value](cairo_t* cr) { draw(cr, kind, value); }));
}

// parts and kinds run in parallel and must both hold at least count entries. A null prefix means
// no numbered items, and null looks are skipped. The numbered pictures go in first, so a starting
// look that is one of them is found in the registry and not added again as the plain one.
void addAll(Registry& registry, const FigurePart* parts, const Kind* kinds, int count,
            const Placement& placement) {
    for (int p = 0; p < count; ++p) {
        const FigurePart& part = parts[p];
        const Point centre{part.position.x, part.position.y};
        if (part.prefix)
            for (int v = 1; v <= kFigureItems; ++v)
                add(registry, part.prefix + std::to_string(v) + ".png", placement, centre, kinds[p],
                    v);
        // "Makup_used_hair_11.png", say: a number past the items names a plain look.
        for (const char* look : {part.start, part.plain})
            if (look && !registry.find(look)) add(registry, look, placement, centre, kinds[p], 0);
    }
}

}  // namespace assetgen::bride_parts
