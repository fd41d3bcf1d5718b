// The shared pieces of the makeup and dress-up pictures: cards, badges,
// arrows, trays and room backdrops in the game's flat festive style.
#include "tools/assetgen/recipes/wedding/dressup_art.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/style.h"

namespace assetgen::dressup {

namespace {
constexpr double kPi = std::numbers::pi;
}

// Strokes the current path and uses it up, so a caller that wants the same outline again must lay
// the path again. The width is in the units of the current space, and the colour, width, round
// caps and round joins stay set on the context afterwards.
void strokeWith(cairo_t* cr, Color c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Expects y up: the light centre and the glint sit at -x, +y, which is the upper left there. The
// radial fill leaves the circle's path in place, and the stroke then outlines that same circle.
// The rim is 0.18 r but at least 1 unit wide, so r = 10 gives 1.8 while r = 5 gives 1 instead of
// 0.9.
void gem(cairo_t* cr, double x, double y, double r, Color c) {
    circle(cr, x, y, r);
    fillRadial(cr, x - r * 0.3, y + r * 0.3, r * 1.3, c.lighter(0.45), c.darker(0.15));
    setColor(cr, outlineFor(c));
    cairo_set_line_width(cr, std::max(1.0, r * 0.18));
    cairo_stroke(cr);
    circle(cr, x - r * 0.35, y + r * 0.35, r * 0.28);
    setColor(cr, palette::white.withAlpha(0.85));
    cairo_fill(cr);
}

// Lit from the upper left in y-up space like the gem, but with fixed colours and no separate
// glint. The rim's floor of 0.8 takes over below a radius of about 5.3.
void pearl(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fillRadial(cr, x - r * 0.3, y + r * 0.3, r * 1.3, palette::white, hex(0xE6DCCB));
    setColor(cr, hex(0xB9A88C));
    cairo_set_line_width(cr, std::max(0.8, r * 0.15));
    cairo_stroke(cr);
}

// Nothing is drawn here. The returned function owns copies of the sizes and colour and the
// moved-in content, because it runs later, when the picture is painted.
Draw thumbnail(int w, int h, Color accent, std::function<void(cairo_t*)> content) {
    return [w, h, accent, content = std::move(content)](cairo_t* cr) {
        const double m = 8;
        // The outline is a function because the shadow and the card itself both need the same
        // path.
        auto card = [&](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m, 24); };
        dropShadow(cr, card, 0, 4, 6, palette::ink.withAlpha(0.25));
        card(cr);
        fillLinear(cr, 0, m, 0, h - m, palette::white, hex(0xFFF8F0));
        setColor(cr, accent.lighter(0.35));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        roundedRect(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, 18);
        setColor(cr, accent.lighter(0.6).withAlpha(0.8));
        cairo_set_line_width(cr, 2);
        const double dash[] = {2, 7};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        // The dash pattern is context state, so it is cleared before the content runs; otherwise
        // the item's own strokes would come out dotted.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_save(cr);
        // The clip starts 12 from the picture's edge, just inside the solid rim, which reaches
        // 10.5. Large content therefore cannot paint over the rim, though it may cover the dotted
        // line at 15.
        roundedRect(cr, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, 20);
        cairo_clip(cr);
        // Moving the origin first and flipping second puts (0, 0) at the card's centre with y up.
        // The surrounding save and restore keep the flip and the clip away from later drawing.
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, 1, -1);
        content(cr);
        cairo_restore(cr);
    };
}

Draw badge(int size, Color accent, std::function<void(cairo_t*)> content) {
    return [size, accent, content = std::move(content)](cairo_t* cr) {
        // The disc stops 9 short of half the size, which leaves room for half the gold rim and the
        // shadow. A size of 124 gives a centre of 62 and a radius of 53.
        const double c = size / 2.0, r = size / 2.0 - 9;
        auto disc = [&](cairo_t* t) { circle(t, c, c, r); };
        dropShadow(cr, disc, 0, 5, 7);
        disc(cr);
        fillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.5, palette::white, accent.lighter(0.55));
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        circle(cr, c, c, r - 9);
        setColor(cr, accent.withAlpha(0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Sixteen beads, 22.5 degrees apart, gather in one path for a single fill. They span r -
        // 2.1 to r + 3.1, so they stay within the gold rim, which spans r - 3.5 to r + 3.5.
        for (int i = 0; i < 16; ++i) {
            const double a = 2 * kPi * i / 16;
            circle(cr, c + std::cos(a) * (r + 0.5), c + std::sin(a) * (r + 0.5), 2.6);
        }
        setColor(cr, palette::deepGold);
        cairo_fill(cr);
        cairo_save(cr);
        circle(cr, c, c, r - 10);
        cairo_clip(cr);
        cairo_translate(cr, c, c);
        cairo_scale(cr, 1, -1);
        content(cr);
        cairo_restore(cr);
        // The gloss comes after the restore, so it lies over the content, unclipped and back in
        // y-down picture space.
        glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
    };
}

Draw arrowButton(int size, double bearing, Color color) {
    return [size, bearing, color](cairo_t* cr) {
        const double c = size / 2.0, r = size / 2.0 - 7;
        auto disc = [&](cairo_t* t) { circle(t, c, c, r); };
        dropShadow(cr, disc, 0, 4, 5);
        disc(cr);
        fillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.6, color.lighter(0.3), color.darker(0.12));
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // With y running down, a positive cairo angle turns clockwise on screen, which is how the
        // bearing is measured. A bearing of 180 points the arrow straight down.
        cairo_rotate(cr, bearing * kPi / 180);
        // A chunky arrow pointing up (cairo's y runs down).
        const double s = r * 0.62;
        // Seven corners clockwise from the tip, mirrored about x = 0. The tip is s from the centre
        // and the shaft's end 0.8 s, so the turn pivots slightly nearer the tail.
        cairo_move_to(cr, 0, -s);
        cairo_line_to(cr, s * 0.9, s * 0.05);
        cairo_line_to(cr, s * 0.36, s * 0.05);
        cairo_line_to(cr, s * 0.36, s * 0.8);
        cairo_line_to(cr, -s * 0.36, s * 0.8);
        cairo_line_to(cr, -s * 0.36, s * 0.05);
        cairo_line_to(cr, -s * 0.9, s * 0.05);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutlined(cr, palette::white, outlineFor(color), 3);
        cairo_restore(cr);
        glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
    };
}

Draw tray(int w, int h, Color color, double rightMargin) {
    return [w, h, color, rightMargin](cairo_t* cr) {
        // Here right is an x position, not a width, so the body is right - m wide. With w = 150
        // and a margin of 8, right is 142 and mid 75; a larger margin leaves an empty strip and
        // moves the paisleys left with the body.
        const double m = 8, right = w - rightMargin, mid = (m + right) / 2;
        auto body = [&](cairo_t* t) { roundedRect(t, m, m, right - m, h - 2 * m, 40); };
        dropShadow(cr, body, 0, 6, 10);
        body(cr);
        fillLinear(cr, m, 0, right, 0, color.lighter(0.15), color.darker(0.08));
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        roundedRect(cr, m + 12, m + 12, right - m - 24, h - 2 * m - 24, 30);
        fillLinear(cr, 0, m, 0, h - m, palette::cream.withAlpha(0.9), palette::cream.darker(0.06));
        setColor(cr, color.darker(0.2).withAlpha(0.6));
        const double dash[] = {3, 9};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // Little paisleys at both ends.
        paisley(cr, mid, m + 26, 11, kPi / 2, palette::rani, palette::gold);
        paisley(cr, mid, h - m - 26, 11, -kPi / 2, palette::rani, palette::gold);
        // Studs at the five inner sixths of the height, 5 inside each long edge. Starting at 1 and
        // stopping at 5 keeps them off the ends, where the corners curve away.
        for (int i = 1; i < 6; ++i) {
            circle(cr, m + 5, m + i * (h - 2 * m) / 6.0, 3);
            circle(cr, right - 5, m + i * (h - 2 * m) / 6.0, 3);
        }
        setColor(cr, palette::deepGold);
        cairo_fill(cr);
    };
}

// Paints from back to front in picture space with y down, so design heights are turned over as kH
// - y. The room is copied into the returned function, and the caller's struct may go away.
Draw room(const Room& rm) {
    return [rm](cairo_t* cr) {
        constexpr int kW = 768, kH = 1024;
        cairo_rectangle(cr, 0, 0, kW, kH);
        fillLinear(cr, 0, 0, 0, kH, rm.wallTop, rm.wallBottom);
        // The gradient fill keeps its path. Without this the full-screen rectangle would join the
        // diamonds and be filled with their faint white too.
        cairo_new_path(cr);
        // A damask of faint diamonds.
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 9; ++col) {
                // Odd rows shift by 48, half the column step, which staggers the pattern. The last
                // column is at 768 or beyond and the last row at 1060, so the pattern runs off the
                // right and bottom edges.
                const double x = col * 96 + (row % 2) * 48, y = row * 80 + 20;
                starPath(cr, x, y, 4, 14, 6);
            }
        setColor(cr, palette::white.withAlpha(0.16));
        cairo_fill(cr);
        // Three scalloped arches.
        for (int i = 0; i < 3; ++i) {
            // Centres at 128, 384 and 640, one for each 256-wide bay, with arches 200 wide. A
            // floorY of 130 ends them at 894; 0 takes them to the bottom of the picture.
            const double cx = 128 + i * 256, top = 190,
                         bottom = rm.floorY > 0 ? kH - rm.floorY : kH;
            auto arch = [&](cairo_t* c) {
                cairo_move_to(c, cx - 100, bottom);
                cairo_line_to(c, cx - 100, top + 110);
                cairo_curve_to(c, cx - 100, top + 20, cx - 40, top, cx, top - 30);
                cairo_curve_to(c, cx + 40, top, cx + 100, top + 20, cx + 100, top + 110);
                cairo_line_to(c, cx + 100, bottom);
                cairo_close_path(c);
            };
            arch(cr);
            fillLinear(cr, 0, top, 0, bottom, rm.wallTop.lighter(0.35).withAlpha(0.8),
                       rm.wallBottom.lighter(0.2).withAlpha(0.5));
            arch(cr);
            strokeWith(cr, rm.accent.withAlpha(0.75), 8);
            // strokeWith used up the path, so the arch is laid again for the thin gold line down
            // the middle of the wide accent one.
            arch(cr);
            setColor(cr, palette::gold.withAlpha(0.8));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // The soft light where the figure stands.
        const double ly = kH - rm.lightY;
        // The glow fades to full transparency at its radius, so it has no visible edge. It is
        // painted before the floor, which covers any part of it that hangs below the floor line.
        circle(cr, rm.lightX, ly, rm.lightR);
        fillRadial(cr, rm.lightX, ly, rm.lightR, palette::white.withAlpha(0.7),
                   palette::white.withAlpha(0));
        cairo_new_path(cr);
        if (rm.floorY > 0) {
            const double fy = kH - rm.floorY;
            cairo_rectangle(cr, 0, fy, kW, kH - fy);
            fillLinear(cr, 0, fy, 0, kH, rm.floor, rm.floor.darker(0.15));
            cairo_new_path(cr);
            // The gold strip runs from 6 above the floor line to 8 below it, covering the seam and
            // the feet of the arches.
            cairo_rectangle(cr, 0, fy - 6, kW, 14);
            fillOutlined(cr, palette::gold, 2);
            cairo_save(cr);
            cairo_translate(cr, rm.lightX, fy + (kH - fy) * 0.55);
            // Squeezing y to 0.3 makes the round mandala a flat oval that seems to lie on the
            // floor.
            cairo_scale(cr, 1, 0.3);
            mandala(cr, 0, 0, 230, 16, rm.accent, palette::rani, palette::marigold);
            cairo_restore(cr);
        }
        // Garlands along the top and hanging lamps.
        cairo_rectangle(cr, 0, 0, kW, 60);
        fillLinear(cr, 0, 0, 0, 60, rm.accent.darker(0.1), rm.accent);
        cairo_new_path(cr);
        for (int i = 0; i < 20; ++i) {
            // From 0 to pi is the lower half of the circle when y runs down. Twenty scallops of
            // width 38 at steps of 38.4 reach from 0 to 767.6, the full width.
            cairo_arc(cr, 19 + i * 38.4, 60, 19, 0, kPi);
            fillOutlined(cr, i % 2 ? palette::rani : palette::marigold, 2);
        }
        garlandSwag(cr, 0, 88, 256, 88, 40, 12, 11);
        garlandSwag(cr, 256, 88, 512, 88, 40, 12, 12);
        garlandSwag(cr, 512, 88, 768, 88, 40, 12, 13);
        garlandStrand(cr, 20, 80, 700, 12, 14);
        garlandStrand(cr, 748, 80, 700, 12, 15);
        Jitter j(23);
        for (int i = 0; i < 30; ++i)
            sparkle(cr, j.range(40, 730), j.range(150, 900), j.range(4, 10),
                    palette::white.withAlpha(0.8));
    };
}

}  // namespace assetgen::dressup
