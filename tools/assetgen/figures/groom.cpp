// The groom figure model: his anchors and how each part of him is drawn.
#include "tools/assetgen/figures/groom.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/assetgen/style.h"

namespace assetgen::groom {

namespace {

// Draws a cartoon groom with cairo from one set of model-unit numbers. Model turns them into
// design space: at places a point, len sizes a length, and anchor gives the spots that several
// drawing steps share. drawGroom paints the body and then the head over it; within both, later
// shapes hide the ends of earlier ones, so the call order is part of the picture. Path builders
// add to the current path and leave filling or stroking to their caller. With haldi set in Look,
// paste or stains go on through a mask of the part's own shape. intoPicture sets up the y-up space
// the drawing expects.
constexpr double kPi = std::numbers::pi;

// Model units, face centre at (0, 0), y up. The face is an ellipse of these
// radii; everything else hangs off it.
constexpr double kFaceRx = 96, kFaceRy = 102;
// Shared by the eye drawing, the closed lids, the eye anchors, closedEyesBounds and withEyesAt, so
// a change here moves all of them together.
constexpr double kEyeX = 38, kEyeY = 17, kEyeRx = 22, kEyeRy = 26;
constexpr double kShoulderX = 114, kShoulderY = -152;
// The hand has to overlap the arm's end: the wrist's round cap reaches -440 - 22 = -462, while the
// hand's ellipse, 30 high from its centre at -468, starts at -438.
constexpr double kArmX = 126, kElbowY = -300, kWristY = -440, kHandY = -468, kHandR = 26;
// Used both for the drawn arm and for the mask of its paste; the two must agree or paste would
// spill past the arm or leave a bare rim.
constexpr double kArmWidth = 44;
constexpr double kHemY = -430;

// Right means the right of the picture, where x is positive. Shapes are written once for that side
// and their x is negated for the left.
Point mirrored(double ux, double uy, bool right) {
    return {right ? ux : -ux, uy};
}

void moveTo(cairo_t* cr, Point p) {
    cairo_move_to(cr, p.x, p.y);
}
void lineTo(cairo_t* cr, Point p) {
    cairo_line_to(cr, p.x, p.y);
}
void curveTo(cairo_t* cr, Point a, Point b, Point c) {
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
}

// Fills the path with `fill` and strokes it with the fill's soft outline.
void fillSoft(cairo_t* cr, const Model& m, Color fill, double outline = 3.5) {
    // Needs the shape to be the whole current path. The fill keeps the path for the outline, and
    // the stroke then clears it, so the next shape starts empty. The stroke is centred on the
    // edge: with the default 3.5, half lies outside the shape and half covers the fill.
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, softOutline(fill));
    cairo_set_line_width(cr, m.len(outline));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A thick limb along a polyline: outline first, then the fill inside it, so
// the joints stay round and seamless.
void limb(cairo_t* cr, const Model& m, std::initializer_list<Point> points, double width,
          Color fill) {
    // Cap and join are set without a save, so they stay in force on the context after the limb is
    // done.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is rebuilt in both passes because cairo_stroke clears it. The first pass is 7 units
    // wider, which leaves a 3.5 unit rim on either side once the second covers the middle.
    // Outlining the segments one by one would leave lines across the joints.
    for (int pass = 0; pass < 2; ++pass) {
        bool first = true;
        for (Point p : points) {
            if (first)
                moveTo(cr, p);
            else
                lineTo(cr, p);
            first = false;
        }
        setColor(cr, pass == 0 ? softOutline(fill) : fill);
        cairo_set_line_width(cr, m.len(pass == 0 ? width + 7 : width));
        cairo_stroke(cr);
    }
}

// Turmeric paste over whatever `shape` outlines: a thick base coat with lumpy,
// lighter and darker dabs and a few finger streaks, so it reads as smeared
// paste rather than yellow paint.
// `shape` paints the area to cover (fill or stroke, in any opaque colour).
void masked(cairo_t* cr, const PathFn& shape, Box area, const std::function<void()>& paint) {
    // Works in two groups: the first holds the paint, the second the shape, and the paint is then
    // laid down through the shape's alpha. The current path should be empty on entry, since the
    // rectangle below is added to it and becomes part of the clip.
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_rectangle(cr, area.left, area.bottom, area.width(), area.height());
    // This clip lasts only until the group is popped, as cairo saves and restores the state around
    // a group. It therefore cuts the paint but not the mask drawn next.
    cairo_clip(cr);
    paint();
    cairo_pattern_t* layer = cairo_pop_group(cr);
    cairo_push_group(cr);
    // Only alpha matters in a mask, so black serves; it has to be opaque, or the paint would come
    // out fainter than it was mixed.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    shape(cr);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, layer);
    cairo_mask(cr, mask);
    // Popping a group hands its pattern to the caller, so both are released here, after the mask
    // call has used them.
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(layer);
    cairo_restore(cr);
}

// The shape a path builder outlines, filled.
PathFn filled(const PathFn& path) {
    // Captures the builder by value, because the argument is often a temporary made from a lambda.
    // Anything that lambda itself holds by reference must still outlive the use of the result.
    return [path](cairo_t* c) {
        path(c);
        cairo_fill(c);
    };
}

// Fills the whole area without regard to the shape; masked does the cutting. The even coat goes
// down first so that no gap between the random dabs is left bare.
void pasteLayer(cairo_t* cr, const Model& m, Box area, unsigned seed, double coat) {
    setColor(cr, colors::haldi.withAlpha(coat));
    cairo_paint(cr);
    Jitter j(seed);
    // The number of dabs follows the area, and len is applied twice because the divisor is an area
    // too. At scale 1 an ear's box of 36 x 52 gives 1872 / 220 = 8 dabs, while the face's 192 x
    // 204 gives 178, which is held to 160.
    const int dabs =
        std::clamp(static_cast<int>(area.width() * area.height() / m.len(m.len(220))), 8, 160);
    for (int i = 0; i < dabs; ++i) {
        // The order of the random draws is part of the result: adding, dropping or swapping one
        // shifts the values of those that follow for the same seed.
        const double x = j.range(area.left, area.right), y = j.range(area.bottom, area.top);
        const double r = m.len(j.range(7, 18));
        const bool light = j.next() < 0.55;
        const Color c = light ? colors::haldi.lighter(0.35) : colors::haldi.darker(0.12);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // Fading to zero alpha at the rim gives the dab a soft edge, so overlapping dabs blend
        // into lumps instead of showing as discs.
        fillRadial(cr, x, y, r, c.withAlpha(0.8), c.withAlpha(0));
        cairo_new_path(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Streaks follow the dab count: 8 dabs give 8 / 6 + 2 = 3 streaks and 160 give 28.
    for (int i = 0; i < dabs / 6 + 2; ++i) {
        const double x = j.range(area.left, area.right), y = j.range(area.bottom, area.top);
        // Within 0.6 radians of straight up, about 34 degrees to either side, so the streaks run
        // roughly the same way.
        const double a = j.range(-0.6, 0.6) + kPi / 2;
        const double l = m.len(j.range(18, 40));
        cairo_move_to(cr, x, y);
        // The two control points are pushed 5 units to opposite sides, which bends the streak into
        // a slight S.
        cairo_curve_to(cr, x + std::cos(a) * l * 0.3 + m.len(5), y + std::sin(a) * l * 0.3,
                       x + std::cos(a) * l * 0.7 - m.len(5), y + std::sin(a) * l * 0.7,
                       x + std::cos(a) * l, y + std::sin(a) * l);
        setColor(cr, colors::haldi.lighter(0.5).withAlpha(0.55));
        cairo_set_line_width(cr, m.len(4));
        cairo_stroke(cr);
    }
}

// The area does three jobs: it clips the paint, sets how many dabs there are and bounds where they
// fall. It should hold the shape closely, since a much larger box spends dabs where the mask hides
// them.
void paste(cairo_t* cr, const Model& m, const PathFn& shape, Box area, unsigned seed,
           double coat = 0.86) {
    masked(cr, shape, area, [&] { pasteLayer(cr, m, area, seed, coat); });
}

// Yellow splashes on cloth: fewer, paler and patchier than the paste on skin.
void stainLayer(cairo_t* cr, const Model& m, Box area, unsigned seed) {
    Jitter j(seed);
    // One splash per 900 square units, between 6 and 60. At scale 1 the seated lap's box of 220 x
    // 84 gives 20, and the kurta's 320 x 310 gives 110, held to 60.
    const int count =
        std::clamp(static_cast<int>(area.width() * area.height() / m.len(m.len(900))), 6, 60);
    for (int i = 0; i < count; ++i) {
        const double x = j.range(area.left, area.right), y = j.range(area.bottom, area.top);
        const double r = m.len(j.range(8, 20));
        cairo_new_path(cr);
        // Five circles make one blob, and they are filled together as a single path. Filling them
        // separately would darken the half-transparent colour wherever they overlap.
        for (int k = 0; k < 5; ++k) {
            const double a = j.range(0, 2 * kPi), d = j.range(0, r * 0.6);
            // Without a new sub-path cairo would join the end of one circle to the start of the
            // next with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, r * j.range(0.4, 0.8), 0,
                      2 * kPi);
        }
        setColor(cr, colors::haldi.withAlpha(0.62));
        cairo_fill(cr);
    }
}

void stains(cairo_t* cr, const Model& m, const PathFn& shape, Box area, unsigned seed) {
    masked(cr, shape, area, [&] { stainLayer(cr, m, area, seed); });
}

// ---- the body ------------------------------------------------------------

void neckPath(cairo_t* cr, const Model& m) {
    // Starts at -70, above the chin at -102, so the face drawn later covers the neck's top edge.
    // The lower end is likewise tucked under the kurta or torso.
    moveTo(cr, m.at(-24, -70));
    lineTo(cr, m.at(-26, -150));
    curveTo(cr, m.at(-10, -160), m.at(10, -160), m.at(26, -150));
    lineTo(cr, m.at(24, -70));
    cairo_close_path(cr);
}

// Runs from the left of the neckline down the left sleeve, up to the armpit, along the hem and
// back up the right side in mirrored steps. A change to a point on one side needs the same change
// on the other to keep him symmetrical.
void kurtaPath(cairo_t* cr, const Model& m) {
    moveTo(cr, m.at(-30, -138));
    curveTo(cr, m.at(-60, -142), m.at(-kShoulderX + 10, -150), m.at(-kShoulderX, kShoulderY));
    // A short sleeve on each side.
    curveTo(cr, m.at(-kShoulderX - 22, -170), m.at(-kArmX - 24, -210), m.at(-kArmX - 26, -262));
    // The sleeve's open end spans x 106 to 152 and the arm at the elbow spans 104 to 148, so the
    // arm seems to come out of the cuff.
    lineTo(cr, m.at(-kArmX + 20, -270));
    lineTo(cr, m.at(-96, -240));
    curveTo(cr, m.at(-92, -300), m.at(-94, -370), m.at(-104, kHemY));
    curveTo(cr, m.at(-40, kHemY - 10), m.at(40, kHemY - 10), m.at(104, kHemY));
    curveTo(cr, m.at(94, -370), m.at(92, -300), m.at(96, -240));
    lineTo(cr, m.at(kArmX - 20, -270));
    lineTo(cr, m.at(kArmX + 26, -262));
    curveTo(cr, m.at(kArmX + 24, -210), m.at(kShoulderX + 22, -170), m.at(kShoulderX, kShoulderY));
    curveTo(cr, m.at(kShoulderX - 10, -150), m.at(60, -142), m.at(30, -138));
    // The round neckline dips into a short opening at the front.
    curveTo(cr, m.at(20, -168), m.at(-20, -168), m.at(-30, -138));
    cairo_close_path(cr);
}

// The bare chest and shoulders under the kurta, so a dress-up body without
// clothes still reads as a body.
void torsoPath(cairo_t* cr, const Model& m) {
    // Follows the kurta's outline without the sleeves, and ends 10 units above the hem line.
    moveTo(cr, m.at(-26, -140));
    curveTo(cr, m.at(-60, -144), m.at(-kShoulderX + 6, -150),
            m.at(-kShoulderX - 4, kShoulderY - 14));
    curveTo(cr, m.at(-100, -260), m.at(-92, -340), m.at(-96, kHemY + 10));
    lineTo(cr, m.at(96, kHemY + 10));
    curveTo(cr, m.at(92, -340), m.at(100, -260), m.at(kShoulderX + 4, kShoulderY - 14));
    curveTo(cr, m.at(kShoulderX - 6, -150), m.at(60, -144), m.at(26, -140));
    cairo_close_path(cr);
}

void lapPath(cairo_t* cr, const Model& m) {
    // Seated and seen from the front: the thighs come towards us as one broad
    // shape ending in two rounded knees.
    moveTo(cr, m.at(-104, kHemY + 20));
    // Both knees curve into (0, -470), which makes the notch between them. The top edge at -410
    // lies above the kurta's hem at -430, so the kurta drawn afterwards hides it.
    curveTo(cr, m.at(-118, -450), m.at(-104, -482), m.at(-70, -490));
    curveTo(cr, m.at(-40, -494), m.at(-14, -484), m.at(0, -470));
    curveTo(cr, m.at(14, -484), m.at(40, -494), m.at(70, -490));
    curveTo(cr, m.at(104, -482), m.at(118, -450), m.at(104, kHemY + 20));
    cairo_close_path(cr);
}

// Points already in design space, from the hidden upper end of the leg down to the foot.
struct LegLine {
    Point top, ankle, foot;
};

// The foot points repeat the values that anchor returns for the feet, (72, -598) seated and (58,
// -792) standing, so the two must be changed together. When seated the line covers just the shin,
// as lapPath draws the thighs.
LegLine leg(const Model& m, bool right) {
    auto p = [&](double x, double y) {
        const Point q = mirrored(x, y, right);
        return m.at(q.x, q.y);
    };
    if (m.pose == Pose::Sitting) return {p(60, -470), p(62, -560), p(72, -598)};
    return {p(48, -420), p(46, -770), p(58, -792)};
}

void drawLegs(cairo_t* cr, const Model& m, const Look& look) {
    // Without clothes the same limb and lap shapes are painted in skin colour, so bare legs need
    // no shapes of their own.
    const Color cloth = look.clothes ? look.pyjama : colors::skin;
    for (bool right : {false, true}) {
        const LegLine l = leg(m, right);
        const double sign = right ? 1 : -1;
        // The foot first, so the trouser hem covers its top.
        auto foot = [&](cairo_t* c) {
            ellipse(c, Point{l.foot.x, l.foot.y + m.len(8)}, m.len(36), m.len(20));
        };
        foot(cr);
        fillSoft(cr, m, colors::skin);
        if (look.haldi) {
            paste(cr, m, filled(foot),
                  {l.foot.x - m.len(34), l.foot.y - m.len(12), l.foot.x + m.len(34),
                   l.foot.y + m.len(24)},
                  right ? 71 : 72);
        }
        // Toes.
        for (int t = 0; t < 4; ++t) {
            // The first toe is the one nearest the body's midline and the largest: the radii run
            // 7.5, 6.7, 5.9, 5.1 while each next toe sits one unit higher.
            const double tx = l.foot.x + sign * m.len(-22 + 13 * t);
            cairo_arc(cr, tx, l.foot.y - m.len(6 - t), m.len(7.5 - t * 0.8), 0, 2 * kPi);
            // The toes are drawn over the pasted foot, so they need a paste colour of their own or
            // they would show as clean skin.
            fillSoft(cr, m, look.haldi ? colors::haldi.lighter(0.1) : colors::skin, 2);
        }
        limb(cr, m, {l.top, l.ankle}, 56, cloth);
        if (look.haldi && look.clothes) {
            const double w = m.len(34);
            // The mask strokes the leg line at the limb's own width of 56, so stains end at the
            // edge of the cloth. The box reaches 34 below the ankle to take in the round end,
            // which extends 28.
            auto shin = [&](cairo_t* c) {
                moveTo(c, l.top);
                lineTo(c, l.ankle);
                cairo_save(c);
                cairo_set_line_width(c, m.len(56));
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(c);
                cairo_restore(c);
            };
            stains(cr, m, shin, {l.ankle.x - w, l.ankle.y - w, l.ankle.x + w, l.top.y},
                   right ? 81 : 82);
        }
    }
    // The lap comes after both legs so that it covers the upper ends of the shins.
    if (m.pose == Pose::Sitting) {
        lapPath(cr, m);
        fillSoft(cr, m, cloth);
        if (look.haldi && look.clothes) {
            const Point a = m.at(-110, -494), b = m.at(110, kHemY + 20);
            stains(cr, m, filled([&](cairo_t* c) { lapPath(c, m); }), {a.x, a.y, b.x, b.y}, 91);
        }
    }
}

Point elbow(const Model& m, bool right) {
    const Point q = mirrored(kArmX, kElbowY, right);
    return m.at(q.x, q.y);
}

// Goes through the same shoulder, elbow and wrist points as drawArm, so the paste lies exactly
// over the limb.
void armPath(cairo_t* cr, const Model& m, bool right, double extra) {
    // For clipping the paste: the arm as one rounded band.
    const Point s = m.at(mirrored(kArmX - 8, kShoulderY - 50, right).x, kShoulderY - 50);
    const Point e = elbow(m, right);
    const Point w = m.at(mirrored(kArmX + 2, kWristY, right).x, kWristY);
    // In cairo the path is not part of the saved state, so it survives the restore while width,
    // cap and join do not. Whoever strokes this path must set those again.
    cairo_save(cr);
    cairo_set_line_width(cr, m.len(kArmWidth + extra));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    moveTo(cr, s);
    lineTo(cr, e);
    lineTo(cr, w);
    cairo_restore(cr);
}

void handPath(cairo_t* cr, const Model& m, bool right) {
    const Point h = m.anchor(right ? Feature::RightHand : Feature::LeftHand);
    ellipse(cr, h, m.len(kHandR), m.len(kHandR + 4));
}

}  // namespace

// Draws bare skin only; drawArm adds paste over the finished hand, creases and all.
void drawHand(cairo_t* cr, const Model& m, bool right) {
    const double sign = right ? 1 : -1;
    handPath(cr, m, right);
    fillSoft(cr, m, colors::skin);
    // The thumb, towards the body.
    const Point h = m.anchor(right ? Feature::RightHand : Feature::LeftHand);
    ellipse(cr, Point{h.x - sign * m.len(20), h.y + m.len(6)}, m.len(9), m.len(15));
    fillSoft(cr, m, colors::skin, 2.5);
    // Finger creases.
    for (int f = 0; f < 3; ++f) {
        // Creases sit at -6, 2 and 10 units from the hand's centre, mirrored for the left. They
        // end 26 below it, still inside the ellipse: at 10 units out its edge is about 27.7 down.
        const double fx = h.x + sign * m.len(-6 + 8 * f);
        cairo_move_to(cr, fx, h.y - m.len(12));
        cairo_line_to(cr, fx, h.y - m.len(26));
    }
    setColor(cr, colors::skinShade);
    cairo_set_line_width(cr, m.len(2.2));
    cairo_stroke(cr);
}

namespace {

void drawArm(cairo_t* cr, const Model& m, const Look& look, bool right) {
    const double sign = right ? 1 : -1;
    const Point s = m.at(sign * (kArmX - 8), kShoulderY - 50);
    const Point e = elbow(m, right);
    const Point w = m.at(sign * (kArmX + 2), kWristY);
    limb(cr, m, {s, e, w}, kArmWidth, colors::skin);
    drawHand(cr, m, right);
    const Point h = m.anchor(right ? Feature::RightHand : Feature::LeftHand);
    if (look.haldi) {
        // The arm is stroked and the hand filled as two separate steps. Both leave opaque alpha in
        // the mask, so where they overlap the paste gets no thicker.
        auto shape = [&](cairo_t* c) {
            armPath(c, m, right, 0);
            cairo_save(c);
            cairo_set_line_width(c, m.len(kArmWidth));
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(c);
            cairo_restore(c);
            handPath(c, m, right);
            cairo_fill(c);
        };
        // Taking the smaller and larger x lets one formula serve both arms: the outermost point is
        // the wrist, at 128 against the shoulder's 118, which is the left end of the box on one
        // side and the right end on the other.
        const double l = std::min(s.x, w.x) - m.len(40), r = std::max(s.x, w.x) + m.len(40);
        paste(cr, m, shape, {l, h.y - m.len(32), r, s.y + m.len(20)}, right ? 51 : 52);
    }
}

void drawKurta(cairo_t* cr, const Model& m, const Look& look) {
    // The bare torso replaces the kurta entirely, so none of the folds, trim or stains below
    // apply.
    if (!look.clothes) {
        torsoPath(cr, m);
        fillSoft(cr, m, colors::skin);
        if (look.haldi) {
            const Point a = m.at(-110, kHemY), b = m.at(110, -130);
            paste(cr, m, filled([&](cairo_t* c) { torsoPath(c, m); }), {a.x, a.y, b.x, b.y}, 41);
        }
        return;
    }
    kurtaPath(cr, m);
    Point top = m.at(0, -140), bottom = m.at(0, kHemY);
    // The gradient runs from the lighter neck to the darker hem. The outline stroke below relies
    // on the kurta path still being current after this fill.
    fillLinear(cr, 0, top.y, 0, bottom.y, look.kurta.lighter(0.3), look.kurta.darker(0.06));
    setColor(cr, softOutline(look.kurta));
    // No line cap is set in this function. Called from drawBody after the arms, it inherits the
    // round cap left by limb, which shapes the ends of the folds, placket and cuffs.
    cairo_set_line_width(cr, m.len(3.5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A few soft folds.
    for (double x : {-58.0, 54.0}) {
        moveTo(cr, m.at(x, -250));
        curveTo(cr, m.at(x + 6, -300), m.at(x - 6, -360), m.at(x + 4, kHemY + 8));
    }
    setColor(cr, softOutline(look.kurta).withAlpha(0.35));
    cairo_set_line_width(cr, m.len(3));
    cairo_stroke(cr);
    // The golden placket with its buttons, and a golden hem and cuffs.
    moveTo(cr, m.at(0, -162));
    lineTo(cr, m.at(0, -300));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, m.len(10));
    cairo_stroke(cr);
    for (int b = 0; b < 4; ++b) {
        // Buttons fall at -182, -216, -250 and -284, all within the placket, which ends at -300.
        const Point p = m.at(0, -182 - 34 * b);
        cairo_arc(cr, p.x, p.y, m.len(5), 0, 2 * kPi);
        fillSoft(cr, m, palette::deepGold, 1.5);
    }
    // Lies 4 units above the kurta's edge, half of its width of 8, so the band's outer side meets
    // the hem.
    moveTo(cr, m.at(-102, kHemY + 4));
    curveTo(cr, m.at(-40, kHemY - 6), m.at(40, kHemY - 6), m.at(102, kHemY + 4));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, m.len(8));
    cairo_stroke(cr);
    for (bool right : {false, true}) {
        const double sign = right ? 1 : -1;
        moveTo(cr, m.at(sign * (kArmX + 24), -258));
        lineTo(cr, m.at(sign * (kArmX - 18), -266));
    }
    // The cuffs use the gold and the width of 8 still set from the hem, so a new colour or width
    // must not be slipped in between.
    cairo_stroke(cr);
    // Stains come last, so they also fall on the gold trim and buttons.
    if (look.haldi) {
        const Point a = m.at(-160, kHemY - 10), b = m.at(160, -130);
        stains(cr, m, filled([&](cairo_t* c) { kurtaPath(c, m); }), {a.x, a.y, b.x, b.y}, 31);
    }
}

// ---- the head ------------------------------------------------------------

void facePath(cairo_t* cr, const Model& m) {
    // A soft egg: full cheeks, a small rounded chin.
    const double rx = kFaceRx, ry = kFaceRy;
    // The widest point is slightly above the middle, at 0.05 x 102 = 5.1. Control points lie level
    // with the top and chin and straight above and below the sides, which keeps the four curves
    // joined without corners.
    moveTo(cr, m.at(0, ry));
    curveTo(cr, m.at(rx * 0.56, ry), m.at(rx, ry * 0.6), m.at(rx, ry * 0.05));
    curveTo(cr, m.at(rx, -ry * 0.5), m.at(rx * 0.55, -ry), m.at(0, -ry));
    curveTo(cr, m.at(-rx * 0.55, -ry), m.at(-rx, -ry * 0.5), m.at(-rx, ry * 0.05));
    curveTo(cr, m.at(-rx, ry * 0.6), m.at(-rx * 0.56, ry), m.at(0, ry));
    cairo_close_path(cr);
}

void earPath(cairo_t* cr, const Model& m, bool right) {
    ellipse(cr, m.anchor(right ? Feature::RightEar : Feature::LeftEar), m.len(16), m.len(25));
}

void hairPath(cairo_t* cr, const Model& m) {
    // A thick cap with a side parting and a swoop of fringe to the right.
    moveTo(cr, m.at(-98, 8));
    // The highest control point, 136, is the figure's top in bounds. A Bezier curve stays within
    // its control points, so raising the hair beyond it means raising bounds and checking
    // faceBounds, which stops at 140.
    curveTo(cr, m.at(-112, 90), m.at(-60, 128), m.at(-4, 124));
    curveTo(cr, m.at(30, 136), m.at(92, 118), m.at(104, 60));
    curveTo(cr, m.at(110, 36), m.at(104, 14), m.at(96, 4));
    curveTo(cr, m.at(92, 30), m.at(86, 50), m.at(74, 62));
    // From here the path comes back along the fringe's lower edge, between about 60 and 84,
    // leaving the brows at 56 in view.
    curveTo(cr, m.at(40, 84), m.at(-6, 82), m.at(-30, 66));
    curveTo(cr, m.at(-44, 76), m.at(-70, 80), m.at(-84, 58));
    curveTo(cr, m.at(-88, 40), m.at(-90, 20), m.at(-98, 8));
    cairo_close_path(cr);
}

void drawEye(cairo_t* cr, const Model& m, bool right) {
    const Point c = m.anchor(right ? Feature::RightEye : Feature::LeftEye);
    ellipse(cr, c, m.len(kEyeRx), m.len(kEyeRy));
    fillSoft(cr, m, palette::white, 3);
    // Looking a touch towards the viewer's centre, which reads as friendly.
    const double look = right ? -2 : 2;
    const Point iris{c.x + m.len(look), c.y - m.len(3)};
    cairo_arc(cr, iris.x, iris.y, m.len(15), 0, 2 * kPi);
    fillRadial(cr, iris.x, iris.y - m.len(5), m.len(16), colors::iris.lighter(0.25),
               colors::iris.darker(0.2));
    cairo_new_path(cr);
    cairo_arc(cr, iris.x, iris.y, m.len(8), 0, 2 * kPi);
    setColor(cr, hex(0x1E0F0A));
    cairo_fill(cr);
    // Both highlights sit at the same offsets in either eye instead of being mirrored, as if one
    // light shone on both.
    cairo_arc(cr, iris.x + m.len(5), iris.y + m.len(6), m.len(4.5), 0, 2 * kPi);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_arc(cr, iris.x - m.len(5), iris.y - m.len(5), m.len(2.2), 0, 2 * kPi);
    cairo_fill(cr);
    // The upper lid line, a little heavier than the outline.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, m.len(kEyeRx + 1), m.len(kEyeRy + 1));
    // With y up, 0.15 to 0.85 of pi runs over the top, from 27 to 153 degrees. The scale is undone
    // before the stroke, otherwise the line's width would be stretched along with the ellipse.
    cairo_arc(cr, 0, 0, 1, kPi * 0.15, kPi * 0.85);
    cairo_restore(cr);
    setColor(cr, colors::hair);
    cairo_set_line_width(cr, m.len(4));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawBrow(cairo_t* cr, const Model& m, bool right) {
    const Point b = m.anchor(right ? Feature::RightBrow : Feature::LeftBrow);
    const double sign = right ? 1 : -1;
    // Goes from the inner end outwards; sign mirrors the arch so that both brows rise away from
    // the nose.
    cairo_move_to(cr, b.x - sign * m.len(18), b.y - m.len(3));
    cairo_curve_to(cr, b.x - sign * m.len(6), b.y + m.len(6), b.x + sign * m.len(8), b.y + m.len(6),
                   b.x + sign * m.len(19), b.y - m.len(1));
    setColor(cr, colors::hair);
    cairo_set_line_width(cr, m.len(7));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawMouth(cairo_t* cr, const Model& m) {
    const Point c = m.anchor(Feature::Mouth);
    // Needed three times, because the fill, the clip and the final stroke each use up the path.
    auto mouth = [&](cairo_t* k) {
        cairo_move_to(k, c.x - m.len(24), c.y + m.len(6));
        cairo_curve_to(k, c.x - m.len(10), c.y + m.len(2), c.x + m.len(10), c.y + m.len(2),
                       c.x + m.len(24), c.y + m.len(6));
        cairo_curve_to(k, c.x + m.len(20), c.y - m.len(20), c.x - m.len(20), c.y - m.len(20),
                       c.x - m.len(24), c.y + m.len(6));
        cairo_close_path(k);
    };
    mouth(cr);
    setColor(cr, hex(0x7A2430));
    cairo_fill(cr);
    // The tongue and teeth are larger than the opening. At the centre it runs from 3 above the
    // anchor to 13.5 below, while the teeth reach 5 up and the tongue 22 down, so the clip trims
    // both. It is lifted before the outline, whose outer half would otherwise be cut off.
    cairo_save(cr);
    mouth(cr);
    cairo_clip(cr);
    ellipse(cr, Point{c.x, c.y - m.len(14)}, m.len(13), m.len(8));
    setColor(cr, hex(0xE8707A));
    cairo_fill(cr);
    cairo_rectangle(cr, c.x - m.len(16), c.y, m.len(32), m.len(5));
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_restore(cr);
    mouth(cr);
    setColor(cr, softOutline(colors::lips));
    cairo_set_line_width(cr, m.len(3));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Takes the outline from the fill itself, darkened and drawn towards ink, so every part gets an
// edge of its own hue.
Color softOutline(Color fill) {
    return mix(fill.darker(0.32), palette::ink, 0.18);
}

Model Model::withEyesAt(Point eyes, double scale, Pose pose) {
    // Works back from the eyes to the face centre, which lies 17 units lower. Eyes at (100, 200)
    // with scale 2 put the centre at (100, 200 - 34) = (100, 166).
    return {{eyes.x, eyes.y - kEyeY * scale}, scale, pose};
}

Point Model::anchor(Feature f) const {
    switch (f) {
        case Feature::Head:
            return head;
        case Feature::LeftEye:
            return at(-kEyeX, kEyeY);
        case Feature::RightEye:
            return at(kEyeX, kEyeY);
        case Feature::Eyes:
            return at(0, kEyeY);
        case Feature::LeftBrow:
            return at(-40, 56);
        case Feature::RightBrow:
            return at(40, 56);
        case Feature::Nose:
            return at(0, -12);
        case Feature::Mouth:
            return at(0, -46);
        case Feature::LeftCheek:
            return at(-60, -24);
        case Feature::RightCheek:
            return at(60, -24);
        case Feature::Chin:
            return at(0, -kFaceRy);
        case Feature::Forehead:
            return at(0, 70);
        case Feature::Crown:
            return at(0, 126);
        case Feature::LeftEar:
            return at(-kFaceRx + 2, 2);
        case Feature::RightEar:
            return at(kFaceRx - 2, 2);
        case Feature::Neck:
            return at(0, -118);
        case Feature::LeftShoulder:
            return at(-kShoulderX, kShoulderY);
        case Feature::RightShoulder:
            return at(kShoulderX, kShoulderY);
        case Feature::Chest:
            return at(0, -205);
        case Feature::Waist:
            return at(0, -380);
        case Feature::LeftElbow:
            return at(-kArmX, kElbowY);
        case Feature::RightElbow:
            return at(kArmX, kElbowY);
        case Feature::LeftHand:
            return at(-kArmX - 2, kHandY);
        case Feature::RightHand:
            return at(kArmX + 2, kHandY);
        case Feature::LeftKnee:
            // Only knees and feet depend on the pose; the other anchors are the same seated or
            // standing.
            return pose == Pose::Sitting ? at(-66, -486) : at(-47, -600);
        case Feature::RightKnee:
            return pose == Pose::Sitting ? at(66, -486) : at(47, -600);
        case Feature::LeftFoot:
            return pose == Pose::Sitting ? at(-72, -598) : at(-58, -792);
        case Feature::RightFoot:
            return pose == Pose::Sitting ? at(72, -598) : at(58, -792);
    }
    // Reached only by a value that matches none of the cases; it falls back to the face centre.
    return head;
}

Box Model::bounds() const {
    // The lower limit clears the lowest toe by 12.5 units in either pose: standing, the toe ends
    // at -792 - 6 - 7.5 = -805.5 against -818. Sideways 166 clears the hand, which reaches 154.
    const Point lo = at(-kArmX - 40, pose == Pose::Sitting ? -624 : -818);
    const Point hi = at(kArmX + 40, 136);
    return {lo.x, lo.y, hi.x, hi.y};
}

Box Model::closedEyesBounds() const {
    // Gives x from -66 to 66 and y from -15 to 49. The lids drawn by drawClosedEyes reach 64
    // sideways and -13 to 47, so 2 units are left around them.
    const Point lo = at(-kEyeX - kEyeRx - 6, kEyeY - kEyeRy - 6);
    const Point hi = at(kEyeX + kEyeRx + 6, kEyeY + kEyeRy + 6);
    return {lo.x, lo.y, hi.x, hi.y};
}

Box Model::faceBounds() const {
    // Takes in the ears, which reach 94 + 16 = 110 of the 120 allowed, and the hair, but not the
    // neck.
    const Point lo = at(-kFaceRx - 24, -kFaceRy - 6);
    const Point hi = at(kFaceRx + 24, 140);
    return {lo.x, lo.y, hi.x, hi.y};
}

void intoPicture(cairo_t* cr, Point centre, int w, int h) {
    // Cairo applies these to a point in reverse order: shift, flip, then move to the middle. With
    // centre (100, 200) and a 50 x 50 picture, (110, 205) becomes (10, 5), then (10, -5), then
    // (35, 20). The transform stays on the context, so a caller who needs the old one must save it
    // first.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, -centre.x, -centre.y);
}

void drawBody(cairo_t* cr, const Model& m, const Look& look) {
    // Legs go first because the kurta or torso hides their tops, and the arms come before the
    // kurta so that the sleeves cover the shoulders.
    drawLegs(cr, m, look);
    neckPath(cr, m);
    fillSoft(cr, m, colors::skin);
    if (look.haldi) {
        const Point a = m.at(-30, -160), b = m.at(30, -70);
        paste(cr, m, filled([&](cairo_t* c) { neckPath(c, m); }), {a.x, a.y, b.x, b.y}, 21);
    }
    // A soft shadow under the chin.
    ellipse(cr, m.at(0, -96), m.len(26), m.len(10));
    // Fainter over paste, where the full skin shade would stand out against the yellow.
    setColor(cr, colors::skinShade.withAlpha(look.haldi ? 0.25 : 0.5));
    cairo_fill(cr);
    for (bool right : {false, true}) drawArm(cr, m, look, right);
    drawKurta(cr, m, look);
}

void drawHead(cairo_t* cr, const Model& m, const Look& look) {
    const Box face{m.at(-kFaceRx, -kFaceRy).x, m.at(0, -kFaceRy).y, m.at(kFaceRx, 0).x,
                   m.at(0, kFaceRy).y};
    // Ears are drawn before the face, which covers their inner part and leaves only the outer rim
    // showing.
    for (bool right : {false, true}) {
        earPath(cr, m, right);
        fillSoft(cr, m, colors::skin);
        const Point e = m.anchor(right ? Feature::RightEar : Feature::LeftEar);
        ellipse(cr, Point{e.x + (right ? 1 : -1) * m.len(3), e.y}, m.len(7), m.len(13));
        setColor(cr, colors::skinShade.withAlpha(0.6));
        cairo_fill(cr);
        if (look.haldi) {
            paste(cr, m, filled([&](cairo_t* c) { earPath(c, m, right); }),
                  {e.x - m.len(18), e.y - m.len(26), e.x + m.len(18), e.y + m.len(26)},
                  right ? 12 : 13);
        }
    }
    facePath(cr, m);
    fillSoft(cr, m, colors::skin);
    // A thinner coat than the default 0.86; drawClosedEyes mixes its lid colour with the same 0.8,
    // so keep the two in step.
    if (look.haldi) paste(cr, m, filled([&](cairo_t* c) { facePath(c, m); }), face, 11, 0.8);
    for (bool right : {false, true}) {
        const Point c = m.anchor(right ? Feature::RightCheek : Feature::LeftCheek);
        cairo_arc(cr, c.x, c.y, m.len(17), 0, 2 * kPi);
        // Blush goes over the paste, not under it, so that the cheeks still show through haldi.
        fillRadial(cr, c.x, c.y, m.len(17), colors::blush.withAlpha(0.45),
                   colors::blush.withAlpha(0));
        cairo_new_path(cr);
    }
    hairPath(cr, m);
    const Point top = m.at(0, 130), low = m.at(0, 10);
    // As with the kurta, the stroke that follows needs the hair path to be still current after the
    // gradient.
    fillLinear(cr, 0, top.y, 0, low.y, colors::hair.lighter(0.18), colors::hair);
    setColor(cr, softOutline(colors::hair));
    cairo_set_line_width(cr, m.len(3.5));
    cairo_stroke(cr);
    // A sheen across the hair.
    moveTo(cr, m.at(-50, 104));
    curveTo(cr, m.at(-20, 116), m.at(20, 116), m.at(50, 106));
    setColor(cr, palette::white.withAlpha(0.22));
    cairo_set_line_width(cr, m.len(8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (bool right : {false, true}) {
        drawBrow(cr, m, right);
        drawEye(cr, m, right);
    }
    // The open eyes are always drawn first and the lids simply cover them, so this has to stay
    // after the loop above.
    if (look.eyesClosed) drawClosedEyes(cr, m, look);
    // The nose: a small soft hook.
    const Point n = m.anchor(Feature::Nose);
    cairo_move_to(cr, n.x - m.len(5), n.y + m.len(14));
    cairo_curve_to(cr, n.x - m.len(8), n.y + m.len(2), n.x - m.len(4), n.y - m.len(4),
                   n.x + m.len(6), n.y - m.len(2));
    setColor(cr, colors::skinShade);
    cairo_set_line_width(cr, m.len(3.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    drawMouth(cr, m);
}

void drawClosedEyes(cairo_t* cr, const Model& m, const Look& look) {
    for (bool right : {false, true}) {
        const Point c = m.anchor(right ? Feature::RightEye : Feature::LeftEye);
        // Four units larger than the eye, because the open eye's lid line reaches 3 beyond it: 1
        // from its larger radius and 2 from half its width.
        ellipse(cr, c, m.len(kEyeRx + 4), m.len(kEyeRy + 4));
        setColor(cr, look.haldi ? mix(colors::skin, colors::haldi, 0.8) : colors::skin);
        cairo_fill(cr);
        // The lid's crease above and the lashes' curve, smiling downwards.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y + m.len(2));
        cairo_scale(cr, m.len(kEyeRx), m.len(12));
        // The negative direction takes the arc through the bottom, so the lashes' line hangs down.
        // Plain cairo_arc with these angles would go the long way round over the top.
        cairo_arc_negative(cr, 0, 0, 1, -kPi * 0.08, -kPi * 0.92);
        cairo_restore(cr);
        setColor(cr, colors::hair);
        cairo_set_line_width(cr, m.len(4.5));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        const double sign = right ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            // The three lashes start at -54, -90 and -126 degrees on the same flattened ellipse as
            // the curve above, 22 by 12, so their roots sit on the line.
            const double a = -kPi * (0.3 + 0.2 * k);
            const double x = c.x + std::cos(a) * m.len(kEyeRx);
            const double y = c.y + m.len(2) + std::sin(a) * m.len(12);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + sign * m.len(3) * (k - 1), y - m.len(7));
        }
        cairo_set_line_width(cr, m.len(2.5));
        cairo_stroke(cr);
        cairo_save(cr);
        // The crease is centred 4 units above the lash curve and bends the other way, through the
        // top of its ellipse.
        cairo_translate(cr, c.x, c.y + m.len(6));
        cairo_scale(cr, m.len(kEyeRx - 2), m.len(12));
        cairo_arc(cr, 0, 0, 1, kPi * 0.2, kPi * 0.8);
        cairo_restore(cr);
        setColor(cr, colors::skinShade.withAlpha(0.7));
        cairo_set_line_width(cr, m.len(2.2));
        cairo_stroke(cr);
    }
}

void drawGroom(cairo_t* cr, const Model& m, const Look& look) {
    // The head must follow the body: the chin covers the top of the neck and most of the shadow
    // drawn there.
    drawBody(cr, m, look);
    drawHead(cr, m, look);
}

}  // namespace assetgen::groom
