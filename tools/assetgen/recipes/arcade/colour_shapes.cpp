// Shapes on colours: "ColourShape_N.png", the symbol of colour N of the arcade
// colour table, white with a dark rim so it reads on any of the wheel colours.
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/arcade/arcade_colour.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
using arcade::Symbol;

// The symbol's path round (0, 0) within radius 1, y down.
void symbolPath(cairo_t* cr, Symbol symbol) {
    switch (symbol) {
        case Symbol::Heart:
            cairo_move_to(cr, 0, 0.9);
            cairo_curve_to(cr, -1.2, 0.05, -0.75, -1.05, 0, -0.42);
            cairo_curve_to(cr, 0.75, -1.05, 1.2, 0.05, 0, 0.9);
            break;
        case Symbol::Circle:
            cairo_arc(cr, 0, 0, 0.7, 0, 2 * kPi);
            break;
        case Symbol::Star:
            starPath(cr, 0, 0.06, 5, 1.0, 0.42);
            break;
        case Symbol::Triangle:
            cairo_move_to(cr, 0, -0.92);
            cairo_line_to(cr, 0.92, 0.72);
            cairo_line_to(cr, -0.92, 0.72);
            break;
        case Symbol::Drop:
            cairo_move_to(cr, 0, -0.98);
            cairo_curve_to(cr, 0.3, -0.5, 0.72, -0.1, 0.72, 0.3);
            // With y down, growing angles turn clockwise on screen, so 0 to pi runs from the right
            // side through the bottom to the left.
            cairo_arc(cr, 0, 0.3, 0.72, 0, kPi);
            cairo_curve_to(cr, -0.72, -0.1, -0.3, -0.5, 0, -0.98);
            break;
        case Symbol::Square:
            roundedRect(cr, -0.8, -0.8, 1.6, 1.6, 0.08);
            break;
        case Symbol::Moon:
            cairo_arc(cr, 0, 0, 0.88, 0.25 * kPi, 1.75 * kPi);
            // The inner arc runs backwards, from the upper tip round its left side to the lower
            // one, and so cuts the bite out of the disc. Its leftmost point is 0.42 - 0.62 = -0.2,
            // which leaves the crescent 0.68 thick there.
            cairo_arc_negative(cr, 0.42, -0.1, 0.62, 1.62 * kPi, 0.42 * kPi);
            break;
        case Symbol::Diamond:
            cairo_move_to(cr, 0, -1.0);
            cairo_line_to(cr, 0.7, 0);
            cairo_line_to(cr, 0, 1.0);
            cairo_line_to(cr, -0.7, 0);
            break;
        case Symbol::Cross: {
            const double a = 0.3, b = 0.9;
            cairo_move_to(cr, -a, -b);
            for (auto [x, y] : {std::pair{a, -b},
                                {a, -a},
                                {b, -a},
                                {b, a},
                                {a, a},
                                {a, b},
                                {-a, b},
                                {-a, a},
                                {-b, a},
                                {-b, -a},
                                {-a, -a}})
                cairo_line_to(cr, x, y);
            break;
        }
        case Symbol::Flower:
            // Petal 0 points straight up (t = -pi/2) and the others follow every 72 degrees.
            // Without a new sub-path, cairo would join each circle to the one before with a
            // straight line.
            for (int k = 0; k < 5; ++k) {
                const double t = -kPi / 2 + 2 * kPi * k / 5;
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0.52 * std::cos(t), 0.52 * std::sin(t), 0.4, 0, 2 * kPi);
            }
            cairo_new_sub_path(cr);
            // The petals stop 0.52 - 0.4 = 0.12 short of the middle, so this disc fills the gap
            // they leave.
            cairo_arc(cr, 0, 0, 0.45, 0, 2 * kPi);
            break;
    }
    // Draws the last edge of the triangle, diamond and cross, which their cases leave out, and
    // gives the starting corner a proper join instead of two loose ends.
    cairo_close_path(cr);
}

void drawShape(cairo_t* cr, Symbol symbol) {
    const double c = arcade::kColourShapeSize / 2.0;
    cairo_translate(cr, c, c);
    // Line widths scale too: a shape of radius 1 plus half the 0.34 rim reaches 1.17 * 0.78, about
    // 0.91 of the half size, so the rim stays inside the picture.
    cairo_scale(cr, c * 0.78, c * 0.78);
    symbolPath(cr, symbol);
    // The flower's circles overlap and all turn the same way, so this rule fills them as one
    // shape; even-odd would punch holes where two cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark rim first and wide, the white over it, so the rim sits outside
    // the shape and keeps the whole white face.
    cairo_set_line_width(cr, 0.34);
    setColor(cr, hex(0x2A1020));
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    // Also hides the inner half of the rim, including the lines where the flower's petals cross.
    cairo_fill(cr);
}

}  // namespace

ASSETGEN_SCENE(addColourShapes) {
    // Colours count from 1, so entry 0 of the table gets no picture and the file number is the
    // table index.
    for (int n = 1; n <= arcade::kTableColours; ++n) {
        const Symbol symbol = arcade::kColourTable[n].symbol;
        addPicture(registry, "ColourShape_" + std::to_string(n) + ".png", arcade::kColourShapeSize,
                   arcade::kColourShapeSize, [symbol](cairo_t* cr) { drawShape(cr, symbol); });
    }
}

}  // namespace assetgen
