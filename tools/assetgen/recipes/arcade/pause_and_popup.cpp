// What the three arcade games share on screen: the pause button, the dimming
// overlay and the resume plate, and the game-over popup's heading, plates and
// retry button.
#include <cmath>
#include <numbers>

#include "tools/assetgen/recipes/arcade/arcade_art.h"

namespace assetgen {

namespace {

// Draws the pictures for pausing and ending a game and registers each under its file name. For the
// round buttons, arcade_art::roundButton paints the body and calls an icon function with the
// origin at the button's centre, so the icons are sized as fractions of r. The dim layer and the
// heading work in picture pixels instead.
constexpr double kPi = std::numbers::pi;

void drawPauseBars(cairo_t* cr, double r) {
    const double w = r * 0.24, h = r * 0.9;
    // Each bar is centred 0.3r from the middle and 0.24r wide, so it spans 0.18r to 0.42r and a
    // 0.36r gap stays between the two.
    for (double x : {-r * 0.3, r * 0.3}) {
        roundedRect(cr, x - w / 2, -h / 2, w, h, w / 2);
        fillOutlined(cr, palette::white, outlineFor(palette::peacock), 2.5);
    }
}

void drawRetryArrow(cairo_t* cr, double r) {
    const double a = r * 0.5;
    // Angles run clockwise on screen because y points down: -63 to 243 degrees is a 306 degree
    // sweep, leaving a 54 degree gap centred on the top.
    cairo_arc(cr, 0, 0, a, -kPi * 0.35, kPi * 1.35);
    setColor(cr, outlineFor(palette::leaf));
    cairo_set_line_width(cr, r * 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeps the arc for the narrower white stroke, which leaves (0.26r - 0.17r) / 2 = 0.045r of
    // outline showing on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.17);
    cairo_stroke(cr);
    // The arrow head at the end of the arc.
    const double ex = std::cos(-kPi * 0.35) * a, ey = std::sin(-kPi * 0.35) * a;
    cairo_move_to(cr, ex + r * 0.28, ey - r * 0.02);
    cairo_line_to(cr, ex - r * 0.06, ey - r * 0.32);
    cairo_line_to(cr, ex - r * 0.12, ey + r * 0.12);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, outlineFor(palette::leaf), 2.5);
}

// Translucent plum: the game shows through, dimmed.
void drawDim(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 768, 1024);
    setColor(cr, hex(0x1E0B2E, 0.62));
    cairo_fill(cr);
}

void drawGameOver(cairo_t* cr) {
    const double w = 580, h = 190;
    auto ribbon = [&](cairo_t* t) { roundedRect(t, 20, 34, w - 40, h - 70, 40); };
    dropShadow(cr, ribbon, 0, 8, 12);
    ribbon(cr);
    fillLinear(cr, 0, 34, 0, h - 36, palette::rani.lighter(0.15), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    garlandSwag(cr, 40, 30, w - 40, 30, 18, 10, 5);
    for (double x : {36.0, w - 36.0}) {
        // cairo_arc draws a line from any current point to its start, so the path is cleared
        // before each stud.
        cairo_new_path(cr);
        cairo_arc(cr, x, 30, 12, 0, 2 * kPi);
        fillOutlined(cr, palette::gold, 2.5);
    }
    TextStyle style;
    style.font = Font::script;
    style.size = 92;
    style.fill = palette::white;
    style.outline = palette::maroon;
    style.outlineWidth = 5;
    style.shadowOffset = 4;
    outlinedText(cr, "Game Over", w / 2.0, h / 2.0 + 10, style);
    sparkle(cr, 60, h - 40, 10);
    sparkle(cr, w - 60, h - 44, 12);
}

}  // namespace

ASSETGEN_SCENE(addArcadePauseAndPopup) {
    // The size goes to both addPicture and roundButton, so the two numbers must change together.
    addPicture(registry, "PausePlayArea.png", 110, 110, [](cairo_t* cr) {
        arcade_art::roundButton(cr, 110, palette::peacock, drawPauseBars);
    });
    addPicture(registry, "RetryBtn.png", 130, 130, [](cairo_t* cr) {
        arcade_art::roundButton(cr, 130, palette::leaf, drawRetryArrow);
    });
    addPicture(registry, "TransparentBg.png", 768, 1024, drawDim);
    addPicture(registry, "TransparentResume.png", 440, 170, arcade_art::resumePlate);
    addPicture(registry, "GameOver.png", 580, 190, drawGameOver);
    addPicture(registry, "YourScore.png", 330, 66, [](cairo_t* cr) {
        arcade_art::textPlate(cr, 330, 66, "Your Score", palette::peacock, hex(0x0E3F5C), 44);
    });
    addPicture(registry, "High-Scorelbl.png", 330, 66, [](cairo_t* cr) {
        arcade_art::textPlate(cr, 330, 66, "High Score", palette::saffron, palette::maroon, 44);
    });
}

}  // namespace assetgen
