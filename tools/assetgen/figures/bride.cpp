// The bride figure model: her anchors, her placements and every feature drawn
// in model space (y up), so each layer picture is the same girl cut to size.
#include "tools/assetgen/figures/bride.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/style.h"

namespace assetgen::bride {

namespace {

constexpr double kPi = std::numbers::pi;

// The head: centred on x = 379, chin at 338, crown of the skull at 742.
constexpr double kMidX = 379;
constexpr double kChinY = 338, kCrownY = 742;
// The head spans x = 379 - 193 = 186 to 572, which is where the two ear lobes are anchored; move
// one and the other must follow.
constexpr double kCheekHalfW = 193, kCheekY = 540;
// Eyes: big, round, set wide.
constexpr Point kLeftEye{281, 554}, kRightEye{477, 554};
// The inner corners fall at 281 + 62 = 343 and 477 - 62 = 415, leaving a gap of 72 centred on
// kMidX.
constexpr double kEyeA = 62, kEyeB = 50;  // half width, half height
constexpr double kIrisR = 37, kPupilR = 17;
constexpr Point kLeftBrow{278, 612}, kRightBrow{482, 612};
constexpr Point kNose{379, 478};
constexpr Point kMouth{378, 415};
constexpr double kMouthHalfW = 44;
constexpr Point kLeftCheek{258, 468}, kRightCheek{500, 468};
constexpr Point kLeftEar{186, 505}, kRightEar{572, 505};
constexpr Point kForehead{379, 655};
constexpr Point kParting{355, 744};
constexpr Point kNoseRing{362, 462};
constexpr Point kNeck{379, 318};
constexpr Point kBody{376, 284};

Point eyeCentre(Feature eye) {
    return eye == Feature::leftEye ? kLeftEye : kRightEye;
}

// Uses up the current path. Colour, width, caps and joins stay set on the context, so later direct
// cairo_stroke calls inherit the round ends unless they change them.
void stroke(cairo_t* cr, Color c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Darkens first, then leans towards ink: a red of 1.0 becomes 0.68, then 0.68 + (0.36 - 0.68) *
// 0.18, about 0.62.
Color outline(Color fill) {
    return mix(fill.darker(0.32), palette::ink, 0.18);
}

// A point on the eye's rim: t = 0 the outer right corner, pi/2 the top.
Point eyeRim(Point c, double t, double grow = 0) {
    // Same half axes and grow as eyePath, so a lash rooted here sits on the ellipse drawn with
    // that grow.
    return {c.x + (kEyeA + grow) * std::cos(t), c.y + (kEyeB + grow) * std::sin(t)};
}

// Only lays the path; the caller fills it. Each x offset is multiplied by side, so one set of
// numbers gives two mirrored ears, each rising from its lobe.
void earShape(cairo_t* cr, Point lobe, double side) {
    // side -1 for the left ear, +1 for the right
    const double x = lobe.x, y = lobe.y;
    cairo_move_to(cr, x - side * 6, y + 80);
    cairo_curve_to(cr, x + side * 34, y + 92, x + side * 40, y + 40, x + side * 26, y + 10);
    cairo_curve_to(cr, x + side * 18, y - 10, x + side * 2, y - 18, x - side * 10, y - 4);
    cairo_close_path(cr);
}

// Expects the hair shape as the current path and clips the shine to it. The path is empty on
// return, because cairo_restore brings back the clip but not the path.
void hairGloss(cairo_t* cr, const Look& look, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        const double rr = r - i * 16;
        // Without a new sub-path, cairo_arc would join the end of the first arc to the start of
        // the second with a straight line.
        cairo_new_sub_path(cr);
        // With y up, this runs from 45 to 99 degrees, the upper right of the circle.
        cairo_arc(cr, cx, cy, rr, kPi * 0.25, kPi * 0.55);
    }
    stroke(cr, look.hair.lighter(0.28).withAlpha(0.65), 7);
    cairo_restore(cr);
}

}  // namespace

// Taken from the box so that the two cannot drift apart: the head gives (379, (338 + 742) / 2) =
// (379, 540).
Point anchor(Feature feature) {
    return bounds(feature).centre();
}

// Boxes are in model space, so y0 is the lower edge and y1 the upper one. The features built with
// around() are centred on their constants, which makes anchor() return those constants.
Box bounds(Feature feature) {
    auto around = [](Point c, double hw, double hh) {
        return Box{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    };
    switch (feature) {
        case Feature::head:
            return {kMidX - kCheekHalfW, kChinY, kMidX + kCheekHalfW, kCrownY};
        case Feature::leftEye:
            return around(kLeftEye, kEyeA, kEyeB);
        case Feature::rightEye:
            return around(kRightEye, kEyeA, kEyeB);
        case Feature::leftBrow:
            return around(kLeftBrow, 56, 16);
        case Feature::rightBrow:
            return around(kRightBrow, 56, 16);
        case Feature::nose:
            return around(kNose, 22, 24);
        case Feature::mouth:
            return around(kMouth, kMouthHalfW, 22);
        case Feature::leftCheek:
            return around(kLeftCheek, 44, 30);
        case Feature::rightCheek:
            return around(kRightCheek, 44, 30);
        case Feature::leftEar:
            return around(kLeftEar, 14, 14);
        case Feature::rightEar:
            return around(kRightEar, 14, 14);
        case Feature::forehead:
            return around(kForehead, 12, 12);
        case Feature::parting:
            return around(kParting, 10, 10);
        case Feature::noseRing:
            return around(kNoseRing, 10, 10);
        case Feature::neck:
            return around(kNeck, 60, 24);
        case Feature::body:
            return {30, 102, 722, 466};
        case Feature::frontHair:
            return {170, 596, 588, 820};
        case Feature::backHair:
            return {136, 330, 622, 822};
    }
    return {};
}

// Carries pivot to at and scales around it. With pivot (384, 512), at (100, 200), scale 0.5 and
// stretchY 1, the point (484, 512) goes to (100 + 100 * 0.5, 200) = (150, 200).
Point Placement::map(Point p) const {
    return {at.x + (p.x - pivot.x) * scale, at.y + (p.y - pivot.y) * scale * stretchY};
}

Box Placement::map(Box b) const {
    const Point lo = map(Point{b.x0, b.y0}), hi = map(Point{b.x1, b.y1});
    // Sorting the corners keeps x0 <= x1 and y0 <= y1 even if a negative scale swaps them.
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

// The inverse of map for points; scale and stretchY must not be zero. The example there comes back
// as 384 + (150 - 100) / 0.5 = 484.
Point Placement::unmap(Point p) const {
    return {pivot.x + (p.x - at.x) / scale, pivot.y + (p.y - at.y) / (scale * stretchY)};
}

Placement spaPlacement() {
    // Both points are the same, so (384, 512) stays put while heights stretch away from it: the
    // crown at 742 goes to 512 + 230 * 1.25 = 799.5.
    return Placement{{384, 512}, {384, 512}, 1, 1.25};
}

PictureSize sizeToHold(Box box, Point centre) {
    // The picture is centred on a point that need not be the box's middle, so the farther side
    // counts twice. For y from 596 to 820 about 700, the sides are 104 and 120, and the height is
    // 240.
    const double hw = std::max(centre.x - box.x0, box.x1 - centre.x);
    const double hh = std::max(centre.y - box.y0, box.y1 - centre.y);
    return {static_cast<int>(std::ceil(2 * hw)), static_cast<int>(std::ceil(2 * hh))};
}

Draw layer(const Placement& placement, Point centre, int w, int h,
           std::function<void(cairo_t*)> inModel) {
    // Everything is captured by value, so the returned Draw can outlive the arguments and be run
    // more than once.
    return [placement, centre, w, h, inModel = std::move(inModel)](cairo_t* cr) {
        cairo_save(cr);
        // Design space, y up, with `centre` in the middle of the picture.
        cairo_translate(cr, w / 2.0 - centre.x, h / 2.0 + centre.y);
        // The flip comes after the translation, so a design y lands at h / 2 + centre.y - y. With
        // h = 240 and centre.y = 700, y = 700 falls on row 120 and y = 820 on row 0.
        cairo_scale(cr, 1, -1);
        // These three calls do what Placement::map does, and cairo applies the last one to a point
        // first: take off pivot, scale, add at. Change both together, or boxes from map will no
        // longer fit the drawing.
        cairo_translate(cr, placement.at.x, placement.at.y);
        cairo_scale(cr, placement.scale, placement.scale * placement.stretchY);
        cairo_translate(cr, -placement.pivot.x, -placement.pivot.y);
        inModel(cr);
        cairo_restore(cr);
    };
}

// Adds a closed outline to the current path without clearing it, which lets drawFace put eye holes
// in the same path. The left half mirrors the right about kMidX: 524 and 234 are both 145 away.
void headPath(cairo_t* cr) {
    const double l = kMidX - kCheekHalfW, r = kMidX + kCheekHalfW;
    cairo_move_to(cr, kMidX, kCrownY);
    cairo_curve_to(cr, kMidX + 122, kCrownY, r, 660, r, kCheekY);
    cairo_curve_to(cr, r, 440, 524, 372, 444, 348);
    // A curve stays short of its control points, so they lie below the chin: the lowest point is
    // 0.25 * 348 + 0.75 * 336 = 339, one above kChinY.
    cairo_curve_to(cr, 412, kChinY - 2, 346, kChinY - 2, 314, 348);
    cairo_curve_to(cr, 234, 372, l, 440, l, kCheekY);
    cairo_curve_to(cr, l, 660, kMidX - 122, kCrownY, kMidX, kCrownY);
    cairo_close_path(cr);
}

// Adds to the current path. Callers pass a positive grow to paint past the eye's edge, and none
// for the hole itself.
void eyePath(cairo_t* cr, Feature eye, double grow) {
    const Point c = eyeCentre(eye);
    ellipse(cr, c.x, c.y, kEyeA + grow, kEyeB + grow);
}

void drawBackHair(cairo_t* cr, const Look& look, HairStyle style) {
    cairo_new_path(cr);
    // The bun goes first so the main hair covers its lower part: it reaches from 730 to 870, and
    // the hair behind the head tops out at 822.
    if (style == HairStyle::bun) {
        circle(cr, kMidX, 800, 70);
        fillOutlined(cr, look.hair, outline(look.hair), 4);
        // Traced again because hairGloss needs the circle as its clip.
        circle(cr, kMidX, 800, 70);
        hairGloss(cr, look, kMidX, 800, 58);
        cairo_new_path(cr);
    }
    // The hair behind the head, framing the face and falling to the shoulders.
    const double bottom = style == HairStyle::loose ? 332 : 420;
    cairo_move_to(cr, kMidX, 822);
    cairo_curve_to(cr, 540, 822, 622, 720, 616, 560);
    cairo_curve_to(cr, 612, 460, 628, 400, 600, bottom);
    cairo_curve_to(cr, 560, bottom - 20, 540, bottom + 30, 548, 460);
    // This straight edge lies behind the head, which at y = 460 is wider than 210 to 548, so
    // drawHeadSkin covers it.
    cairo_line_to(cr, 210, 460);
    cairo_curve_to(cr, 218, bottom + 30, 198, bottom - 20, 158, bottom);
    cairo_curve_to(cr, 130, 400, 146, 460, 142, 560);
    cairo_curve_to(cr, 136, 720, 218, 822, kMidX, 822);
    cairo_close_path(cr);
    fillLinear(cr, 0, 822, 0, bottom, look.hair.lighter(0.08), look.hair.darker(0.2));
    setColor(cr, outline(look.hair));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (style == HairStyle::braid) {
        // A braid over the left shoulder.
        for (int i = 0; i < 5; ++i) {
            // Each ellipse is 44 high and 34 below the last, so neighbours overlap by 10. The
            // fifth is centred at (154, 284), above the tie at 246.
            ellipse(cr, 170 - i * 4, 420 - i * 34, 26, 22);
            fillOutlined(cr, look.hair, outline(look.hair), 3);
        }
        circle(cr, 152, 246, 10);
        fillOutlined(cr, palette::rani, 2);
    }
}

// A plain base without eye holes. The whites and eyeballs are painted on it, then drawFace lays a
// second head over them, with holes to see them through.
void drawHeadSkin(cairo_t* cr, const Look& look) {
    headPath(cr);
    fillOutlined(cr, look.skin, outline(look.skin), 4);
}

void drawEyeWhites(cairo_t* cr) {
    for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
        const Point c = eyeCentre(eye);
        // Painted 4 larger than the hole in the face, so no skin from the layer below shows
        // between white and rim.
        eyePath(cr, eye, 4);
        // The upper lid shades the top of the white a little.
        fillLinear(cr, 0, c.y + kEyeB, 0, c.y - kEyeB, hex(0xDCE3F0), palette::white);
        // The gradient fill keeps its path; left in place, the first eye would be filled again
        // with the second one's gradient.
        cairo_new_path(cr);
    }
}

void drawEyeBalls(cairo_t* cr, const Look& look) {
    for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
        const Point c = eyeCentre(eye);
        // Set slightly low, the iris runs from 41 below the eye's centre to 33 above, within the
        // half height of 50, so neither lid cuts it.
        const double cy = c.y - 4;
        circle(cr, c.x, cy, kIrisR);
        fillRadial(cr, c.x, cy - 10, kIrisR * 1.2, look.iris.lighter(0.35), look.iris.darker(0.25));
        setColor(cr, look.iris.darker(0.45));
        cairo_set_line_width(cr, 3);
        // Strokes the circle that fillRadial left as the current path.
        cairo_stroke(cr);
        circle(cr, c.x, cy, kPupilR);
        setColor(cr, hex(0x22110C));
        cairo_fill(cr);
        // Two catch-lights make the eyes sparkle.
        circle(cr, c.x + 13, cy + 14, 10);
        setColor(cr, palette::white);
        cairo_fill(cr);
        // The offsets are not mirrored between the eyes, so both seem lit from the same side.
        circle(cr, c.x - 12, cy - 13, 5);
        setColor(cr, palette::white.withAlpha(0.85));
        cairo_fill(cr);
    }
}

void drawFace(cairo_t* cr, const Look& look, bool eyeHoles) {
    const Color line = outline(look.skin);
    // The ears come before the head so that its fill covers their inner edges.
    for (auto [lobe, side] : {std::pair{kLeftEar, -1.0}, std::pair{kRightEar, 1.0}}) {
        earShape(cr, lobe, side);
        fillOutlined(cr, look.skin, line, 4);
        cairo_move_to(cr, lobe.x + side * 10, lobe.y + 62);
        cairo_curve_to(cr, lobe.x + side * 24, lobe.y + 60, lobe.x + side * 24, lobe.y + 30,
                       lobe.x + side * 12, lobe.y + 18);
        stroke(cr, line.withAlpha(0.6), 3);
    }
    headPath(cr);
    if (eyeHoles) {
        eyePath(cr, Feature::leftEye);
        eyePath(cr, Feature::rightEye);
        // A point inside an eye is enclosed by two outlines, an even count, and stays unpainted;
        // the rest of the face is enclosed by one. The rule persists on the context, hence the
        // reset after the fill.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    fillRadial(cr, kMidX - 30, 600, 330, look.skin.lighter(0.12), look.skin.darker(0.04));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Drops the path with the eyes in it, so the 4-wide line follows the head alone and the rims
    // get their own thinner one.
    cairo_new_path(cr);
    headPath(cr);
    stroke(cr, line, 4);
    if (eyeHoles) {
        for (Feature eye : {Feature::leftEye, Feature::rightEye}) {
            eyePath(cr, eye);
            stroke(cr, line, 3);
        }
    }
    // Rosy cheeks.
    for (Point c : {kLeftCheek, kRightCheek}) {
        ellipse(cr, c.x, c.y, 44, 28);
        // Fading to the same pink at zero alpha keeps the tint from turning grey. It reaches zero
        // at the sides, 44 away; at the top and bottom, 28 away, about 0.32 * (1 - 28 / 44) = 0.12
        // is left.
        fillRadial(cr, c.x, c.y, 44, palette::rani.withAlpha(0.32), palette::rani.withAlpha(0));
        cairo_new_path(cr);
    }
    // A small button nose.
    cairo_move_to(cr, kNose.x - 14, kNose.y - 8);
    cairo_curve_to(cr, kNose.x - 6, kNose.y - 18, kNose.x + 6, kNose.y - 18, kNose.x + 14,
                   kNose.y - 8);
    stroke(cr, line, 4);
    cairo_move_to(cr, kNose.x + 4, kNose.y + 22);
    cairo_curve_to(cr, kNose.x + 10, kNose.y + 10, kNose.x + 12, kNose.y, kNose.x + 8, kNose.y - 6);
    stroke(cr, line.withAlpha(0.45), 3);
    // The brows are part of the face, so drawWhole does not call drawBrows itself.
    drawBrows(cr, look);
}

void drawBrows(cairo_t* cr, const Look& look) {
    for (auto [c, side] : {std::pair{kLeftBrow, -1.0}, std::pair{kRightBrow, 1.0}}) {
        // Thick at the inner end, tapering outwards in a gentle arch.
        const double inner = c.x - side * 50, outer = c.x + side * 54;
        // The inner end is 12 tall, from c.y - 4 to c.y - 16, and both curves meet in a point at
        // outer. For the left brow, inner is 278 + 50 = 328 and outer 278 - 54 = 224.
        cairo_move_to(cr, inner, c.y - 4);
        cairo_curve_to(cr, c.x - side * 20, c.y + 14, c.x + side * 22, c.y + 16, outer, c.y - 2);
        cairo_curve_to(cr, c.x + side * 22, c.y + 4, c.x - side * 20, c.y - 2, inner, c.y - 16);
        cairo_close_path(cr);
        fillOutlined(cr, look.brows, outline(look.brows), 2);
    }
}

void drawLashes(cairo_t* cr, const Look& look) {
    const Color ink = look.hair.darker(0.35);
    for (auto [eye, side] :
         {std::pair{Feature::leftEye, -1.0}, std::pair{Feature::rightEye, 1.0}}) {
        const Point c = eyeCentre(eye);
        // The upper lid line, heavy at the outer corner.
        const int steps = 24;
        // Walks the upper half of the rim from the right corner over the top to the left one; the
        // inclusive bound makes the line reach both corners.
        for (int i = 0; i <= steps; ++i) {
            const double t = kPi * i / steps;
            const Point p = eyeRim(c, t, 2);
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        stroke(cr, ink, 8);
        // Three curled lashes flicking out of the outer corner.
        for (int k = 0; k < 3; ++k) {
            // Angles of 0.12, 0.42 and 0.72 for the right eye, and pi minus those for the left,
            // which mirrors them.
            const double t = side > 0 ? 0.12 + k * 0.3 : kPi - 0.12 - k * 0.3;
            const Point p = eyeRim(c, t, 3);
            // Lashes shrink towards the top of the eye: the offset is 24 across and 18 up for k =
            // 0, but 16 and 14 for k = 2.
            const double dx = side * (16 + 4 * (2 - k)), dy = 18 - k * 2;
            cairo_move_to(cr, p.x, p.y);
            cairo_curve_to(cr, p.x + dx * 0.3, p.y + dy * 0.8, p.x + dx * 0.8, p.y + dy, p.x + dx,
                           p.y + dy * 0.7);
            stroke(cr, ink, 5);
        }
        // A fine lower lash line.
        const Point lo0 = eyeRim(c, kPi * 1.2, 1), lo1 = eyeRim(c, kPi * 1.8, 1);
        cairo_move_to(cr, lo0.x, lo0.y);
        cairo_curve_to(cr, c.x - kEyeA * 0.4, c.y - kEyeB - 1, c.x + kEyeA * 0.4, c.y - kEyeB - 1,
                       lo1.x, lo1.y);
        stroke(cr, ink.withAlpha(0.5), 2.5);
    }
}

// Must be drawn after the face, since it hides open eyes under skin-coloured lids instead of
// removing them.
void drawClosedEyes(cairo_t* cr, const Look& look) {
    const Color ink = look.hair.darker(0.35);
    for (auto [eye, side] :
         {std::pair{Feature::leftEye, -1.0}, std::pair{Feature::rightEye, 1.0}}) {
        const Point c = eyeCentre(eye);
        // Growing by 6 also covers the rim line from drawFace, which reaches 1.5 past the eye.
        eyePath(cr, eye, 6);
        fillLinear(cr, 0, c.y + kEyeB, 0, c.y - kEyeB, look.skin.darker(0.06), look.skin);
        cairo_new_path(cr);
        // The closed lid: a smile-shaped lash line with lashes hanging down.
        const Point a = eyeRim(c, kPi, 2), b = eyeRim(c, 0, 2);
        cairo_move_to(cr, a.x, a.y - 4);
        cairo_curve_to(cr, c.x - 30, c.y - 34, c.x + 30, c.y - 34, b.x, b.y - 4);
        stroke(cr, ink, 7);
        for (int k = 0; k < 4; ++k) {
            const double u = 0.2 + k * 0.2;
            const double x = a.x + (b.x - a.x) * u;
            // A sine stands in for the lid curve to root the lashes: at u = 0.4 it gives 28.7
            // below the centre, where the curve is about 25.6 below, within half the lid line's
            // width of 7.
            const double y = c.y - 4 - 26 * std::sin(kPi * u);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 5 * (u - 0.5) * 2, y - 14);
            stroke(cr, ink, 4);
        }
    }
}

// One closed path makes both lips: left corner, over the bow to the right corner, then back
// underneath. The lower curve dips 0.75 * 24 = 18 below the corners.
void drawLips(cairo_t* cr, Color lips) {
    const double x = kMouth.x, y = kMouth.y, w = kMouthHalfW;
    // Upper lip with a cupid's bow.
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.6, y + 14, x - w * 0.3, y + 22, x - 6, y + 16);
    cairo_curve_to(cr, x - 2, y + 14, x + 2, y + 14, x + 6, y + 16);
    cairo_curve_to(cr, x + w * 0.3, y + 22, x + w * 0.6, y + 14, x + w, y);
    // Lower lip, fuller.
    cairo_curve_to(cr, x + w * 0.6, y - 24, x - w * 0.6, y - 24, x - w, y);
    cairo_close_path(cr);
    fillOutlined(cr, lips, outline(lips), 3);
    // The line between them, a gentle smile.
    cairo_move_to(cr, x - w + 2, y);
    cairo_curve_to(cr, x - w * 0.4, y - 6, x + w * 0.4, y - 6, x + w - 2, y);
    stroke(cr, outline(lips), 3);
    // The shine spans 7 to 15 below the mouth line, which keeps it on the lower lip.
    ellipse(cr, x + 8, y - 11, 12, 4);
    setColor(cr, palette::white.withAlpha(0.45));
    cairo_fill(cr);
}

void drawFrontHair(cairo_t* cr, const Look& look, HairStyle style) {
    (void)style;
    // A function because the outline is needed twice: stroking uses up the first copy, and
    // hairGloss needs another as its clip.
    auto shape = [](cairo_t* c) {
        cairo_move_to(c, 172, 600);
        cairo_curve_to(c, 168, 760, 260, 822, kMidX, 822);
        cairo_curve_to(c, 500, 822, 592, 760, 588, 600);
        // The fringe line, sweeping from the right temple up to the parting...
        cairo_curve_to(c, 574, 650, 548, 690, 500, 706);
        // Both halves of the fringe meet at (355, 742), level with the top of the skull, so hair
        // and head join at the parting.
        cairo_curve_to(c, 450, 722, 400, 730, kParting.x, kParting.y - 2);
        // ...and down to the left temple in soft locks.
        cairo_curve_to(c, 330, 726, 300, 706, 276, 716);
        cairo_curve_to(c, 244, 700, 210, 680, 200, 640);
        cairo_curve_to(c, 190, 626, 182, 610, 172, 600);
        cairo_close_path(c);
    };
    shape(cr);
    fillLinear(cr, 0, 822, 0, 620, look.hair.lighter(0.1), look.hair.darker(0.1));
    setColor(cr, outline(look.hair));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shape(cr);
    // The larger arc peaks at 620 + 180 = 800, just under the hair's top edge at 822.
    hairGloss(cr, look, kMidX, 620, 180);
    cairo_new_path(cr);
    // Strands towards the parting.
    for (double x : {250.0, 300.0, 430.0, 500.0}) {
        // Strands start lower the farther they are from the middle, following the round top: x =
        // 250 starts at 800 - 129 * 0.25 = 767.75 and ends at x = 355 - 105 * 0.9 = 260.5.
        cairo_move_to(cr, x, 800 - std::abs(x - kMidX) * 0.25);
        cairo_curve_to(cr, x + (kParting.x - x) * 0.2, 770, kParting.x + (x - kParting.x) * 0.7,
                       740, kParting.x + (x - kParting.x) * 0.9, 722);
        stroke(cr, look.hair.darker(0.3).withAlpha(0.6), 3);
    }
}

void drawBody(cairo_t* cr, const Look& look, const Dress& dress) {
    const Color skinLine = outline(look.skin);
    // The neck, with the chin's shadow at its top.
    cairo_move_to(cr, kNeck.x - 42, 420);
    // The neck runs up to 420, well above the chin, so the head drawn over it leaves no gap
    // between them.
    cairo_line_to(cr, kNeck.x - 46, 300);
    cairo_line_to(cr, kNeck.x + 46, 300);
    cairo_line_to(cr, kNeck.x + 42, 420);
    cairo_close_path(cr);
    fillOutlined(cr, look.skin.darker(0.05), skinLine, 4);
    ellipse(cr, kNeck.x, 352, 44, 14);
    setColor(cr, look.skin.darker(0.16).withAlpha(0.6));
    cairo_fill(cr);
    // Shoulders and chest.
    auto torso = [](cairo_t* c) {
        // Starts above the neck's lower edge at 300 and 2 wider on each side, so the torso's fill
        // covers that edge.
        cairo_move_to(c, kNeck.x - 48, 306);
        cairo_curve_to(c, 250, 296, 150, 280, 96, 214);
        cairo_curve_to(c, 62, 176, 44, 140, 40, 102);
        // Torso, robe, blouse and dupatta all end flat at y = 102, the lower edge of the box
        // bounds() gives for the body.
        cairo_line_to(c, 718, 102);
        cairo_curve_to(c, 714, 140, 696, 176, 662, 214);
        cairo_curve_to(c, 608, 280, 508, 296, kNeck.x + 48, 306);
        cairo_close_path(c);
    };
    torso(cr);
    fillOutlined(cr, look.skin, skinLine, 4);
    if (dress.robe) {
        // A fluffy robe wrapped left over right, open in a V at the neck.
        auto robe = [](cairo_t* c) {
            cairo_move_to(c, 40, 102);
            cairo_curve_to(c, 44, 160, 70, 214, 150, 258);
            cairo_curve_to(c, 210, 284, 270, 290, 318, 288);
            cairo_line_to(c, kNeck.x + 4, 150);
            cairo_line_to(c, 440, 288);
            cairo_curve_to(c, 488, 290, 548, 284, 608, 258);
            cairo_curve_to(c, 688, 214, 714, 160, 718, 102);
            cairo_close_path(c);
        };
        robe(cr);
        fillLinear(cr, 0, 310, 0, 102, dress.main, dress.main.darker(0.1));
        setColor(cr, outline(dress.main.darker(0.2)));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The lapels, in the trim colour.
        for (double side : {-1.0, 1.0}) {
            // The lapels follow the robe's V: the left one's inner edge runs from (317, 290) to
            // (379, 150), beside the opening's edge from (318, 288) to (383, 150).
            cairo_move_to(cr, kMidX + side * 62, 290);
            cairo_line_to(cr, kNeck.x + 4 + side * 4, 150);
            cairo_line_to(cr, kNeck.x + 4 + side * 32, 150);
            cairo_line_to(cr, kMidX + side * 96, 286);
            cairo_close_path(cr);
            fillOutlined(cr, dress.trim, outline(dress.trim), 3);
        }
        // Terry-cloth dots.
        Jitter j(41);
        for (int i = 0; i < 60; ++i) {
            const double x = j.range(70, 690), y = j.range(110, 250);
            // Keeps dots off the open neck and the lapels, whose outer edges are 96 from kMidX at
            // the top. A skipped dot draws no radius, so changing this test also shifts the dots
            // after it.
            if (std::abs(x - kMidX) < 110 && y > 150) continue;
            circle(cr, x, y, j.range(2, 4));
        }
        setColor(cr, dress.main.darker(0.08));
        cairo_fill(cr);
    } else {
        // A blouse with a scooped neck and a dupatta over the left shoulder.
        auto blouse = [](cairo_t* c) {
            cairo_move_to(c, 40, 102);
            cairo_curve_to(c, 44, 170, 70, 230, 150, 276);
            cairo_curve_to(c, 210, 306, 270, 312, 310, 310);
            // The scoop's lowest point is 0.25 * 310 + 0.75 * 250 = 265. The trim below repeats
            // these numbers and must change with them.
            cairo_curve_to(c, 320, 250, 440, 250, 448, 310);
            cairo_curve_to(c, 488, 312, 548, 306, 608, 276);
            cairo_curve_to(c, 688, 230, 714, 170, 718, 102);
            cairo_close_path(c);
        };
        blouse(cr);
        fillLinear(cr, 0, 310, 0, 102, dress.main.lighter(0.1), dress.main.darker(0.12));
        setColor(cr, outline(dress.main));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 310, 310);
        cairo_curve_to(cr, 320, 250, 440, 250, 448, 310);
        stroke(cr, dress.trim, 10);
        cairo_move_to(cr, 120, 102);
        cairo_curve_to(cr, 150, 200, 210, 290, 280, 312);
        cairo_line_to(cr, 330, 300);
        cairo_curve_to(cr, 260, 260, 230, 170, 230, 102);
        cairo_close_path(cr);
        fillOutlined(cr, dress.trim, outline(dress.trim), 3);
    }
}

// Paints back to front, in model space with y up, as layer() sets it. The body must come before
// drawFace, whose head covers the top of the neck, and the eyes before it too, to show through the
// holes that the true asks for. Lashes and lips need the finished face under them, and the front
// hair lies over everything.
void drawWhole(cairo_t* cr, const Look& look, const Dress& dress, HairStyle style) {
    drawBackHair(cr, look, style);
    drawHeadSkin(cr, look);
    drawEyeWhites(cr);
    drawEyeBalls(cr, look);
    drawBody(cr, look, dress);
    drawFace(cr, look, true);
    drawLashes(cr, look);
    drawLips(cr, look.lips);
    drawFrontHair(cr, look, style);
}

}  // namespace assetgen::bride
