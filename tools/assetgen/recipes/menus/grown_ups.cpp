// For grown-ups: the card of the parental gate and the settings panel, its
// close button, the gate's answer buttons, the panel's switches and the gear on
// the title screen that leads to them.
#include <cmath>
#include <numbers>

#include "app/grown_up_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace gl = grown_up_layout;
constexpr double kPi = std::numbers::pi;

// A cream card in a gold frame with a dotted inner border and marigolds in
// its corners, quiet enough for text to read on it.
void drawCard(cairo_t* cr) {
    const double w = gl::kCardW, h = gl::kCardH;
    auto card = [&](cairo_t* c) { roundedRect(c, 14, 14, w - 28, h - 28, 44); };
    dropShadow(cr, card, 0, 8, 14);
    card(cr);
    fillLinear(cr, 0, 0, 0, h, palette::peacock.lighter(0.15), palette::peacock.darker(0.3));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    roundedRect(cr, 32, 32, w - 64, h - 64, 32);
    const double dash[] = {3, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::cream.withAlpha(0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (auto [x, y] : {std::pair{44.0, 44.0}, {w - 44, h - 44}, {44.0, h - 44}})
        marigold(cr, x, y, 20);
}

void drawClose(cairo_t* cr) {
    menu_art::roundButton(cr, gl::kCloseSize, gl::kCloseSize, palette::rani, [](cairo_t* c) {
        cairo_move_to(c, -0.4, -0.4);
        cairo_line_to(c, 0.4, 0.4);
        cairo_move_to(c, 0.4, -0.4);
        cairo_line_to(c, -0.4, 0.4);
        cairo_set_line_width(c, 0.24);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        setColor(c, palette::white);
        cairo_stroke(c);
    });
}

// A plump marigold-orange pill the answer's number sits on.
void drawAnswer(cairo_t* cr) {
    const double w = gl::kAnswerW, h = gl::kAnswerH;
    auto pill = [&](cairo_t* c) { roundedRect(c, 8, 8, w - 16, h - 20, 36); };
    dropShadow(cr, pill, 0, 6, 8);
    pill(cr);
    fillLinear(cr, 0, 8, 0, h - 12, palette::marigold.lighter(0.25), palette::saffron);
    setColor(cr, palette::gold.lighter(0.2));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    glossHighlight(cr, pill, 8, 8, w - 16, h - 20);
}

// A rounded track with its knob at the right (on, green) or the left (off).
void drawSwitch(cairo_t* cr, bool on) {
    const double w = gl::kSwitchW, h = gl::kSwitchH, r = (h - 24) / 2;
    auto track = [&](cairo_t* c) { roundedRect(c, 10, 12, w - 20, h - 24, r); };
    dropShadow(cr, track, 0, 4, 6);
    track(cr);
    const Color face = on ? palette::leaf : hex(0x9A8A90);
    fillLinear(cr, 0, 12, 0, h - 12, face.lighter(0.2), face.darker(0.15));
    setColor(cr, outlineFor(face));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double kx = on ? w - 10 - r : 10 + r, ky = h / 2;
    cairo_arc(cr, kx, ky, r - 5, 0, 2 * kPi);
    fillRadial(cr, kx - 8, ky - 8, r, palette::white, palette::cream.darker(0.08));
    setColor(cr, outlineFor(palette::cream));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A gold cog on a small round button: only for grown-ups, so it stays small.
void drawGear(cairo_t* cr) {
    menu_art::roundButton(cr, gl::kGearSize, gl::kGearSize, palette::violet, [](cairo_t* c) {
        const int teeth = 8;
        for (int i = 0; i < 2 * teeth; ++i) {
            const double a0 = kPi * i / teeth, a1 = kPi * (i + 1) / teeth;
            const double r = i % 2 ? 0.5 : 0.68;
            cairo_arc(c, 0, 0, r, a0, a1);
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 0, 0, 0.22, 2 * kPi, 0);
        setColor(c, palette::white);
        cairo_fill(c);
    });
}

}  // namespace

ASSETGEN_SCENE(addGrownUps) {
    addPicture(registry, "GrownUpCard.png", gl::kCardW, gl::kCardH, drawCard);
    addPicture(registry, "GrownUpClose.png", gl::kCloseSize, gl::kCloseSize, drawClose);
    addPicture(registry, "GateAnswer.png", gl::kAnswerW, gl::kAnswerH, drawAnswer);
    addPicture(registry, "GrownUpSwitchOn.png", gl::kSwitchW, gl::kSwitchH,
               [](cairo_t* cr) { drawSwitch(cr, true); });
    addPicture(registry, "GrownUpSwitchOff.png", gl::kSwitchW, gl::kSwitchH,
               [](cairo_t* cr) { drawSwitch(cr, false); });
    addPicture(registry, "GrownUpGear.png", gl::kGearSize, gl::kGearSize, drawGear);
}

}  // namespace assetgen
