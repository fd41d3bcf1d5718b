// The spa's panel contents and tools: the page arrows, the thirteen items with
// what rests on them, each tool as it looks in the hand, and the invisible
// shower proxy. Drawn as they look on the squeezed spa screen.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/wedding/spa_pictures.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Strokes at once, along with any path still pending, so start it with an empty path. The round
// caps reach w / 2 beyond both end points, and the colour, width and cap stay set on the context
// afterwards.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Both page arrows share this drawing for a 64 by 64 picture, with the disc centred on 32. The
// disc is kept as a function because the shadow and the gloss each need to trace it again, apart
// from the main fill.
void arrow(cairo_t* cr, bool next) {
    const double c = 32;
    auto disc = [c](cairo_t* t) { circle(t, c, c, 27); };
    dropShadow(cr, disc, 0, 3, 4);
    disc(cr);
    // No path is built between this fill and the stroke below, so the white ring depends on
    // fillRadial leaving the disc's path in place. The same pattern recurs in the other drawings
    // here.
    fillRadial(cr, c - 8, c - 8, 40, palette::marigold.lighter(0.3), palette::saffron);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Mirrors the chevron about the centre: with next its points are (24,19), (42,32), (24,45),
    // and without it (40,19), (22,32), (40,45).
    const double d = next ? 1 : -1;
    cairo_move_to(cr, c - d * 8, c - 13);
    cairo_line_to(cr, c + d * 10, c);
    cairo_line_to(cr, c - d * 8, c + 13);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    glossHighlight(cr, disc, c - 27, c - 27, 54, 54);
}

// A round bowl (w wide, its rim at `rimY`) filled with `content`.
void bowl(cairo_t* cr, double w, double h, double rimY, Color body, Color content) {
    // The side curve has both control points at h - 20, so the bowl only gets three quarters of
    // the way down to them. With h 150 and rimY 70 the lowest point is 70 + 0.75 * 60 = 115, which
    // leaves room for the shadow.
    const double cx = w / 2;
    auto shape = [&](cairo_t* t) {
        cairo_move_to(t, 12, rimY);
        cairo_curve_to(t, 14, h - 20, w - 14, h - 20, w - 12, rimY);
        cairo_close_path(t);
    };
    dropShadow(cr, shape, 0, 4, 6);
    shape(cr);
    fillLinear(cr, 0, rimY, 0, h - 10, body.lighter(0.2), body.darker(0.1));
    setColor(cr, outlineFor(body));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The half-width cx - 12 makes the opening meet the body's two top corners, 12 in from each
    // side. It comes after the body so that the content hides the body's straight upper edge.
    ellipse(cr, cx, rimY, cx - 12, 16);
    fillOutlined(cr, content, outlineFor(content), 3);
    // Three short glints, each 16 further right and 5 lower than the last to follow the curve of
    // the bowl. They share one path and one stroke.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 34 + i * 16, rimY + 16 + i * 5);
        cairo_line_to(cr, 42 + i * 16, rimY + 26 + i * 5);
    }
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Heaps bubbles over the rim of a plain bowl. Their centres stay within x 30 to 170 and the radius
// below 15 or so, which keeps them inside the opening's 12 to 188, while y 42 to 74 straddles the
// rim at 70.
void foamBowl(cairo_t* cr) {
    bowl(cr, 200, 150, 70, palette::turquoise, hex(0xFFFFFF));
    Jitter j(2);
    for (int i = 0; i < 26; ++i) {
        circle(cr, j.range(30, 170), j.range(42, 74), j.range(7, 15));
        fillOutlined(cr, hex(0xFFFFFF), hex(0xB9D8EE), 2);
    }
}

// Places a 96 by 56 body around (cx, cy), then pores, then foam on top. The pores stay at most 42
// across and 22 down from the centre, so none crosses the body's edge.
void sponge(cairo_t* cr, double cx, double cy) {
    auto shape = [&](cairo_t* t) { roundedRect(t, cx - 48, cy - 28, 96, 56, 24); };
    dropShadow(cr, shape, 0, 3, 4);
    shape(cr);
    fillLinear(cr, 0, cy - 28, 0, cy + 28, palette::rani.lighter(0.45), palette::rani.lighter(0.1));
    setColor(cr, outlineFor(palette::rani));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Jitter j(8);
    for (int i = 0; i < 14; ++i) {
        circle(cr, cx + j.range(-38, 38), cy + j.range(-18, 18), j.range(2, 4));
        setColor(cr, palette::rani.darker(0.1).withAlpha(0.5));
        cairo_fill(cr);
    }
    // Seven overlapping bubbles along the top edge, alternating in height and cycling through
    // radii 9, 10 and 11. The highest is i = 2: with cy 38 its centre is at y 12 and its top at y
    // 1, so a smaller cy would cut the foam off in the 72 high picture.
    for (int i = 0; i < 7; ++i) {
        circle(cr, cx - 36 + i * 12, cy - 26 + (i % 2) * 4, 9 + (i % 3));
        fillOutlined(cr, hex(0xFFFFFF), hex(0xB9D8EE), 2);
    }
}

void towelStack(cairo_t* cr) {
    const Color colors[] = {palette::rani.lighter(0.35), palette::turquoise.lighter(0.3),
                            palette::marigold.lighter(0.3)};
    // Builds from the bottom up, at y 86, 56 and 26. Each towel is 34 high but the step is 30, so
    // every higher one covers the top 4 pixels of the one beneath it.
    for (int i = 0; i < 3; ++i) {
        const double y = 86 - i * 30;
        auto fold = [y](cairo_t* t) { roundedRect(t, 14, y, 142, 34, 16); };
        // The bottom towel alone casts a shadow; one from a higher towel would be painted over the
        // towel already drawn below it.
        if (i == 0) dropShadow(cr, fold, 0, 4, 6);
        fold(cr);
        fillLinear(cr, 0, y, 0, y + 34, colors[i].lighter(0.2), colors[i]);
        setColor(cr, outlineFor(colors[i]));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        line(cr, 24, y + 26, 146, y + 26, palette::white.withAlpha(0.7), 3);
    }
}

// The towel in the hand: bunched into a wiping pad with its corner pinched
// below it where the finger holds it. The pad is what wipes: the towels test
// with their proxy's box (spa_layout::kTowelProxy, well above the anchor the
// finger holds), and the pad covers it.
void usedTowel(cairo_t* cr) {
    const Color c = palette::rani.lighter(0.35);
    auto tail = [](cairo_t* t) {
        cairo_move_to(t, 58, 140);
        cairo_curve_to(t, 66, 170, 62, 196, 70, 224);
        cairo_line_to(t, 84, 224);
        cairo_curve_to(t, 90, 196, 86, 170, 96, 140);
        cairo_close_path(t);
    };
    auto pad = [](cairo_t* t) {
        cairo_move_to(t, 40, 14);
        cairo_curve_to(t, 80, 4, 120, 10, 140, 30);
        cairo_curve_to(t, 150, 60, 146, 110, 138, 140);
        cairo_curve_to(t, 110, 156, 40, 158, 12, 140);
        cairo_curve_to(t, 2, 110, 2, 60, 10, 32);
        cairo_curve_to(t, 18, 20, 28, 16, 40, 14);
        cairo_close_path(t);
    };
    dropShadow(cr, tail, 0, 4, 6);
    tail(cr);
    fillLinear(cr, 0, 140, 0, 224, c.darker(0.02), c.darker(0.12));
    setColor(cr, outlineFor(c));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    dropShadow(cr, pad, 0, 4, 6);
    pad(cr);
    fillLinear(cr, 0, 10, 0, 156, c.lighter(0.2), c.darker(0.05));
    setColor(cr, outlineFor(c));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {40.0, 75.0, 110.0}) {
        cairo_move_to(cr, x, 24);
        cairo_curve_to(cr, x + 8, 60, x - 6, 100, x + 4, 142);
        setColor(cr, c.darker(0.12));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    line(cr, 16, 124, 136, 124, palette::white.withAlpha(0.8), 4);
}

// Every measure but the outline width scales with r. At r 40 the face has a radius of 28.8, and
// the holes have a radius of 3.2 and sit on a ring of 18.
void showerHead(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, hex(0xF4F7FA), hex(0xA9B8C6));
    setColor(cr, hex(0x6B7C8C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.72);
    setColor(cr, hex(0xD5E0EA));
    cairo_fill(cr);
    // The seven ring holes and the central one gather in a single path for one fill. The face had
    // to be filled before this, since cairo_fill empties the path and the holes need to start from
    // a clean one.
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7;
        circle(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45, r * 0.08);
    }
    circle(cr, cx, cy, r * 0.08);
    setColor(cr, hex(0x5D7FA0));
    cairo_fill(cr);
}

// The hand shower: head at the top left, handle running down to the right.
void handShower(cairo_t* cr, double w, double h) {
    // Only the lower end of the handle follows w and h; the upper end stays fixed beside the head.
    // For 150 by 200 the lower corners are (89,188) and (65,196).
    auto handle = [&](cairo_t* t) {
        cairo_move_to(t, 54, 66);
        cairo_line_to(t, 70, 56);
        cairo_line_to(t, w * 0.5 + 14, h - 12);
        cairo_line_to(t, w * 0.5 - 10, h - 4);
        cairo_close_path(t);
    };
    dropShadow(cr, handle, 3, 4, 5);
    handle(cr);
    fillLinear(cr, 50, 0, w * 0.6, 0, hex(0xE9EEF3), hex(0x9FB0BF));
    setColor(cr, hex(0x6B7C8C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Drawn last to cover the top of the handle. Its centre and radius are fixed, so a picture
    // narrower than 86 would cut into it.
    showerHead(cr, 46, 48, 40);
}

void showerStand(cairo_t* cr) {
    // The hand shower resting in a wall hook above a little tiled shelf.
    roundedRect(cr, 20, 150, 110, 28, 12);
    fillOutlined(cr, palette::cream.darker(0.1), outlineFor(palette::cream), 3);
    cairo_save(cr);
    // Fits a 140 by 160 shower into the 160 by 180 picture with 10 to spare on each side. The
    // shelf is already painted, so the handle's end, at about y 158 to 166, lies in front of it.
    cairo_translate(cr, 10, 10);
    handShower(cr, 140, 160);
    cairo_restore(cr);
}

void maskBrush(cairo_t* cr, double w, double h, Color tip) {
    // A flat brush leaning to the left: the bristles dipped in the mask.
    cairo_save(cr);
    // Puts the origin at the picture's centre so that the brush can be drawn upright and tilted as
    // a whole. The negative angle turns it anticlockwise: for 90 by 150 the bristle tip at (0,-69)
    // lands near (6,18), and the handle's end near (82,129).
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -9, -10, 18, h * 0.5, 8);
    fillOutlined(cr, palette::deepGold, outlineFor(palette::deepGold), 2.5);
    // The metal collar spans y -22 to -6 and so hides the handle's top at -10. The bristles begin
    // exactly at its upper edge.
    roundedRect(cr, -12, -22, 24, 16, 4);
    fillOutlined(cr, hex(0xC9D3DC), hex(0x7A8896), 2.5);
    cairo_move_to(cr, -13, -22);
    cairo_curve_to(cr, -16, -40, -8, -h * 0.45, 0, -h * 0.46);
    cairo_curve_to(cr, 8, -h * 0.45, 16, -40, 13, -22);
    cairo_close_path(cr);
    fillOutlined(cr, tip, outlineFor(tip), 2.5);
    cairo_restore(cr);
}

// Fixes the size, rim and body colour so that mask bowls differ in their content alone.
void maskBowl(cairo_t* cr, Color mask) {
    bowl(cr, 200, 160, 80, palette::cream.darker(0.08), mask);
}

void plate(cairo_t* cr) {
    auto shape = [](cairo_t* t) { ellipse(t, 140, 100, 128, 60); };
    dropShadow(cr, shape, 0, 4, 6);
    shape(cr);
    fillRadial(cr, 140, 90, 140, palette::white, hex(0xD8E6EE));
    setColor(cr, hex(0x7FA8C0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, 140, 100, 100, 44);
    setColor(cr, hex(0x9BC0D6));
    cairo_set_line_width(cr, 2);
    const double dash[] = {6, 6};
    // The dash pattern stays on the context until it is changed, so it is cleared again after this
    // ring; otherwise later strokes, such as any in the leaves, would come out dashed.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A sprig of mint.
    leafShape(cr, 236, 74, 26, -0.6, palette::leaf);
    leafShape(cr, 236, 74, 22, -1.6, palette::leaf.lighter(0.2));
}

void slice(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillOutlined(cr, hex(0x3E8E2F), hex(0x2A5E20), 2.5);
    circle(cr, cx, cy, r * 0.84);
    fillRadial(cr, cx, cy, r * 0.84, hex(0xE9F7C8), hex(0xB7E07E));
    // Drops whatever is left of the flesh circle's path. If it stayed, the seed fill below would
    // paint over the whole slice.
    cairo_new_path(cr);
    // Eight flat seeds on a ring at 0.42 of the radius. For r 30 that is 12.6 from the centre,
    // about halfway out to the flesh's edge at 25.2; the seeds all lie level and are not turned to
    // face the middle.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        ellipse(cr, cx + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.42, r * 0.09, r * 0.05);
    }
    setColor(cr, hex(0xF4FBE4));
    cairo_fill(cr);
}

// Draws two views around one nozzle. The panel view adds a base, a hose and steam and sets a small
// nozzle off to the left, while the hand view centres a larger nozzle and gives it a grip.
void steamer(cairo_t* cr, double w, double h, bool inHand) {
    // A round steamer with a bendy nozzle and a puff of steam.
    if (!inHand) {
        roundedRect(cr, 26, h - 60, w - 52, 50, 20);
        fillOutlined(cr, palette::white, hex(0x8FA3B5), 3);
        circle(cr, w / 2, h - 36, 9);
        fillOutlined(cr, palette::rani, 2);
        // The hose rises from the base to (w / 2 - 30, 60), just inside the nozzle, and is drawn
        // first so that the cone hides its end.
        cairo_move_to(cr, w / 2, h - 60);
        cairo_curve_to(cr, w / 2, h - 110, w / 2 - 40, h - 100, w / 2 - 30, 60);
        setColor(cr, hex(0xB9C7D3));
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The cone and its mouth are placed from these values alone. For the 170 by 190 panel view
    // they are (55,62) with r 30; for the 130 by 160 hand view (65,80) with r 46. The 30 and 62
    // have to keep step with the end of the hose above.
    const double nx = inHand ? w / 2 : w / 2 - 30, ny = inHand ? h / 2 : 62;
    const double r = inHand ? 46 : 30;
    if (!inHand) {
        for (int k = 0; k < 3; ++k) {
            const double x = nx - 16 + k * 16;
            // Starts the steam 8 above the mouth's centre line. In the panel view that is y 36,
            // right at the upper lip, and the wisps rise to y 6.
            const double top = ny - r * 0.6 - 8;
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x - 8, top - 10, x + 8, top - 18, x, top - 30);
            setColor(cr, palette::white.withAlpha(0.85));
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    auto cone = [&](cairo_t* t) {
        // Open at the top, where the steam comes out.
        cairo_move_to(t, nx - r, ny - r * 0.6);
        cairo_line_to(t, nx - r * 0.4, ny + r * 0.7);
        cairo_line_to(t, nx + r * 0.4, ny + r * 0.7);
        cairo_line_to(t, nx + r, ny - r * 0.6);
        cairo_close_path(t);
    };
    dropShadow(cr, cone, 2, 3, 4);
    cone(cr);
    fillLinear(cr, nx - r, 0, nx + r, 0, palette::turquoise.lighter(0.4), palette::turquoise);
    setColor(cr, outlineFor(palette::turquoise));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Closes the cone with an oval as wide as its top edge, which makes it look like an opening
    // seen from slightly above.
    ellipse(cr, nx, ny - r * 0.6, r, r * 0.25);
    fillOutlined(cr, palette::white, outlineFor(palette::turquoise), 2.5);
    if (inHand) {
        // The height is worked out so that the grip starts at the cone's foot and ends at h - 6:
        // for h 160 it runs from 112.2 to 154.
        roundedRect(cr, nx - 12, ny + r * 0.7, 24, h / 2 - r * 0.7 - 6, 10);
        fillOutlined(cr, palette::white, hex(0x8FA3B5), 3);
    }
}

void pimpleTool(cairo_t* cr, double w, double h, double tipX, double tipY) {
    // A slim steel stick with a loop at the tip (tipX, tipY) and a pink grip.
    const double ex = w - 16, ey = h - 20;
    // Each part is stroked twice along the same line, first wide and dark, then narrower and
    // light. The difference shows as an outline, here (11 - 6) / 2 = 2.5 on either side.
    line(cr, tipX, tipY, ex, ey, hex(0x6B7C8C), 11);
    line(cr, tipX, tipY, ex, ey, hex(0xDDE5EC), 6);
    // The grip covers the rear half of the stick. For 200 by 96 with the tip at (20,12), the stick
    // ends at (184,76) and the grip begins at (102,44).
    const double gx0 = tipX + (ex - tipX) * 0.5, gy0 = tipY + (ey - tipY) * 0.5;
    line(cr, gx0, gy0, ex, ey, palette::rani.darker(0.2), 16);
    line(cr, gx0, gy0, ex, ey, palette::rani.lighter(0.2), 10);
    // The loop comes last so that it lies over the stick's end. Its stroke reaches 10 from the
    // tip, so the tip needs at least that distance from the picture's edges.
    circle(cr, tipX, tipY, 8);
    setColor(cr, hex(0x6B7C8C));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void tweezers(cairo_t* cr, double w, double h, double tipX, double tipY, bool closed) {
    // Two arms meeting at the back (right) and opening towards the tip (left).
    const double bx = w - 20, by = h / 2 + 8;
    // Sets how far the arms part at the tip: open gives 12 * 0.4 = 4.8 above and below tipY, while
    // closed brings both ends to the same point. The pivot does not depend on it, so the two hand
    // pictures differ only in the arms.
    const double open = closed ? 0 : 12;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx - 80, by + side * 22, tipX + 60, tipY + side * (open + 8), tipX,
                       tipY + side * open * 0.4);
        setColor(cr, hex(0x6B7C8C));
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Keeps the path so that the narrower gold stroke can follow the same curve, leaving 3 of
        // the darker steel visible along each edge.
        cairo_stroke_preserve(cr);
        setColor(cr, palette::gold.lighter(0.2));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    circle(cr, bx, by, 8);
    fillOutlined(cr, palette::rani, 2);
}

// A puffy velvet cushion with golden piping and corner tassels, filling the
// lower part of the picture, for a tool to rest on.
void pad(cairo_t* cr, double w, double h, Color c) {
    const double x0 = 12, x1 = w - 12, y0 = h * 0.5, y1 = h - 14;
    // Along each long side both control points coincide, pulling the edge three quarters of the
    // way towards them. The top therefore sags by 7.5 in the middle and the other sides draw in by
    // 6, leaving the corners to stand out as on a stuffed cushion.
    auto shape = [&](cairo_t* t) {
        cairo_move_to(t, x0 + 14, y0);
        cairo_curve_to(t, (x0 + x1) / 2, y0 + 10, (x0 + x1) / 2, y0 + 10, x1 - 14, y0);
        cairo_curve_to(t, x1 + 2, y0 - 2, x1 + 2, y0 + 2, x1, y0 + 14);
        cairo_curve_to(t, x1 - 8, (y0 + y1) / 2, x1 - 8, (y0 + y1) / 2, x1, y1 - 14);
        cairo_curve_to(t, x1 + 2, y1 - 2, x1 + 2, y1 + 2, x1 - 14, y1);
        cairo_curve_to(t, (x0 + x1) / 2, y1 - 8, (x0 + x1) / 2, y1 - 8, x0 + 14, y1);
        cairo_curve_to(t, x0 - 2, y1 + 2, x0 - 2, y1 - 2, x0, y1 - 14);
        cairo_curve_to(t, x0 + 8, (y0 + y1) / 2, x0 + 8, (y0 + y1) / 2, x0, y0 + 14);
        cairo_curve_to(t, x0 - 2, y0 + 2, x0 - 2, y0 - 2, x0 + 14, y0);
        cairo_close_path(t);
    };
    dropShadow(cr, shape, 0, 4, 6);
    shape(cr);
    fillRadial(cr, w / 2 - 10, y0 + 10, w * 0.7, c.lighter(0.35), c.darker(0.08));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Tufting: a button in the middle with soft creases running to it.
    const double cx = w / 2, cy = (y0 + y1) / 2 + 2;
    // All four creases share one path and one stroke, so the half-clear colour does not build up
    // where they meet. They stop short of the piping, and the button then covers the meeting
    // point.
    for (auto [dx, dy] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}}) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * (w / 2 - 26), cy + dy * ((y1 - y0) / 2 - 10));
    }
    setColor(cr, c.darker(0.18).withAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    circle(cr, cx, cy, 5);
    fillOutlined(cr, palette::gold, 1.5);
    // Tassels hang from the two lower corners and reach y1 + 9, which is h - 5, so they still fit
    // in the picture.
    for (double tx : {x0 + 2, x1 - 2}) {
        cairo_move_to(cr, tx, y1 - 4);
        cairo_line_to(cr, tx - 5, y1 + 9);
        cairo_line_to(cr, tx + 5, y1 + 9);
        cairo_close_path(cr);
        fillOutlined(cr, palette::gold, outlineFor(palette::gold), 1.5);
    }
}

void jadeRoller(cairo_t* cr, double cx, double cy, Color stone) {
    // A face roller: a stone cylinder on a golden frame with a short handle
    // downwards. The cylinder at (cx, cy) is what rolls on the face.
    line(cr, cx, cy + 10, cx, cy + 34, palette::deepGold, 10);
    roundedRect(cr, cx - 8, cy + 28, 16, 26, 8);
    fillOutlined(cr, stone.darker(0.1), outlineFor(stone), 2.5);
    cairo_move_to(cr, cx - 34, cy);
    cairo_line_to(cr, cx - 34, cy + 12);
    cairo_line_to(cr, cx + 34, cy + 12);
    cairo_line_to(cr, cx + 34, cy);
    setColor(cr, palette::deepGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, cx - 30, cy - 18, 60, 28, 12);
    fillLinear(cr, 0, cy - 18, 0, cy + 10, stone.lighter(0.35), stone);
    setColor(cr, outlineFor(stone));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    line(cr, cx - 20, cy - 10, cx + 18, cy - 10, palette::white.withAlpha(0.6), 3);
}

void guaSha(cairo_t* cr, double cx, double cy, Color stone) {
    // A heart-shaped massage stone.
    cairo_move_to(cr, cx, cy + 44);
    cairo_curve_to(cr, cx - 60, cy + 10, cx - 46, cy - 44, cx, cy - 22);
    cairo_curve_to(cr, cx + 46, cy - 44, cx + 60, cy + 10, cx, cy + 44);
    cairo_close_path(cr);
    fillRadial(cr, cx - 12, cy - 12, 70, stone.lighter(0.4), stone.darker(0.05));
    setColor(cr, outlineFor(stone));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    sparkle(cr, cx - 16, cy - 10, 7);
}

using Fn = std::function<void(cairo_t*)>;

struct Tip {
    double x, y;
};
// Where a tool's proxy tests, in the pixels (y down, squeezed) of its w x h
// picture, which the hand holds by its centre kToolLift over the finger.
Tip tipOf(const spa_layout::ProxyOffset& proxy, double w, double h) {
    const float rise = (proxy.inUse.y - spa_layout::kToolLift) * spa_layout::kLayerSqueeze;
    return {w / 2 + proxy.inUse.x, h / 2 - rise};
}

}  // namespace

ASSETGEN_SCENE(addSpaTools) {
    auto add = [&registry](const std::string& name, int w, int h, Fn draw) {
        addSquashedPicture(registry, name, w, h, std::move(draw));
    };
    add("Panel_Next.png", 64, 64, [](cairo_t* cr) { arrow(cr, true); });
    add("Panel_Prev.png", 64, 64, [](cairo_t* cr) { arrow(cr, false); });

    // Page 0: the foam bowl with its sponge, a towel stack, the shower.
    add("Spa_PanelItem_1.png", 200, 150, foamBowl);
    add("Spa_UseItem_1.png", 110, 72, [](cairo_t* cr) { sponge(cr, 55, 38); });
    add("Spa_PanelItem_2.png", 170, 130, towelStack);
    add("Spa_PanelItem_3.png", 160, 180, showerStand);
    // Pages 1 and 2: a mask bowl and its brush, a towel, the shower.
    add("Spa_PanelItem_4.png", 200, 160, [](cairo_t* cr) { maskBowl(cr, hex(0x9ED67A)); });
    add("Thride_Mask.png", 200, 160, [](cairo_t* cr) { maskBowl(cr, hex(0xF2A7B8)); });
    add("Spa_UseItem_2.png", 90, 150, [](cairo_t* cr) { maskBrush(cr, 90, 150, hex(0x9ED67A)); });
    add("Thrid_Mask_Brush.png", 90, 150,
        [](cairo_t* cr) { maskBrush(cr, 90, 150, hex(0xF2A7B8)); });
    add("Spa_PanelItem_5.png", 170, 130, towelStack);
    add("Spa_PanelItem_6.png", 160, 180, showerStand);
    // Page 3: the plate with two slices (the slices are its overlays), the shower.
    add("Spa_PanelItem_7.png", 280, 170, plate);
    add("Spa_UseItem_4.png", 80, 64, [](cairo_t* cr) { slice(cr, 40, 32, 30); });
    add("Spa_UseItem_3.png", 80, 64, [](cairo_t* cr) { slice(cr, 40, 32, 30); });
    add("Spa_PanelItem_8.png", 160, 180, showerStand);
    // Page 4: steamer, pimple remover, eyebrow tweezers.
    add("Spa_PanelItem_9.png", 170, 190, [](cairo_t* cr) { steamer(cr, 170, 190, false); });
    add("Spa_PanelItem_10.png", 170, 130, [](cairo_t* cr) {
        pad(cr, 170, 130, palette::violet.lighter(0.3));
        pimpleTool(cr, 170, 110, 26, 40);
    });
    add("Spa_PanelItem_11.png", 170, 130, [](cairo_t* cr) {
        pad(cr, 170, 130, palette::marigold.lighter(0.2));
        tweezers(cr, 170, 110, 20, 46, false);
    });
    // Page 5: two stands with a roller and a heart stone on them.
    add("Spa_PanelItem_12.png", 150, 190, [](cairo_t* cr) { pad(cr, 150, 190, palette::rani); });
    add("Spa_PanelItem_13.png", 160, 190, [](cairo_t* cr) { pad(cr, 160, 190, palette::peacock); });
    // The roller's cylinder at the picture's centre, where its proxy tests the face.
    add("Spa_UseItem_5.png", 90, 110, [](cairo_t* cr) { jadeRoller(cr, 45, 55, hex(0x5FBF8A)); });
    add("Spa_UseItem_6.png", 110, 100, [](cairo_t* cr) { guaSha(cr, 55, 50, hex(0xF4A6C0)); });

    // In the hand.
    add("Used_Towel.png", 150, 230, usedTowel);
    add("spa_used_showe_Use.png", 150, 200, [](cairo_t* cr) { handShower(cr, 150, 200); });
    add("Spa_stime_Use.png", 130, 160, [](cairo_t* cr) { steamer(cr, 130, 160, true); });
    // The tips sit where the tools' proxies test: up and to the left of the centre.
    const Tip pimpleTip = tipOf(spa_layout::kPimpleProxy, 200, 96);
    add("Pimple_remove_Use.png", 200, 96,
        [pimpleTip](cairo_t* cr) { pimpleTool(cr, 200, 96, pimpleTip.x, pimpleTip.y); });
    const Tip browTip = tipOf(spa_layout::kEyebrowProxy, 260, 80);
    add("EyebrowToolUse1.png", 260, 80,
        [browTip](cairo_t* cr) { tweezers(cr, 260, 80, browTip.x, browTip.y, false); });
    add("EyebrowToolUse2.png", 260, 80,
        [browTip](cairo_t* cr) { tweezers(cr, 260, 80, browTip.x, browTip.y, true); });
    // The shower's spray proxy: never shown, only its box counts.
    using spa_layout::kSprayProxyH;
    using spa_layout::kSprayProxyW;
    addPicture(registry, "dummyShower.png", kSprayProxyW, kSprayProxyH, [](cairo_t* cr) {
        roundedRect(cr, 0, 0, kSprayProxyW, kSprayProxyH, 12);
        setColor(cr, hex(0x5DB4E8, 0.5));
        cairo_fill(cr);
    });
}

}  // namespace assetgen
