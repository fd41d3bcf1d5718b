// The loading screen: the wedding-canopy backdrop, the letters of CELEBRATE that
// jump across it, and the eight frames of the spinning timer.
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/menus/loading_screen_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kW = 768, kH = 1024;

// Where the scene puts its sprites, turned into cairo's top-down pixels.
constexpr double kLetterBandY = kH - loading_screen::kLetterY;
// The layout counts y upwards from the bottom, so y is subtracted from the height while x carries
// over unchanged.
constexpr double kTimerX = loading_screen::kTimerX, kTimerY = kH - loading_screen::kTimerY;

// The word is CELEBRATE; the ninth letter reuses the fourth picture (E).
constexpr char kLetters[8] = {'C', 'E', 'L', 'E', 'B', 'R', 'A', 'T'};
// Runs parallel to kLetters: the same index picks the letter and its tile colour, so both tables
// must keep the same order. The two stored E's, at 1 and 3, differ in colour, saffron and violet.
constexpr Color kLetterColors[8] = {palette::rani,   palette::saffron,  palette::turquoise,
                                    palette::violet, palette::marigold, palette::magenta,
                                    palette::leaf,   palette::peacock};
constexpr int kLetterW = 96, kLetterH = 116;
constexpr int kTimerSize = 128;

void drawSky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillLinear(cr, 0, 0, 0, kH * 0.75, palette::skyTop, palette::skyBottom);
    cairo_new_path(cr);
    // Sun-burst rays from behind the canopy, very faint.
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH * 0.42);
    for (int i = 0; i < 24; ++i) {
        // The turns add up: 24 steps of 15 degrees make one full circle. Points are transformed as
        // they are added to the path, so the rays can still be filled together after the loop.
        cairo_rotate(cr, kPi / 12);
        cairo_move_to(cr, 0, 0);
        // The rays must outrun the picture. From the centre at about row 430 the farthest corner
        // is some 707 pixels away, so a length of 900 covers it.
        cairo_line_to(cr, -60, -900);
        cairo_line_to(cr, 60, -900);
        cairo_close_path(cr);
    }
    setColor(cr, palette::white.withAlpha(0.16));
    cairo_fill(cr);
    // Undoes the shifted, rotated axes, because the glow below is placed in whole-picture
    // coordinates.
    cairo_restore(cr);
    cairo_arc(cr, kW / 2.0, kH * 0.42, 420, 0, 2 * kPi);
    fillRadial(cr, kW / 2.0, kH * 0.42, 420, palette::white.withAlpha(0.55),
               palette::white.withAlpha(0));
    cairo_new_path(cr);
}

void drawCurtain(cairo_t* cr, bool left) {
    // A draped cloth from the top corner, gathered by a tie-back at mid height.
    cairo_save(cr);
    if (!left) {
        // Mirrors the left curtain: the shift and the negative scale send x to 768 - x, so the top
        // edge at 230 lands at 538. The one set of coordinates therefore draws both sides.
        cairo_translate(cr, kW, 0);
        cairo_scale(cr, -1, 1);
    }
    auto shape = [](cairo_t* c) {
        // The cloth is 230 wide at the top, narrows to 92 at row 560, where it is gathered, and
        // widens again to 150 at the foot.
        cairo_move_to(c, 0, 120);
        cairo_line_to(c, 230, 120);
        cairo_curve_to(c, 170, 300, 110, 420, 92, 560);
        cairo_curve_to(c, 120, 700, 130, 820, 150, 900);
        cairo_line_to(c, 0, 900);
        cairo_close_path(c);
    };
    dropShadow(cr, shape, 6, 6, 14, palette::ink.withAlpha(0.25));
    shape(cr);
    fillLinear(cr, 0, 0, 230, 0, palette::rani.darker(0.15), palette::rani.lighter(0.15));
    cairo_new_path(cr);
    // Folds.
    for (int i = 0; i < 4; ++i) {
        const double x = 25 + i * 38;
        // The factors on x pinch the folds along with the cloth. The four start 114 pixels apart
        // from first to last, close up to about 51 at row 560, and spread to about 91 near the
        // foot.
        cairo_move_to(cr, x + 40, 125);
        cairo_curve_to(cr, x + 20, 320, x * 0.55, 460, x * 0.45 + 30, 560);
        cairo_curve_to(cr, x * 0.5 + 40, 700, x * 0.7 + 20, 820, x * 0.8 + 20, 895);
    }
    setColor(cr, palette::magenta.withAlpha(0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A golden hem with dots.
    cairo_move_to(cr, 230, 120);
    // Repeats the free edge of the shape above, so its control points must change along with that
    // one. The path is left open to keep the gold off the top, the foot and the screen edge.
    cairo_curve_to(cr, 170, 300, 110, 420, 92, 560);
    cairo_curve_to(cr, 120, 700, 130, 820, 150, 900);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // A tassel where the cloth is gathered.
    garlandStrand(cr, 100, 560, 640, 11, 3);
    cairo_restore(cr);
}

// x is the centre line of the shaft; the rows are fixed, so both pillars stand at the same height.
void drawPillar(cairo_t* cr, double x) {
    const double top = 150, bottom = 860, w = 44;
    auto shape = [&](cairo_t* c) { roundedRect(c, x - w / 2, top, w, bottom - top, 10); };
    dropShadow(cr, shape, 8, 8, 12);
    shape(cr);
    fillLinear(cr, x - w / 2, 0, x + w / 2, 0, palette::deepGold, palette::gold.lighter(0.3));
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Bands, and a base and capital.
    for (double y = top + 60; y < bottom - 40; y += 95) {
        // Bands fall at rows 210, 305 and so on to 780. The loop stops 40 short of the shaft's
        // end, which leaves the last one clear of the base that starts at row 830.
        roundedRect(cr, x - w / 2 - 3, y, w + 6, 14, 7);
        fillOutlined(cr, palette::maroon, 2);
    }
    roundedRect(cr, x - w / 2 - 14, bottom - 30, w + 28, 40, 12);
    fillOutlined(cr, palette::deepGold, 3);
    // The capital runs from row 134 to 164 and so overlaps the shaft's top edge at 150, hiding the
    // join.
    roundedRect(cr, x - w / 2 - 10, top - 16, w + 20, 30, 12);
    fillOutlined(cr, palette::deepGold, 3);
    // A spiral of flowers round the shaft.
    for (double y = top + 30; y < bottom - 40; y += 46) marigold(cr, x, y, 12, palette::saffron);
}

void drawCanopy(cairo_t* cr) {
    // The dome.
    auto dome = [](cairo_t* c) {
        // The dome is symmetrical about x 384: each point on the left has a partner at 768 minus
        // its x, such as 30 and 738, or 250 and 518.
        cairo_move_to(c, 30, 190);
        cairo_curve_to(c, 60, 60, 250, 20, 384, 20);
        cairo_curve_to(c, 518, 20, 708, 60, 738, 190);
        cairo_close_path(c);
    };
    dropShadow(cr, dome, 0, 10, 16);
    dome(cr);
    fillRadial(cr, 384, 40, 420, palette::saffron.lighter(0.2), palette::saffron.darker(0.1));
    setColor(cr, outlineFor(palette::saffron));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Stripes on the dome.
    cairo_save(cr);
    // The outline has to be traced again, because the stroke above used up the path. As a clip it
    // trims the stripes to the dome.
    dome(cr);
    cairo_clip(cr);
    for (int i = -6; i <= 6; ++i) {
        // The stripes share a point above the picture, so they fan out downwards. At row 200 they
        // are 44 wide and 70 apart; the outermost, centred 420 from the middle, lie beyond the
        // dome and are clipped off.
        cairo_move_to(cr, 384, -200);
        cairo_line_to(cr, 384 + i * 70 - 22, 200);
        cairo_line_to(cr, 384 + i * 70 + 22, 200);
        cairo_close_path(cr);
    }
    setColor(cr, palette::marigold.withAlpha(0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    paisley(cr, 250, 120, 34, -0.6, palette::rani, palette::gold);
    paisley(cr, 518, 120, 34, 0.6, palette::rani, palette::gold);
    mandala(cr, 384, 92, 52, 12, palette::rani, palette::gold, palette::maroon);
    // The finial.
    cairo_move_to(cr, 384, -2);
    starPath(cr, 384, 14, 8, 16, 8);
    fillOutlined(cr, palette::gold, 2);
    // A scalloped valance along the dome's foot.
    roundedRect(cr, 14, 180, kW - 28, 30, 12);
    fillOutlined(cr, palette::maroon, 3);
    for (int i = 0; i < 17; ++i) {
        const double x = 30 + i * 44.3;
        cairo_new_path(cr);
        // With y running down, 0 to pi is the lower half of the circle. A scallop is 44 wide at a
        // step of 44.3, so neighbours almost touch.
        cairo_arc(cr, x + 22, 208, 22, 0, kPi);
        fillOutlined(cr, i % 2 ? palette::turquoise : palette::rani, 2.5);
        cairo_arc(cr, x + 22, 222, 4, 0, 2 * kPi);
        setColor(cr, palette::gold);
        cairo_fill(cr);
    }
    for (int i = 0; i < 34; ++i) {
        cairo_arc(cr, 28 + i * 21.6, 195, 3.5, 0, 2 * kPi);
        setColor(cr, palette::gold.lighter(0.3));
        cairo_fill(cr);
    }
    // Garland swags below the valance, leaving the letter band clear.
    garlandSwag(cr, 30, 236, 270, 236, 34, 14, 1);
    garlandSwag(cr, 270, 236, 498, 236, 34, 14, 2);
    garlandSwag(cr, 498, 236, 738, 236, 34, 14, 3);
    // The studs sit on the ends of the swags and come after them, so they cover the places where
    // two garlands meet.
    for (double x : {30.0, 270.0, 498.0, 738.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 236, 13, 0, 2 * kPi);
        fillOutlined(cr, palette::gold, 2.5);
    }
}

// The pots are drawn after the platform because they stand on its gold strip: a pot's lowest point
// is row 820, and the strip runs from 800 to 822.
void drawStage(cairo_t* cr) {
    // A low platform with a rangoli, two lamps and two water pots.
    auto stage = [](cairo_t* c) { roundedRect(c, 40, 800, kW - 80, 120, 30); };
    dropShadow(cr, stage, 0, 10, 18);
    stage(cr);
    fillLinear(cr, 0, 800, 0, 920, palette::maroon.lighter(0.15), palette::maroon.darker(0.1));
    setColor(cr, outlineFor(palette::maroon));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 40, 800, kW - 80, 22, 11);
    fillOutlined(cr, palette::gold, 2);
    for (int i = 0; i < 12; ++i) {
        const double x = 80 + i * 56;
        starPath(cr, x, 870, 4, 12, 5);
        setColor(cr, palette::gold.withAlpha(0.7));
        cairo_fill(cr);
    }
    // Floor below: a cream courtyard with the big rangoli.
    cairo_rectangle(cr, 0, 920, kW, kH - 920);
    fillLinear(cr, 0, 920, 0, kH, palette::cream.darker(0.04), palette::cream.darker(0.12));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, 985);
    // Flattens the rangoli so that it seems to lie on the floor. Its 200 shrinks to 64 rows either
    // way from 985, which starts it just below the platform's foot at 920 and lets the bottom edge
    // of the picture cut it.
    cairo_scale(cr, 1, 0.32);
    mandala(cr, 0, 0, 200, 16, palette::turquoise, palette::rani, palette::marigold);
    cairo_restore(cr);
    for (double x : {150.0, 618.0}) {
        // Kalash: a round golden pot with mango leaves and a coconut.
        for (int k = -2; k <= 2; ++k) leafShape(cr, x, 745, 34, -kPi / 2 + k * 0.35);
        // The order builds the pile: leaves, coconut, then the pot in front. The coconut spans
        // rows 726 to 758 and the pot begins at 744, so its upper part is what stays in view.
        cairo_arc(cr, x, 742, 16, 0, 2 * kPi);
        fillOutlined(cr, hex(0xA0622D), 2.5);
        auto pot = [x](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, x, 782, 38, 0, 2 * kPi);
        };
        dropShadow(cr, pot, 4, 6, 8);
        pot(cr);
        fillRadial(cr, x - 12, 770, 50, palette::gold.lighter(0.4), palette::deepGold);
        setColor(cr, outlineFor(palette::deepGold));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, x - 22, 748, 44, 12, 6);
        fillOutlined(cr, palette::deepGold, 2);
        cairo_arc(cr, x, 786, 9, 0, 2 * kPi);
        fillOutlined(cr, palette::rani, 2);
    }
}

// x, y is the middle of the bowl's rim: the bowl hangs below y and the flame stands above it, from
// y - 2 to y - 30. The glow is laid before the flame so that it cannot tint it.
void drawDiya(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 26, y);
    cairo_curve_to(cr, x - 20, y + 22, x + 20, y + 22, x + 26, y);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xC4622D), 2.5);
    cairo_arc(cr, x, y - 14, 26, 0, 2 * kPi);
    fillRadial(cr, x, y - 14, 26, palette::marigold.withAlpha(0.6), palette::marigold.withAlpha(0));
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 30);
    cairo_curve_to(cr, x + 9, y - 16, x + 7, y - 4, x, y - 2);
    cairo_curve_to(cr, x - 7, y - 4, x - 9, y - 16, x, y - 30);
    fillOutlined(cr, palette::marigold, hex(0xE85A10), 1.5);
}

// The order sets the depth. The stage covers the feet of the curtains and pillars, and the canopy
// comes after them so that its valance crosses in front of the shafts. The ribbon and the
// medallion must follow the scenery they are to stand out from.
void drawLoadingBackground(cairo_t* cr) {
    drawSky(cr);
    drawCurtain(cr, true);
    drawCurtain(cr, false);
    drawPillar(cr, 70);
    drawPillar(cr, kW - 70);
    drawStage(cr);
    drawCanopy(cr);
    // A cream ribbon under the letters: they must read against anything. It
    // follows the word's centre, which is not the screen's.
    constexpr double kWordCentre = loading_screen::kWordCentreX;
    // Reads kWordCentre without capturing it, which is allowed because that is constexpr. The
    // corner radius of 62 is half the height of 124, which makes the ends fully round.
    auto ribbon = [](cairo_t* c) {
        roundedRect(c, kWordCentre - (kW - 88) / 2.0, kLetterBandY - 62, kW - 88, 124, 62);
    };
    ribbon(cr);
    setColor(cr, palette::cream.withAlpha(0.72));
    // Keeps the path after filling, so the gold edge below strokes the same ribbon.
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, kWordCentre - (kW - 108) / 2.0, kLetterBandY - 52, kW - 108, 104, 52);
    // Round caps on a 4-pixel line add 2 at each end of a dash, so the 2 on, 10 off pattern shows
    // as stitches of 6 with gaps of 6.
    const double dash[] = {2, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::rani.withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Dashes stay set on the context until changed; without this reset later outlines would be
    // dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A soft mandala medallion where the timer spins.
    cairo_arc(cr, kTimerX, kTimerY, 120, 0, 2 * kPi);
    fillRadial(cr, kTimerX, kTimerY, 120, palette::white.withAlpha(0.8),
               palette::white.withAlpha(0));
    cairo_new_path(cr);
    // The mandala goes to a layer of its own, which is then painted once at 0.55. Fading its parts
    // one by one would let overlapping ones show through each other.
    cairo_push_group(cr);
    mandala(cr, kTimerX, kTimerY, 104, 16, palette::marigold, palette::rani.lighter(0.3),
            palette::cream);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
    drawDiya(cr, 250, 660);
    drawDiya(cr, 518, 660);
    Jitter j(7);
    for (int i = 0; i < 26; ++i) {
        const double x = j.range(110, kW - 110), y = j.range(250, 760);
        // Sparkles that would touch the ribbon are dropped, not moved, so fewer than 26 may
        // appear. The ribbon reaches 62 from its centre line and a sparkle's size is at most 12,
        // which 75 just clears. The size is drawn from j after these tests, so altering a limit
        // can also shift later sparkles.
        if (std::abs(y - kLetterBandY) < 75) continue;
        if (std::hypot(x - kTimerX, y - kTimerY) < 130) continue;
        sparkle(cr, x, y, j.range(5, 12), palette::white.withAlpha(0.9));
    }
}

// k must be 0 to 7, as it indexes both letter tables unchecked. The tile is smaller than the
// picture, 80 by 98 inside 96 by 116, to leave room for the shadow.
void drawLetter(cairo_t* cr, int k) {
    const Color c = kLetterColors[k];
    const double x = 8, y = 6, w = kLetterW - 16, h = kLetterH - 18;
    auto tile = [&](cairo_t* t) { roundedRect(t, x, y, w, h, 22); };
    dropShadow(cr, tile, 0, 5, 8);
    tile(cr);
    fillLinear(cr, 0, y, 0, y + h, c.lighter(0.25), c.darker(0.08));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The inner line is inset by 5 and its radius drops by the same 5, from 22 to 17, which keeps
    // the corners concentric.
    roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 17);
    setColor(cr, palette::white.withAlpha(0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glossHighlight(cr, tile, x, y, w, h);
    TextStyle style;
    style.font = Font::rounded;
    style.size = 84;
    style.fill = palette::white;
    style.outline = outlineFor(c);
    style.outlineWidth = 4;
    style.shadowOffset = 3;
    outlinedText(cr, std::string(1, kLetters[k]), kLetterW / 2.0, y + h / 2.0 + 2, style);
    sparkle(cr, x + w - 12, y + 13, 8);
}

// step runs from 1 to 8; it sets the ring, the dots and the hand together, so the three agree in a
// frame.
void drawTimer(cairo_t* cr, int step) {
    const double c = kTimerSize / 2.0, r = 54;
    auto face = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, r, 0, 2 * kPi);
    };
    dropShadow(cr, face, 0, 4, 8);
    face(cr);
    fillRadial(cr, c - 16, c - 18, r * 1.5, palette::gold.lighter(0.45), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r - 10, 0, 2 * kPi);
    fillOutlined(cr, palette::cream, palette::deepGold, 2);
    // The progress ring fills an eighth a frame, clockwise from the top.
    const double start = -kPi / 2, end = start + 2 * kPi * step / 8;
    cairo_new_path(cr);
    // Adding to the angle moves clockwise because y runs down: step 2 ends at angle 0, which is
    // three o'clock, and step 8 closes the circle. The band covers radii 28 to 40, inside the
    // cream disc of 44.
    cairo_arc(cr, c, c, r - 20, start, end);
    setColor(cr, palette::rani);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = start + 2 * kPi * i / 8;
        cairo_arc(cr, c + std::cos(a) * (r - 5), c + std::sin(a) * (r - 5), 4.2, 0, 2 * kPi);
        // At step 3 dots 0, 1 and 2 are white, and the hand points at dot 3, the next one to
        // light. At step 8 all are white and the hand is back at the top.
        setColor(cr, i < step ? palette::white : palette::maroon);
        cairo_fill(cr);
    }
    // The hand points at the step just reached.
    const double a = end;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + std::cos(a) * (r - 18), c + std::sin(a) * (r - 18));
    setColor(cr, palette::maroon);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The hub goes on after the hand and hides the end at the centre.
    cairo_arc(cr, c, c, 8, 0, 2 * kPi);
    fillOutlined(cr, palette::turquoise, 2);
    glossHighlight(cr, face, c - r, c - r, 2 * r, 2 * r);
}

}  // namespace

ASSETGEN_SCENE(addLoadingScreen) {
    addPicture(registry, "lumo_loading_bg.png", kW, kH, drawLoadingBackground);
    // File numbers start at 1 while the tables start at 0, so picture 1 is the C and picture 8 the
    // T. The name without a number is the backdrop. k is captured by value, which gives each
    // callback its own letter.
    for (int k = 0; k < 8; ++k)
        addPicture(registry, "lumo_loading_bg" + std::to_string(k + 1) + ".png", kLetterW, kLetterH,
                   [k](cairo_t* cr) { drawLetter(cr, k); });
    // Here k is both the file number and the step, so the first frame already shows an eighth of
    // the ring and none shows it empty.
    for (int k = 1; k <= 8; ++k)
        addPicture(registry, "lumo_loading_timer" + std::to_string(k) + ".png", kTimerSize,
                   kTimerSize, [k](cairo_t* cr) { drawTimer(cr, k); });
}

}  // namespace assetgen
