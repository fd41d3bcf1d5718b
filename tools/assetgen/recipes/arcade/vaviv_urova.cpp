// Vaviv Urova: the wheels "circle_%d.png" (sector d between the rim marks of
// d, in needle colour d), the white needle "Line_Big.png" whose tip point
// reaches the rim, the mark "CloseNormal.png" and the game-over sound.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scenes/arcade/vaviv_urova_layout.h"
#include "tools/assetgen/recipes/arcade/arcade_art.h"
#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
using namespace vaviv_urova;

// The rim is where the marks are, a little under 244 points out.
double rimRadius(int row) {
    double sum = 0;
    for (int i = 0; i < kCounts[row]; ++i) sum += markRadius(kMarks[row][i]);
    return sum / kCounts[row];
}

constexpr int kWheelPicture = 540;

void drawWheel(cairo_t* cr, int row) {
    const double c = kWheelPicture / 2.0, r = rimRadius(row) + 14;
    const PathFn disc = arcade_art::discPath(c, c, r);
    dropShadow(cr, disc, 0, 6, 10);
    for (int d = 1; d <= kCounts[row]; ++d) {
        const Arc arc = sectorArc(row, d);
        arcade_art::sectorPath(cr, c, c, 0, r, arc.from, arc.to);
        setColor(cr, arcade_art::fromRgb(kColours[row][d]));
        cairo_fill(cr);
    }
    // Spokes at the marks, a golden rim with a stud on every mark, and a hub.
    std::vector<double> marks;
    for (int i = 0; i < kCounts[row]; ++i) marks.push_back(markBearing(kMarks[row][i]));
    arcade_art::spokes(cr, c, 0, r, marks);
    arcade_art::goldRim(cr, c, r - 4, 9, r + 1, 2);
    for (int i = 0; i < kCounts[row]; ++i) {
        const double a = (markBearing(kMarks[row][i]) - 90) * kPi / 180;
        const double m = markRadius(kMarks[row][i]);
        cairo_arc(cr, c + std::cos(a) * m, c + std::sin(a) * m, 8, 0, 2 * kPi);
        fillOutlined(cr, palette::cream, palette::deepGold, 2);
    }
    cairo_arc(cr, c, c, 40, 0, 2 * kPi);
    fillRadial(cr, c - 10, c - 10, 60, palette::gold.lighter(0.5), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    mandala(cr, c, c, 30, 10, palette::rani, palette::gold.lighter(0.3), palette::maroon);
}

// White and light grey, so the target colour tints it: a long pointer up to
// the rim from the pivot at the picture's centre, a round hub, a short tail.
void drawNeedle(cairo_t* cr) {
    const double cx = kNeedleW / 2.0, cy = kNeedleH / 2.0;
    // The picture's top edge is 231 above the pivot; the tip point is 244,
    // just past it, where the marks are.
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 6, 40, cx + 13, cy - 60, cx + 13, cy);
    cairo_line_to(cr, cx + 9, cy + 95);
    cairo_line_to(cr, cx - 9, cy + 95);
    cairo_line_to(cr, cx - 13, cy);
    cairo_curve_to(cr, cx - 13, cy - 60, cx - 6, 40, cx, 2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, hex(0x8A8A8A), 3);
    cairo_move_to(cr, cx, 30);
    cairo_line_to(cr, cx, cy - 40);
    setColor(cr, hex(0xD0D0D0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + 100, 16, 0, 2 * kPi);
    fillOutlined(cr, hex(0xE8E8E8), hex(0x8A8A8A), 3);
    cairo_arc(cr, cx, cy, 30, 0, 2 * kPi);
    fillRadial(cr, cx - 8, cy - 8, 40, palette::white, hex(0xC8C8C8));
    setColor(cr, hex(0x8A8A8A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 10, 0, 2 * kPi);
    setColor(cr, hex(0xB0B0B0));
    cairo_fill(cr);
}

void drawMark(cairo_t* cr) {
    const double c = kMarkSize / 2.0;
    cairo_arc(cr, c, c, c - 3, 0, 2 * kPi);
    fillRadial(cr, c - 5, c - 5, c, palette::gold.lighter(0.5), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    starPath(cr, c, c, 4, c * 0.55, c * 0.22);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// A gentle two-note fall with a soft drum: the needle missed.
Signal panelSound() {
    Signal s = silence(kEffectRate, 0.6);
    mixInto(s, bell(kEffectRate, noteFreq(660, 0), 0.3), 0, 0.6);
    mixInto(s, bell(kEffectRate, noteFreq(660, -5), 0.4), 0.14, 0.6);
    mixInto(s, drum(kEffectRate, 150, 60, 0.35, 0.1), 0.14, 0.8);
    fadeOut(s, 0.1);
    master(s, 0.8);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addVavivUrova) {
    for (int code = 1; code <= 3; ++code) {
        addPicture(registry, "circle_" + std::to_string(code) + ".png", kWheelPicture,
                   kWheelPicture, [code](cairo_t* cr) { drawWheel(cr, rowOf(code)); });
    }
    addPicture(registry, "Line_Big.png", kNeedleW, kNeedleH, drawNeedle);
    addPicture(registry, "CloseNormal.png", kMarkSize, kMarkSize, drawMark);
    addSound(registry, "RoundCircleWrong1.mp3", 96, panelSound);
}

}  // namespace assetgen
