// The mini-game corner: a night fair under the stars, the drifting sky
// particles, the two puzzle mode buttons and the home button.
#include <cmath>
#include <numbers>

#include "scenes/menus/minigame_corner_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

namespace mc = minigame_corner;
// Makes the mini-game corner's pictures and its particle file. The scene function at the bottom
// registers a drawing callback with a size for each picture. drawFair paints the background from
// back to front, so the order of its calls decides what covers what. The helpers work on one cairo
// context, whose current path, colour and line width carry over from step to step. fillLinear and
// fillRadial leave the path in place, so it has to be stroked, or dropped with cairo_new_path,
// before the next shape starts.
constexpr double kPi = std::numbers::pi;
constexpr int kW = 768, kH = 1024;
// Undoes the layer's vertical squeeze on the mode buttons: a layer scale of 0.8 would give 1.25,
// and 1.25 * 0.8 = 1.
constexpr double kStretch = 1.0 / mc::kLayerScaleY;

void skyLantern(cairo_t* cr, double x, double y, double s) {
    // The glow reaches zero alpha exactly at this circle's radius, so no edge shows against the
    // sky.
    cairo_arc(cr, x, y, s * 1.6, 0, 2 * kPi);
    fillRadial(cr, x, y, s * 1.6, palette::marigold.withAlpha(0.45),
               palette::marigold.withAlpha(0));
    // Without this the glow's circle would stay in the path and be filled and stroked along with
    // the lantern's body.
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.6, y - s);
    cairo_line_to(cr, x + s * 0.6, y - s);
    cairo_line_to(cr, x + s * 0.45, y + s);
    cairo_line_to(cr, x - s * 0.45, y + s);
    cairo_close_path(cr);
    fillLinear(cr, 0, y - s, 0, y + s, palette::gold.lighter(0.5), palette::saffron);
    setColor(cr, palette::saffron.darker(0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void ferrisWheel(cairo_t* cr, double cx, double cy, double r) {
    const Color c = hex(0x3A2A6E);
    // Both rims go into one path and share a stroke; for r = 130 they lie at 130 and 119.6.
    circle(cr, cx, cy, r);
    circle(cr, cx, cy, r * 0.92);
    setColor(cr, c);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Foot, hub, foot in one line. With the hub at y 720 and r = 130 the feet stand at y 902,
    // between the horizon at 860 and the grass at 930.
    cairo_move_to(cr, cx - r * 0.6, cy + r * 1.4);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 1.4);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Cabins sit at the spoke angles and are drawn after the spokes to hide their ends. Their
    // boxes are not rotated: the rim point is the middle of the top edge, so they hang upright all
    // round. Twelve divides by three, so the colours also alternate across the join from cabin 11
    // to cabin 0.
    const Color cabins[] = {palette::rani, palette::marigold, palette::turquoise};
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        roundedRect(cr, x - 10, y, 20, 18, 5);
        fillOutlined(cr, cabins[i % 3], 1.5);
        circle(cr, x, y - 2, 3.5);
        setColor(cr, palette::gold.lighter(0.5));
        cairo_fill(cr);
    }
}

void tent(cairo_t* cr, double cx, double base, double w, double h, Color a, Color b) {
    // Six stripes fan out from one apex, b first at the left and then a in turn. For w = 150 a
    // stripe is 25 wide at the base.
    for (int i = 0; i < 6; ++i) {
        const double x0 = cx - w / 2 + i * w / 6, x1 = x0 + w / 6;
        cairo_move_to(cr, cx, base - h);
        cairo_line_to(cr, x0, base);
        cairo_line_to(cr, x1, base);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? a : b);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, base - h);
    cairo_line_to(cr, cx - w / 2, base);
    cairo_line_to(cr, cx + w / 2, base);
    cairo_close_path(cr);
    setColor(cr, outlineFor(a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The pole reuses the outline's colour and width, which cairo keeps after a stroke. It must
    // come before the flag switches to gold.
    cairo_move_to(cr, cx, base - h);
    cairo_line_to(cr, cx, base - h - 24);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, base - h - 24);
    cairo_line_to(cr, cx + 20, base - h - 18);
    cairo_line_to(cr, cx, base - h - 12);
    cairo_close_path(cr);
    setColor(cr, palette::gold);
    cairo_fill(cr);
}

// A board hung from the top between the home and arcade buttons.
void drawSign(cairo_t* cr) {
    const double x = 180, y = 62, w = 350, h = 96;
    // The ropes run to y + 10, ten pixels behind the board drawn later, so their ends stay hidden.
    for (double sx : {x + 40, x + w - 40}) {
        cairo_move_to(cr, sx, 0);
        cairo_line_to(cr, sx, y + 10);
    }
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The shape is a function because it is needed twice: by dropShadow, and again for the board
    // itself, which has to go on top of its shadow.
    auto board = [&](cairo_t* c) { roundedRect(c, x, y, w, h, 26); };
    dropShadow(cr, board, 0, 6, 12, palette::ink.withAlpha(0.5));
    board(cr);
    fillLinear(cr, 0, y, 0, y + h, palette::rani.lighter(0.15), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    TextStyle style;
    style.font = Font::script;
    style.size = 60;
    style.fill = palette::gold.lighter(0.3);
    style.outline = palette::maroon;
    style.outlineWidth = 5;
    style.shadowOffset = 3;
    outlinedText(cr, "Mini Games", x + w / 2, y + h / 2, style);
    sparkle(cr, x + w - 18, y + 14, 12);
    sparkle(cr, x + 16, y + h - 12, 9);
}

void drawFair(cairo_t* cr) {
    menu_art::starrySky(cr, kW, kH, hex(0x1B1446), hex(0x7A3A8C), 5);
    // The moon.
    circle(cr, 150, 220, 120);
    fillRadial(cr, 150, 220, 120, palette::cream.withAlpha(0.4), palette::cream.withAlpha(0));
    cairo_new_path(cr);
    // A crescent: the disc with a smaller one cut out of it, the sky behind.
    cairo_push_group(cr);
    circle(cr, 150, 220, 54);
    setColor(cr, palette::cream);
    cairo_fill(cr);
    // CLEAR erases inside the pushed group alone; used directly on the picture it would punch a
    // hole through the sky. The cutting circle is offset by (26, -16), about 30.5 away, which
    // leaves a crescent 54 + 30.5 - 46 = 38.5 thick at its widest, on the lower left.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circle(cr, 176, 204, 46);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // One generator serves the lanterns here and the grass blades further down, so changing the
    // number of lanterns also moves the blades.
    Jitter j(77);
    for (int i = 0; i < 16; ++i)
        skyLantern(cr, j.range(30, kW - 30), j.range(80, 640), j.range(7, 14));
    // The fair on the horizon.
    cairo_rectangle(cr, 0, 860, kW, kH - 860);
    fillLinear(cr, 0, 860, 0, kH, hex(0x3A2A6E), hex(0x1B1446));
    cairo_new_path(cr);
    ferrisWheel(cr, 610, 720, 130);
    tent(cr, 150, 880, 220, 150, palette::rani, palette::cream);
    tent(cr, 360, 890, 160, 110, palette::turquoise, palette::cream);
    tent(cr, 700, 900, 150, 100, palette::marigold, palette::cream);
    // Strings of lights between the tents.
    for (int k = 0; k < 2; ++k) {
        // The ends are the tent tops: (150, 880 - 150), (360, 890 - 110) and (700, 900 - 100).
        // Move a tent and these must follow.
        const double x0 = k ? 360 : 150, x1 = k ? 700 : 360;
        const double y0 = k ? 780 : 730, y1 = k ? 800 : 780;
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            // The sine is 0 at both ends and 1 in the middle, so the string sags by 30. Halfway
            // along the first one, t = 0.5 gives (255, 755 + 30).
            const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t + std::sin(t * kPi) * 30;
            circle(cr, x, y, 4);
        }
        setColor(cr, palette::gold.lighter(0.4));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 930, kW, kH - 930);
    fillLinear(cr, 0, 930, 0, kH, hex(0x2C7A4B), hex(0x1D5234));
    cairo_new_path(cr);
    for (int i = 0; i < 30; ++i) {
        const double x = j.range(0, kW), y = j.range(940, kH);
        // With y down, -kPi / 2 points straight up; the jitter tilts a blade by up to 0.5 radian,
        // about 29 degrees, either way.
        leafShape(cr, x, y, j.range(14, 24), -kPi / 2 + j.range(-0.5, 0.5), hex(0x3F9E5E));
    }
    drawSign(cr);
}

// The one-stroke puzzle: dots joined by one path.
void puzzleIcon(cairo_t* cr) {
    const double pts[5][2] = {{-0.5, 0.4}, {-0.5, -0.3}, {0, -0.6}, {0.5, -0.3}, {0.5, 0.4}};
    // Visits the points 0, 1, 2, 3, 4, 0, 3: a house outline closed along its floor, then a
    // diagonal, with no segment drawn twice.
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_line_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[3][0], pts[3][1]);
    cairo_set_line_width(cr, 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::turquoise.darker(0.2));
    cairo_stroke(cr);
    // The dots come after the line to cover its corners and its two blunt ends; a radius of 0.14
    // outdoes the line's half width of 0.06.
    for (const auto& p : pts) circle(cr, p[0], p[1], 0.14);
    setColor(cr, palette::rani);
    cairo_fill(cr);
}

void stopwatchIcon(cairo_t* cr) {
    circle(cr, 0, 0.1, 0.6);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.12);
    setColor(cr, palette::rani.darker(0.2));
    cairo_stroke(cr);
    cairo_rectangle(cr, -0.12, -0.75, 0.24, 0.2);
    cairo_fill(cr);
    // The second move_to lifts the pen, so the two hands are separate lines from the dial's centre
    // at (0, 0.1).
    cairo_move_to(cr, 0, 0.1);
    cairo_line_to(cr, 0.25, -0.2);
    cairo_move_to(cr, 0, 0.1);
    cairo_line_to(cr, 0, 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.1);
    cairo_stroke(cr);
}

ParticleLook skyParticles() {
    ParticleLook p;
    p.texture = "particle_sparkle.png";
    // About 12 * 5 = 60 particles are alive on average, which stays under this cap.
    p.maxParticles = 70;
    p.duration = -1;
    p.emissionRate = 12;
    p.lifespan = 5;
    p.lifespanVariance = 1.5;
    p.angle = 90;
    p.angleVariance = 25;
    p.speed = 18;
    p.speedVariance = 8;
    p.startSize = 22;
    p.startSizeVariance = 12;
    p.finishSize = 8;
    p.finishSizeVariance = 4;
    p.rotationEnd = 180;
    p.rotationEndVariance = 90;
    // Placed at the screen's centre at 1.7 times its size: this spreads them
    // over the whole screen.
    p.sourceVarianceX = 768 / 2 / mc::kSkyScale;
    // The variance reaches either way from the centre, so half the height is divided by the scale:
    // 512 / 1.7 is about 301, which the scene enlarges back to 512.
    p.sourceVarianceY = 1024 / 2 / mc::kSkyScale;
    p.startColor = {1.0, 0.9, 0.65, 0.9};
    p.startColorVariance = {0.0, 0.1, 0.3, 0.1};
    // Zero alpha at the end lets a particle fade out while it shrinks, rather than vanish at once.
    p.finishColor = {1.0, 0.6, 0.85, 0.0};
    return p;
}

}  // namespace

ASSETGEN_SCENE(addMinigameCorner) {
    addPicture(registry, "MainscreenBg.png", kW, kH, drawFair);
    addParticle(registry, "SkyParticle.plist", skyParticles());
    addPicture(registry, "NormalMode.png", mc::kModeW, mc::kModeH, [](cairo_t* cr) {
        menu_art::pillButton(cr, mc::kModeW, mc::kModeH, kStretch, palette::turquoise,
                             "Normal Mode", puzzleIcon);
    });
    addPicture(registry, "MasterMode.png", mc::kModeW, mc::kModeH, [](cairo_t* cr) {
        menu_art::pillButton(cr, mc::kModeW, mc::kModeH, kStretch, palette::rani, "Master Mode",
                             stopwatchIcon);
    });
    addPicture(registry, "PlayareaHomeBtn.png", mc::kHomeW, mc::kHomeH, [](cairo_t* cr) {
        // No stretch factor here: the button's ellipse follows from kHomeW and kHomeH themselves.
        menu_art::roundButton(cr, mc::kHomeW, mc::kHomeH, palette::saffron, menu_art::homeIcon);
    });
}

}  // namespace assetgen
