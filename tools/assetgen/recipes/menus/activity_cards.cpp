// The chooser's seven activity cards, each an arched frame round a picture of
// its activity (spa, haldi, hand mehndi, foot mehndi, makeup, the bride's dress,
// the groom's dress) with its number and its name.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "scenes/menus/level_screen_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace ls = level_screen;
constexpr double kPi = std::numbers::pi;
// Held as doubles so that halves and fractions of the card size below are not cut to whole
// numbers.
constexpr double kW = ls::kCardW, kH = ls::kCardH;
// The picture window of every card, and its centre.
constexpr double kArtX = 50, kArtY = 130, kArtW = kW - 100, kArtH = 430;
// These come to kW / 2 and 130 + 215 = 345, so the window is centred across the card but not down
// it. The art functions hang their own offsets on this point, so moving the window moves the
// pictures too.
constexpr double kCx = kArtX + kArtW / 2, kCy = kArtY + kArtH / 2;
const Color kHenna = hex(0x8A3A16);
// One default look shared by the spa, hand and foot pictures, so the bride's skin is the same
// colour on all three cards.
const bride::Look kLook{};

// Strokes whatever path has been built so far and uses it up, so several separate pieces can be
// gathered first and drawn with one call. The round cap and join stay set on the context
// afterwards, until an enclosing cairo_restore.
void line(cairo_t* cr, Color c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- the seven pictures, each centred on (kCx, kCy) ------------------------

void spaArt(cairo_t* cr) {
    // The bride relaxing: towel on her hair, cucumbers on her eyes, a face mask.
    cairo_save(cr);
    // The bride is drawn in her own coordinates, where y grows upwards; the negative scale turns
    // her upright. Her point (379, 470) lands on (kCx, 385), and everything up to the restore is
    // in her units. The towel's knot at y = 740, for instance, ends up at 385 - 270 * 0.64, about
    // 212 on the card, and a line width of 5 becomes 3.2.
    cairo_translate(cr, kCx, kCy + 40);
    cairo_scale(cr, 0.64, -0.64);
    cairo_translate(cr, -379, -470);
    bride::drawHeadSkin(cr, kLook);
    bride::drawBody(cr, kLook, bride::Dress{});
    bride::drawFace(cr, kLook, false);
    bride::drawClosedEyes(cr, kLook);
    bride::drawLips(cr, kLook.lips);
    for (bride::Feature cheek : {bride::Feature::leftCheek, bride::Feature::rightCheek}) {
        const bride::Point p = bride::anchor(cheek);
        // Five dots in two rows: k = 0..2 give x offsets -20, 0 and 20, then k = 3 and 4 start
        // again at -20, 24 units further on in y, which is higher on the face because y points up
        // here.
        for (int k = 0; k < 5; ++k) circle(cr, p.x - 20 + (k % 3) * 20, p.y - 10 + (k / 3) * 24, 8);
        setColor(cr, hex(0x9BD77A).withAlpha(0.8));
        cairo_fill(cr);
    }
    for (bride::Feature eye : {bride::Feature::leftEye, bride::Feature::rightEye}) {
        const bride::Point p = bride::anchor(eye);
        // A cucumber slice is built from the outside in: dark rind of 52, pale flesh of 42 on top
        // of it, then six seeds 60 degrees apart. Reversing the order would bury the smaller
        // shapes.
        circle(cr, p.x, p.y, 52);
        fillOutlined(cr, hex(0x3F8F3A), 4);
        circle(cr, p.x, p.y, 42);
        setColor(cr, hex(0xD7F2B0));
        cairo_fill(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = 2 * kPi * k / 6;
            ellipse(cr, p.x + std::cos(a) * 22, p.y + std::sin(a) * 22, 4, 6);
        }
        setColor(cr, hex(0xB5DE8A));
        cairo_fill(cr);
    }
    // The towel, wrapped round the hair and knotted at the front.
    const bride::Box head = bride::bounds(bride::Feature::head);
    // The towel's top edge has both control points at 800, so it peaks at 600 + 0.75 * 200 = 750.
    // The lower edge, with controls at 660, rises to only 645, which leaves the face open below
    // it. It is drawn after the head so that it covers the top of it.
    cairo_move_to(cr, head.x0 - 10, 600);
    cairo_curve_to(cr, head.x0 - 40, 800, head.x1 + 40, 800, head.x1 + 10, 600);
    cairo_curve_to(cr, head.x1 - 60, 660, head.x0 + 60, 660, head.x0 - 10, 600);
    fillOutlined(cr, palette::white, hex(0xE7A9C0), 5);
    // The four folds are separate curves in one path, each starting 30 further right and 18
    // higher, and are stroked together.
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, head.x0 + 20 + k * 30, 640 + k * 18);
        cairo_curve_to(cr, 379 - 40 + k * 20, 720, 379 + 60, 730 - k * 10, head.x1 - 10 - k * 30,
                       650 + k * 18);
    }
    line(cr, hex(0xF4C6D6), 5);
    circle(cr, 379, 740, 34);
    fillOutlined(cr, palette::white, hex(0xE7A9C0), 4);
    cairo_restore(cr);
    // The restore has brought back card coordinates with y downwards. The bubbles keep to the
    // upper part of the window, and their margin of 20 is wider than the largest radius of 18, so
    // they stay inside its straight edges.
    Jitter j(31);
    for (int i = 0; i < 9; ++i) {
        const double x = j.range(kArtX + 20, kArtX + kArtW - 20),
                     y = j.range(kArtY + 20, kArtY + 140);
        circle(cr, x, y, j.range(8, 18));
        fillOutlined(cr, palette::white.withAlpha(0.55), hex(0x9ED8F0), 2);
    }
}

// Painted from back to front: flowers and leaves, paste, bowl, then spoon and splashes. Each layer
// hides part of the one before, so the order of the blocks is what gives the picture its depth.
void haldiArt(cairo_t* cr) {
    const double cx = kCx, cy = kCy + 40;
    // A brass bowl heaped with turmeric paste.
    for (int i = 0; i < 9; ++i) {
        // The angles run from 1.05 to 1.93 pi, which is the upper half of the circle since y
        // points down. The nine flowers therefore arch over the bowl; i = 4 gives 1.49 pi, almost
        // straight up.
        const double a = kPi * (1.05 + i * 0.11);
        marigold(cr, cx + std::cos(a) * 190, cy - 40 + std::sin(a) * 150, 22,
                 i % 2 ? palette::marigold : palette::saffron);
    }
    leafShape(cr, cx - 150, cy + 70, 90, -0.5);
    leafShape(cr, cx + 150, cy + 80, 90, -2.6);
    ellipse(cr, cx, cy - 10, 150, 60);
    fillRadial(cr, cx - 40, cy - 30, 160, hex(0xFFE45C), hex(0xF2B705));
    // The radial fill leaves its ellipse in the path. Without this reset the line call below would
    // stroke the edge of the paste together with the swirls.
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
        // Starts each arc as a piece of its own; otherwise cairo would join it by a straight line
        // to the end of the arc before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - 10 + k * 12, cy - 20, 30 + k * 28, kPi * 1.1, kPi * 1.9);
    }
    line(cr, hex(0xE09A00), 5);
    // The bowl goes over the lower half of the paste. Its rim curve has controls 30 below the
    // ends, so the front edge dips 22.5 in the middle and the paste shows as a heap behind it.
    cairo_move_to(cr, cx - 170, cy);
    cairo_curve_to(cr, cx - 160, cy + 130, cx + 160, cy + 130, cx + 170, cy);
    cairo_curve_to(cr, cx + 100, cy + 30, cx - 100, cy + 30, cx - 170, cy);
    // The gradient fill keeps the path, so the stroke that follows outlines the same bowl without
    // building it again.
    fillLinear(cr, 0, cy, 0, cy + 110, palette::gold.lighter(0.3), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, cx, cy + 120, 60, 14);
    fillOutlined(cr, palette::deepGold, 3);
    for (int i = 0; i < 6; ++i) {
        starPath(cr, cx - 100 + i * 40, cy + 50, 4, 8, 3);
    }
    setColor(cr, palette::cream);
    cairo_fill(cr);
    // A wooden spoon in the paste, and yellow splashes.
    cairo_move_to(cr, cx + 30, cy - 30);
    cairo_line_to(cr, cx + 140, cy - 170);
    line(cr, hex(0xA0622D), 14);
    // Comes after the handle, so that the paste-coloured head hides the handle's lower end.
    ellipse(cr, cx + 20, cy - 20, 26, 14);
    fillOutlined(cr, hex(0xF2B705), 2);
    Jitter j(8);
    for (int i = 0; i < 10; ++i)
        circle(cr, j.range(kArtX + 40, kArtX + kArtW - 40), j.range(kArtY + 20, kArtY + 110),
               j.range(4, 10));
    setColor(cr, hex(0xFFD21F));
    cairo_fill(cr);
}

// A ring with eight petals and a filled centre, used on both hand and foot. Petals sit at 1.45 r
// with a half-length of 0.45 r, so their inner tips just touch the ring and the outer ones reach
// 1.9 r: a swirl of 26 needs about 49 of free space round its centre.
void hennaSwirl(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    line(cr, kHenna, 3);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        // Cairo transforms points as they are added, and the path is not part of the saved state.
        // Each petal thus keeps its turned position after the restore, and all eight are stroked
        // by the one call after the loop.
        cairo_save(cr);
        cairo_translate(cr, x + std::cos(a) * r * 1.45, y + std::sin(a) * r * 1.45);
        cairo_rotate(cr, a);
        ellipse(cr, 0, 0, r * 0.45, r * 0.22);
        cairo_restore(cr);
    }
    line(cr, kHenna, 2.5);
    circle(cr, x, y, r * 0.35);
    setColor(cr, kHenna);
    cairo_fill(cr);
}

void handArt(cairo_t* cr) {
    const double cx = kCx, cy = kCy + 30;
    const Color skin = kLook.skin, skinLine = outlineFor(skin);
    // The palm and thumb, then the fingers from inside the palm, and a patch of
    // skin over their roots so hand and fingers are one.
    cairo_move_to(cr, cx - 105, cy - 40);
    cairo_curve_to(cr, cx - 120, cy + 60, cx - 80, cy + 150, cx - 40, cy + 190);
    cairo_line_to(cr, cx + 50, cy + 190);
    cairo_curve_to(cr, cx + 90, cy + 150, cx + 110, cy + 60, cx + 100, cy - 40);
    cairo_close_path(cr);
    fillOutlined(cr, skin, skinLine, 3);
    cairo_move_to(cr, cx + 90, cy + 40);
    cairo_curve_to(cr, cx + 150, cy - 10, cx + 170, cy - 70, cx + 150, cy - 80);
    cairo_curve_to(cr, cx + 130, cy - 90, cx + 110, cy - 40, cx + 80, cy - 10);
    cairo_close_path(cr);
    fillOutlined(cr, skin, skinLine, 3);
    // Each row holds a finger's x offset from the palm's centre, the height of its tip (negative
    // is up) and its tilt in radians, positive being clockwise on screen. The longest, -180, has
    // its tip near 375 - 40 - 180 = 155, below the window's top at 130.
    const double fingers[4][3] = {
        {-75, -150, 0.16}, {-25, -180, 0.04}, {25, -175, -0.05}, {72, -140, -0.16}};
    for (const auto& f : fingers) {
        cairo_save(cr);
        cairo_translate(cr, cx + f[0], cy - 40);
        cairo_rotate(cr, f[2]);
        // The height of -f[1] + 50 puts every root 50 past the pivot, well inside the palm, where
        // the skin patch drawn after the loop covers the outlines.
        roundedRect(cr, -22, f[1], 44, -f[1] + 50, 22);
        fillOutlined(cr, skin, skinLine, 3);
        roundedRect(cr, -22, f[1], 44, 40, 20);
        setColor(cr, kHenna);
        cairo_fill(cr);
        for (int k = 1; k <= 3; ++k) {
            // The bands lie 64, 88 and 112 below the tip. On the shortest finger, tip -140, the
            // last one falls at -28, still above the patch, so no band is lost under it.
            cairo_move_to(cr, -16, f[1] + 40 + k * 24);
            cairo_line_to(cr, 16, f[1] + 40 + k * 24);
        }
        line(cr, kHenna, 2.5);
        cairo_restore(cr);
    }
    cairo_move_to(cr, cx - 102, cy - 28);
    cairo_curve_to(cr, cx - 40, cy - 48, cx + 40, cy - 48, cx + 97, cy - 28);
    cairo_line_to(cr, cx + 96, cy + 20);
    cairo_line_to(cr, cx - 104, cy + 20);
    cairo_close_path(cr);
    // Filled without an outline, because a stroke here would draw a seam between palm and fingers.
    // It has to come before the palm's henna: the row of dots and the top of the swirl lie on this
    // patch.
    setColor(cr, skin);
    cairo_fill(cr);
    hennaSwirl(cr, cx, cy + 40, 26);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, cx - 60, cy + 120 + k * 16);
        cairo_curve_to(cr, cx - 20, cy + 112 + k * 16, cx + 20, cy + 112 + k * 16, cx + 60,
                       cy + 120 + k * 16);
    }
    line(cr, kHenna, 2.5);
    for (int i = 0; i < 7; ++i) circle(cr, cx - 60 + i * 20, cy - 20, 4);
    setColor(cr, kHenna);
    cairo_fill(cr);
    // A bangle at the wrist and the henna cone.
    roundedRect(cr, cx - 56, cy + 176, 112, 22, 11);
    // The bangle spans cy + 176 to cy + 198 and so hides the flat cut of the wrist at cy + 190.
    fillOutlined(cr, palette::rani, palette::gold, 4);
    cairo_save(cr);
    cairo_translate(cr, cx - 150, cy + 110);
    // The cone's tip is at the local point (0, 60). Turning it anticlockwise by 0.6 swings the tip
    // about 34 to the right, towards the hand.
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, 0, 60);
    cairo_line_to(cr, -20, -40);
    cairo_line_to(cr, 20, -40);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xD8C3A0), 3);
    cairo_move_to(cr, 0, 60);
    cairo_line_to(cr, -5, 40);
    cairo_line_to(cr, 5, 40);
    cairo_close_path(cr);
    setColor(cr, kHenna);
    cairo_fill(cr);
    cairo_restore(cr);
}

void footArt(cairo_t* cr) {
    const double cx = kCx + 10, cy = kCy;
    const Color skin = kLook.skin, skinLine = outlineFor(skin);
    // A foot seen from above, toes up.
    cairo_move_to(cr, cx - 70, cy - 80);
    cairo_curve_to(cr, cx - 90, cy + 20, cx - 80, cy + 120, cx - 60, cy + 190);
    cairo_curve_to(cr, cx - 40, cy + 230, cx + 40, cy + 230, cx + 50, cy + 190);
    cairo_curve_to(cr, cx + 70, cy + 110, cx + 90, cy - 10, cx + 80, cy - 80);
    cairo_curve_to(cr, cx + 60, cy - 130, cx - 50, cy - 130, cx - 70, cy - 80);
    fillOutlined(cr, skin, skinLine, 3);
    // Each row is a toe's x and y offset from the centre and its radius.
    const double toes[5][3] = {
        {-58, -120, 26}, {-16, -140, 20}, {20, -138, 18}, {50, -126, 16}, {74, -108, 14}};
    for (const auto& t : toes) {
        circle(cr, cx + t[0], cy + t[1], t[2]);
        fillOutlined(cr, skin, skinLine, 3);
        // The nail is moved up by 0.25 of the toe's radius and is 0.55 of it in size. Together
        // that is 0.8, so the polish stays inside the toe at every size.
        circle(cr, cx + t[0], cy + t[1] - t[2] * 0.25, t[2] * 0.55);
        setColor(cr, palette::rani);
        cairo_fill(cr);
    }
    // The mehndi: a border of dots, a band of waves and a flower.
    for (int i = 0; i < 9; ++i) circle(cr, cx - 56 + i * 14, cy - 70, 4);
    setColor(cr, kHenna);
    cairo_fill(cr);
    // One continuous wave: each of the six curves starts where the last one ended, 22 further
    // right, and pulls first up to cy - 70, then down to cy - 30. It runs from cx - 66 to cx + 66,
    // so a change of step must be made in all three x terms.
    cairo_move_to(cr, cx - 66, cy - 50);
    for (int i = 0; i < 6; ++i)
        cairo_curve_to(cr, cx - 60 + i * 22, cy - 70, cx - 52 + i * 22, cy - 30, cx - 44 + i * 22,
                       cy - 50);
    line(cr, kHenna, 3);
    hennaSwirl(cr, cx, cy + 40, 24);
    // The stem starts at cy + 90, just clear of the swirl, whose petals end near cy + 86.
    cairo_move_to(cr, cx, cy + 90);
    cairo_line_to(cr, cx, cy + 160);
    line(cr, kHenna, 3);
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 110 + k * 20);
        // Two leaves with a half-length of 12, centred 12 to either side, so that they meet
        // exactly on the stem.
        ellipse(cr, -12, 0, 12, 5);
        ellipse(cr, 12, 0, 12, 5);
        cairo_restore(cr);
    }
    line(cr, kHenna, 2.5);
    // An anklet with little bells across the ankle.
    cairo_move_to(cr, cx - 70, cy + 180);
    cairo_curve_to(cr, cx - 30, cy + 200, cx + 30, cy + 200, cx + 60, cy + 180);
    line(cr, palette::gold, 7);
    for (int i = 0; i < 6; ++i) {
        circle(cr, cx - 55 + i * 22, cy + 200, 6);
    }
    setColor(cr, palette::gold);
    cairo_fill(cr);
    // Six flowers down each side of the window, 40 to 110 in from its edge, leaving the middle to
    // the foot. Both loops take their positions from the same generator, so changing the first
    // group also moves the second.
    Jitter j(4);
    for (int i = 0; i < 6; ++i)
        marigold(cr, j.range(kArtX + 40, kArtX + 110), j.range(kArtY + 60, kArtY + kArtH - 60), 14);
    for (int i = 0; i < 6; ++i)
        marigold(cr, j.range(kArtX + kArtW - 110, kArtX + kArtW - 40),
                 j.range(kArtY + 60, kArtY + kArtH - 60), 14, palette::rani);
}

void makeupArt(cairo_t* cr) {
    const double cx = kCx, cy = kCy;
    // The compact with its pans of colour.
    circle(cr, cx - 60, cy + 50, 110);
    fillOutlined(cr, palette::gold, 5);
    circle(cr, cx - 60, cy + 50, 94);
    fillOutlined(cr, palette::cream, 2);
    const Color pans[] = {palette::rani,    palette::violet,  palette::turquoise,
                          palette::saffron, palette::peacock, hex(0xF29CB5)};
    for (int i = 0; i < 6; ++i) {
        // Taking off a quarter turn puts the first pan at the top. Neighbours on a circle of 56
        // are 56 apart when there are six, and a pan is 52 wide, which leaves a gap of 4. The
        // outer edge reaches 56 + 26 = 82, inside the cream disc of 94. More or larger pans would
        // overlap.
        const double a = 2 * kPi * i / 6 - kPi / 2;
        circle(cr, cx - 60 + std::cos(a) * 56, cy + 50 + std::sin(a) * 56, 26);
        fillOutlined(cr, pans[i], 2.5);
    }
    circle(cr, cx - 60, cy + 50, 22);
    fillOutlined(cr, hex(0xF2B7A0), 2.5);
    // A lipstick.
    cairo_save(cr);
    cairo_translate(cr, cx + 120, cy + 60);
    cairo_rotate(cr, 0.25);
    roundedRect(cr, -30, 0, 60, 110, 8);
    fillOutlined(cr, palette::gold, 3);
    // The sleeve runs from -50 to 6, so it overlaps the tube by 6 and leaves no gap at the joint.
    // The colour stick then starts at the sleeve's top.
    roundedRect(cr, -24, -50, 48, 56, 4);
    fillOutlined(cr, palette::gold.lighter(0.3), 3);
    cairo_move_to(cr, -18, -50);
    cairo_line_to(cr, -18, -100);
    cairo_line_to(cr, 18, -124);
    cairo_line_to(cr, 18, -50);
    cairo_close_path(cr);
    fillOutlined(cr, palette::rani.darker(0.1), 3);
    cairo_restore(cr);
    // A brush with a pink tip.
    cairo_save(cr);
    cairo_translate(cr, cx + 30, cy - 90);
    // The negative turn sends the handle down to the right and the bristles up to the left. The
    // brush is drawn last of the three, so the end of its handle lies over the lipstick.
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -8, 0, 16, 140, 8);
    fillOutlined(cr, palette::maroon, 2.5);
    roundedRect(cr, -11, -20, 22, 26, 4);
    fillOutlined(cr, palette::gold, 2);
    cairo_move_to(cr, -11, -20);
    cairo_curve_to(cr, -30, -60, -10, -90, 0, -92);
    cairo_curve_to(cr, 10, -90, 30, -60, 11, -20);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xF29CB5), 2.5);
    cairo_restore(cr);
    sparkle(cr, cx + 150, cy - 120, 18);
    sparkle(cr, cx - 170, cy - 120, 14);
}

// Everything hangs from top, which is 170 on the card. The skirt's hem reaches about top + 385 =
// 555 in the middle, only 5 above the window's lower edge, so there is hardly room to move the
// dress down.
void brideDressArt(cairo_t* cr) {
    const double cx = kCx, top = kArtY + 40;
    const Color red = palette::rani.darker(0.1), gold = palette::gold;
    // A hanger, the choli, then the flared skirt with its gold bands.
    cairo_move_to(cr, cx - 80, top + 40);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + 80, top + 40);
    line(cr, palette::deepGold, 6);
    circle(cr, cx, top - 10, 10);
    line(cr, palette::deepGold, 5);
    cairo_move_to(cr, cx - 90, top + 50);
    cairo_curve_to(cr, cx - 40, top + 40, cx + 40, top + 40, cx + 90, top + 50);
    cairo_line_to(cr, cx + 70, top + 130);
    cairo_line_to(cr, cx - 70, top + 130);
    cairo_close_path(cr);
    fillOutlined(cr, red, 3);
    cairo_move_to(cr, cx - 30, top + 46);
    cairo_curve_to(cr, cx - 20, top + 80, cx + 20, top + 80, cx + 30, top + 46);
    line(cr, gold, 6);
    cairo_move_to(cr, cx - 70, top + 150);
    cairo_line_to(cr, cx + 70, top + 150);
    cairo_curve_to(cr, cx + 140, top + 260, cx + 170, top + 330, cx + 180, top + 370);
    cairo_curve_to(cr, cx + 60, top + 390, cx - 60, top + 390, cx - 180, top + 370);
    cairo_curve_to(cr, cx - 170, top + 330, cx - 140, top + 260, cx - 70, top + 150);
    cairo_close_path(cr);
    fillLinear(cr, 0, top + 150, 0, top + 390, red.lighter(0.1), red.darker(0.2));
    setColor(cr, outlineFor(red));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 180, top + 350);
    cairo_curve_to(cr, cx - 60, top + 372, cx + 60, top + 372, cx + 180, top + 350);
    line(cr, gold, 16);
    cairo_move_to(cr, cx - 72, top + 156);
    cairo_line_to(cr, cx + 72, top + 156);
    line(cr, gold, 12);
    for (int row = 0; row < 3; ++row)
        for (int k = -3; k <= 3; ++k) {
            // The rows widen with the skirt: seven motifs spread over 70, 100 and 130 to either
            // side, so the step between them grows from about 23 to about 43. Since spread is a
            // double, dividing by 3 keeps the fraction.
            const double y = top + 200 + row * 50, spread = 70 + row * 30;
            paisley(cr, cx + k * spread / 3, y, 14, 0.4, gold, palette::marigold);
        }
    // The dupatta falling over one side.
    cairo_move_to(cr, cx + 70, top + 60);
    cairo_curve_to(cr, cx + 150, top + 120, cx + 150, top + 240, cx + 200, top + 330);
    cairo_line_to(cr, cx + 170, top + 340);
    cairo_curve_to(cr, cx + 120, top + 240, cx + 110, top + 140, cx + 60, top + 100);
    cairo_close_path(cr);
    // Slightly see-through, so the skirt shows beneath it; it must therefore be drawn after the
    // skirt and its motifs.
    fillOutlined(cr, palette::marigold.withAlpha(0.85), palette::deepGold, 2.5);
    sparkle(cr, cx - 150, top + 80, 16);
    sparkle(cr, cx + 160, top + 40, 12);
}

void groomDressArt(cairo_t* cr) {
    const double cx = kCx, top = kArtY + 30;
    const Color coat = hex(0xF3E2B8), trim = palette::deepGold;
    // The safa: a turban wrapped in bands, with a brooch and a plume.
    cairo_move_to(cr, cx - 80, top + 110);
    cairo_curve_to(cr, cx - 90, top + 40, cx - 40, top + 10, cx, top + 10);
    cairo_curve_to(cr, cx + 40, top + 10, cx + 90, top + 40, cx + 80, top + 110);
    cairo_close_path(cr);
    fillLinear(cr, 0, top, 0, top + 110, palette::saffron.lighter(0.1), palette::rani);
    setColor(cr, outlineFor(palette::saffron));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, cx - 80, top + 60 + k * 18);
        cairo_curve_to(cr, cx - 20, top + 30 + k * 18, cx + 30, top + 50 + k * 18, cx + 82,
                       top + 40 + k * 22);
    }
    line(cr, palette::marigold, 5);
    cairo_move_to(cr, cx + 10, top + 40);
    cairo_curve_to(cr, cx + 40, top - 10, cx + 60, top - 30, cx + 50, top - 50);
    cairo_curve_to(cr, cx + 30, top - 30, cx + 10, top - 10, cx + 4, top + 40);
    fillOutlined(cr, palette::cream, 2);
    // Painted over the foot of the plume, whose two ends at top + 40 both lie within this disc's
    // radius of 14.
    circle(cr, cx + 8, top + 46, 14);
    fillOutlined(cr, palette::gold, 2.5);
    circle(cr, cx + 8, top + 46, 6);
    setColor(cr, palette::leaf);
    cairo_fill(cr);
    // The sherwani on its hanger: a long coat with a stand collar and buttons.
    const double ct = top + 140;
    // The outline runs clockwise from the left of the collar and mirrors itself about cx. The step
    // from 130 in to 100 below the arms separates the sleeves from the body of the coat.
    cairo_move_to(cr, cx - 30, ct);
    cairo_line_to(cr, cx + 30, ct);
    cairo_line_to(cr, cx + 110, ct + 30);
    cairo_line_to(cr, cx + 130, ct + 150);
    cairo_line_to(cr, cx + 100, ct + 160);
    cairo_line_to(cr, cx + 110, ct + 270);
    cairo_line_to(cr, cx - 110, ct + 270);
    cairo_line_to(cr, cx - 100, ct + 160);
    cairo_line_to(cr, cx - 130, ct + 150);
    cairo_line_to(cr, cx - 110, ct + 30);
    cairo_close_path(cr);
    fillLinear(cr, 0, ct, 0, ct + 270, coat.lighter(0.2), coat.darker(0.1));
    setColor(cr, outlineFor(coat));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, cx - 30, ct - 14, 60, 22, 6);
    fillOutlined(cr, trim, 2.5);
    cairo_move_to(cr, cx, ct + 8);
    cairo_line_to(cr, cx, ct + 270);
    line(cr, trim, 5);
    for (int i = 0; i < 6; ++i) {
        circle(cr, cx + 10, ct + 30 + i * 34, 6);
    }
    setColor(cr, palette::gold);
    // Keeping the path lets the next call outline the same six buttons; a plain fill would leave
    // it nothing to stroke.
    cairo_fill_preserve(cr);
    line(cr, trim, 1.5);
    cairo_move_to(cr, cx - 110, ct + 250);
    cairo_line_to(cr, cx + 110, ct + 250);
    line(cr, trim, 8);
    for (double side : {-1.0, 1.0}) {
        // Multiplying both the offset and the angle by side makes the right half a mirror image of
        // the left.
        paisley(cr, cx + side * 60, ct + 110, 16, side * 0.5, trim, palette::rani);
        paisley(cr, cx + side * 60, ct + 190, 16, side * 0.5, trim, palette::rani);
    }
    // A red stole over one shoulder.
    cairo_move_to(cr, cx - 100, ct + 30);
    cairo_curve_to(cr, cx - 60, ct + 120, cx + 40, ct + 200, cx + 100, ct + 260);
    // A single thick stroke serves as the cloth. It comes last so that it crosses over the buttons
    // and the trim.
    line(cr, palette::maroon, 20);
}

// What tells one card from another: the ribbon's text, the base colour from which the panel,
// window and number shades are derived, and the picture. An art function draws in card coordinates
// and must balance its saves and leave no unfinished path, because drawCard strokes the window's
// border right after it.
struct Card {
    const char* name;
    Color main;
    void (*art)(cairo_t*);
};

// Row n - 1 belongs to card n, so the order here sets both the printed number and the picture's
// file name. There must be a row for each of kActivities: a row left out at the end would have a
// null art pointer, which drawCard calls without checking.
const Card kCards[ls::kActivities] = {
    {"Spa Day", palette::turquoise, spaArt},
    {"Haldi", palette::marigold.darker(0.05), haldiArt},
    {"Hand Mehndi", palette::leaf, handArt},
    {"Foot Mehndi", hex(0x3E9E6A), footArt},
    {"Makeup", palette::rani, makeupArt},
    {"Bride Dress", palette::magenta, brideDressArt},
    {"Groom Dress", palette::peacock, groomDressArt},
};

// The box's top left corner is (x, y), and the arch's point touches the middle of its top edge.
// The arch's height follows the width: it meets the sides at 0.42 w, so h - r must be greater than
// that or the sides would run upwards. The r applies to the two bottom corners only, and closing
// the path draws the left side.
void archPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A pointed Mughal arch on top of a rounded-bottom panel.
    cairo_move_to(cr, x, y + w * 0.42);
    cairo_curve_to(cr, x, y + w * 0.12, x + w * 0.36, y + w * 0.1, x + w / 2, y);
    cairo_curve_to(cr, x + w * 0.64, y + w * 0.1, x + w, y + w * 0.12, x + w, y + w * 0.42);
    cairo_line_to(cr, x + w, y + h - r);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_line_to(cr, x + r, y + h);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_close_path(cr);
}

// Paints card n, counted from 1, from back to front: shadow, golden frame, coloured panel, window
// with its picture, number, name and gloss. The value of n is not checked, so it must lie within
// 1..kActivities.
void drawCard(cairo_t* cr, int n) {
    const Card& card = kCards[n - 1];
    // Leaves 14 free at the top and sides but 22 at the bottom, because the shadow falls 10 lower
    // than the card.
    auto outer = [](cairo_t* c) { archPath(c, 14, 14, kW - 28, kH - 36, 40); };
    dropShadow(cr, outer, 0, 10, 16);
    outer(cr);
    fillLinear(cr, 0, 0, 0, kH, palette::gold.lighter(0.3), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Set in by 18 from the outer arch on the left, right and bottom, which is the visible width
    // of the golden frame. The gloss at the end uses the same shape.
    auto inner = [](cairo_t* c) { archPath(c, 32, 32, kW - 64, kH - 72, 28); };
    inner(cr);
    fillLinear(cr, 0, 0, 0, kH, card.main.lighter(0.35), card.main.darker(0.1));
    // The gradient fill has kept the inner arch as the path. If it stayed, the window's cream fill
    // would cover the whole panel.
    cairo_new_path(cr);
    // The picture's window: a cream panel, the art clipped into it.
    auto window = [](cairo_t* c) { roundedRect(c, kArtX, kArtY, kArtW, kArtH, 30); };
    window(cr);
    fillRadial(cr, kCx, kCy, kArtW * 0.75, palette::cream, card.main.lighter(0.6));
    // The clip lasts only until the matching restore. Pictures may run past the window and are cut
    // there: the groom's coat ends at 570, the window at 560. Without the restore, the number
    // above the window and the ribbon below it would be clipped away too.
    cairo_save(cr);
    window(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    card.art(cr);
    cairo_restore(cr);
    // The border is drawn after the picture and outside the clip, so it has its full width and
    // covers the cut edges.
    window(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The number medallion in the arch.
    circle(cr, kW / 2, 86, 38);
    fillOutlined(cr, palette::cream, palette::deepGold, 5);
    TextStyle num;
    num.font = Font::rounded;
    num.size = 52;
    num.fill = card.main.darker(0.15);
    num.outline = palette::white;
    num.outlineWidth = 2;
    outlinedText(cr, std::to_string(n), kW / 2, 88, num);
    for (double side : {-1.0, 1.0}) marigold(cr, kW / 2 + side * 74, 100, 18);
    // The name ribbon.
    const double ry = 590, rh = 74;
    // A radius of half the height gives fully round ends. The shape is a function because it is
    // needed twice, for the shadow and for the ribbon itself.
    auto ribbon = [&](cairo_t* c) { roundedRect(c, 44, ry, kW - 88, rh, rh / 2); };
    dropShadow(cr, ribbon, 0, 4, 8);
    ribbon(cr);
    fillLinear(cr, 0, ry, 0, ry + rh, palette::maroon.lighter(0.2), palette::maroon);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle name;
    name.font = Font::rounded;
    name.size = 46;
    name.fill = palette::white;
    name.outline = palette::ink;
    name.outlineWidth = 3;
    name.shadowOffset = 3;
    outlinedText(cr, card.name, kW / 2, ry + rh / 2, name);
    // Comes last so that the shine lies over the finished card, in a box covering the top 300 of
    // the inner arch.
    glossHighlight(cr, inner, 32, 32, kW - 64, 300);
}

}  // namespace

// Registers one picture per activity. Each drawing function captures n by value, so it keeps its
// own card number even if it runs after the loop has moved on.
ASSETGEN_SCENE(addActivityCards) {
    for (int n = 1; n <= ls::kActivities; ++n)
        addPicture(registry, "LV_Choise_Level_" + std::to_string(n) + ".png", ls::kCardW,
                   ls::kCardH, [n](cairo_t* cr) { drawCard(cr, n); });
}

}  // namespace assetgen
