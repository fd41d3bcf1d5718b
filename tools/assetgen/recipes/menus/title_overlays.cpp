// Over the title screen: the more-games badge (its window, its turning rays and
// the game's icon behind it), the dimmer, the two promotion posters and their
// close button.
#include <cmath>
#include <numbers>
#include <string>

#include "app/app_settings.h"
#include "scenes/menus/main_screen_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace ms = main_screen;
// Makes the badge, rays, icon, dimmer, close button and two posters laid over the title screen.
// The scene function at the end registers them under the sizes from the layout header, and the
// drawing code derives its positions from those same constants. Both posters go through
// drawPoster, which paints the shared card, texts and button and calls an art function for the
// picture inside a clipped window. rangoliArt and kitesArt rely on that clip, since they draw past
// the window's edges. Fills with a gradient keep the path, so shapes are either stroked next or
// cleared.
constexpr double kPi = std::numbers::pi;

// A gold frame round a transparent window (the icon behind shows through it),
// a crown of petals on top and a "MORE GAMES" ribbon below.
void drawBadge(cairo_t* cr) {
    const double w = ms::kBadgeW, h = ms::kBadgeH;
    // The window's centre in pixels (y down) from its place in badge points (y up).
    const double cx = ms::kBadgeIcon.x, cy = h - ms::kBadgeIcon.y;
    const double r = ms::kBadgeWindowRadius;
    // The window runs the other way round, so it stays a hole for any fill
    // rule (the shadow's too).
    auto frame = [&](cairo_t* c) {
        circle(c, cx, cy, r + 18);
        // Lifts the pen between the two circles; without it a line would join the outer one to the
        // hole.
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, r, 2 * kPi, 0);
    };
    dropShadow(cr, frame, 0, 4, 6);
    frame(cr);
    fillLinear(cr, 0, cy - r - 18, 0, cy + r + 18, palette::gold.lighter(0.35), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    // Both circles are still in the path, so this outlines the frame's outer edge and the window's
    // rim together.
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        // Beads sit at r + 9, the middle of the 18 wide frame.
        const double a = 2 * kPi * i / 14;
        circle(cr, cx + std::cos(a) * (r + 9), cy + std::sin(a) * (r + 9), 3.2);
    }
    setColor(cr, palette::rani);
    cairo_fill(cr);
    // Petal crown.
    for (int k = -2; k <= 2; ++k) {
        // Five petals fan out around straight up, 0.32 radian (about 18 degrees) apart, which puts
        // the outer two about 37 degrees to either side.
        const double a = -kPi / 2 + k * 0.32;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * (r + 22), cy + std::sin(a) * (r + 22));
        // Turns the petal's upward axis away from the centre; the middle petal, at -kPi / 2, gets
        // no turn. Its foot at local y 4 lands at r + 22 - 4 = r + 18, exactly on the frame's
        // outer edge.
        cairo_rotate(cr, a + kPi / 2);
        cairo_move_to(cr, 0, 4);
        cairo_curve_to(cr, -10, -4, -6, -16, 0, -20);
        cairo_curve_to(cr, 6, -16, 10, -4, 0, 4);
        fillOutlined(cr, k % 2 ? palette::saffron : palette::marigold, 2);
        cairo_restore(cr);
    }
    // Ribbon.
    const double ry = cy + r + 12;
    // The ribbon starts at r + 12 below the window's centre, so it overlaps the frame by 6. Its
    // tails end at r + 42, so kBadgeIcon.y has to be at least kBadgeWindowRadius + 42 or the
    // picture's bottom cuts them off.
    auto ribbon = [&](cairo_t* c) {
        cairo_move_to(c, 4, ry);
        cairo_curve_to(c, 40, ry - 8, w - 40, ry - 8, w - 4, ry);
        cairo_line_to(c, w - 8, ry + 30);
        cairo_curve_to(c, w - 40, ry + 22, 40, ry + 22, 8, ry + 30);
        cairo_close_path(c);
    };
    ribbon(cr);
    fillLinear(cr, 0, ry - 8, 0, ry + 30, palette::rani.lighter(0.1), palette::magenta);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle style;
    style.font = Font::rounded;
    style.size = 17;
    style.fill = palette::white;
    style.outline = palette::maroon;
    style.outlineWidth = 2;
    outlinedText(cr, "MORE GAMES", w / 2, ry + 12, style);
}

void drawRays(cairo_t* cr) {
    // Dividing by 2.0 keeps the centre exact if the size is an odd whole number.
    const double c = ms::kRaysSize / 2.0;
    menu_art::raysPath(cr, c, c, c, 16);
    // The rays fade to nothing at radius c, where the picture ends, so no edge shows as they turn.
    fillRadial(cr, c, c, c, palette::gold.lighter(0.4).withAlpha(0.95),
               palette::marigold.withAlpha(0));
    // Drops the gold rays from the path; otherwise the white fill would paint over them as well.
    cairo_new_path(cr);
    // The turn by kPi / 16 is half the spacing of 16 rays, so the shorter white rays are centred
    // between the gold ones.
    menu_art::raysPath(cr, c, c, c * 0.8, 16, kPi / 16);
    fillRadial(cr, c, c, c * 0.8, palette::white.withAlpha(0.8), palette::white.withAlpha(0));
}

// The game's own icon: the mandap's dome over two hearts.
void drawIcon(cairo_t* cr) {
    const double s = ms::kIconSize, c = s / 2;
    roundedRect(cr, 2, 2, s - 4, s - 4, 22);
    fillLinear(cr, 0, 0, 0, s, palette::marigold.lighter(0.2), palette::saffron);
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 4, 40, 0, 2 * kPi);
    // The gradient is centred 4 pixels above the disc's own centre, which moves the bright spot up
    // behind the canopy.
    fillRadial(cr, c, c, 40, palette::cream, palette::gold.lighter(0.3));
    cairo_new_path(cr);
    // The canopy.
    cairo_move_to(cr, c - 34, c - 2);
    // Two mirrored curves meet in a point 38 above the centre and end at the canopy's base, c - 2,
    // where the posts begin.
    cairo_curve_to(cr, c - 30, c - 30, c - 8, c - 34, c, c - 38);
    cairo_curve_to(cr, c + 8, c - 34, c + 30, c - 30, c + 34, c - 2);
    cairo_close_path(cr);
    fillOutlined(cr, palette::rani, 2.5);
    for (double x : {c - 28.0, c + 24.0}) {
        cairo_rectangle(cr, x, c - 2, 5, 34);
        fillOutlined(cr, palette::gold, 1.5);
    }
    // Two hearts.
    for (double dx : {-9.0, 9.0}) {
        // A heart reaches about 8.4 to either side of its middle, so an offset of 9 puts the two
        // side by side with their outlines just touching.
        const double x = c + dx, y = c + 14;
        cairo_move_to(cr, x, y + 10);
        cairo_curve_to(cr, x - 14, y, x - 8, y - 12, x, y - 5);
        cairo_curve_to(cr, x + 8, y - 12, x + 14, y, x, y + 10);
        fillOutlined(cr, dx < 0 ? palette::rani : palette::maroon, 1.5);
    }
    sparkle(cr, c + 20, c - 22, 6);
}

void drawClose(cairo_t* cr) {
    const double s = ms::kCloseSize;
    menu_art::roundButton(cr, static_cast<int>(s), static_cast<int>(s), palette::rani,
                          [](cairo_t* c) {
                              // Coordinates are in the button's unit disc. The arms end about 0.54
                              // from the centre, and the round caps add 0.12, so the cross stays
                              // well inside the face.
                              cairo_move_to(c, -0.38, -0.38);
                              cairo_line_to(c, 0.38, 0.38);
                              cairo_move_to(c, 0.38, -0.38);
                              cairo_line_to(c, -0.38, 0.38);
                              cairo_set_line_width(c, 0.24);
                              cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                              setColor(c, palette::white);
                              cairo_stroke(c);
                          });
}

// The poster's frame, title, tagline and "Play Free" button; `art` draws the
// game's picture into the window (x, y, w, h) in pixels.
void drawPoster(cairo_t* cr, const app_settings::PromotedGame& game, Color main,
                const std::function<void(cairo_t*, double, double, double, double)>& art) {
    const double w = ms::kPosterW, h = ms::kPosterH;
    // The inset of 10 leaves room for the 12 wide border: half of it lies outside the path, 4
    // pixels short of the picture's edge.
    auto card = [&](cairo_t* c) { roundedRect(c, 10, 10, w - 20, h - 20, 40); };
    card(cr);
    fillLinear(cr, 0, 0, 0, h, main.lighter(0.25), main.darker(0.25));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    roundedRect(cr, 26, 26, w - 52, h - 52, 30);
    // Round caps add half the line width at both ends: dashes of 3 at width 5 become 8 long, and
    // the gaps of 11 shrink to 6.
    const double dash[] = {3, 11};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::cream.withAlpha(0.85));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The dash stays set on the context, so it is cleared here before the window's frame and the
    // later outlines are stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The art window.
    const double ax = 50, ay = 150, aw = w - 100, ah = 470;
    auto window = [&](cairo_t* c) { roundedRect(c, ax, ay, aw, ah, 28); };
    dropShadow(cr, window, 0, 6, 12);
    // The clip trims the art to the rounded corners. It must be lifted before the gold frame is
    // stroked, or the outer half of that line would be cut away.
    cairo_save(cr);
    window(cr);
    cairo_clip(cr);
    art(cr, ax, ay, aw, ah);
    cairo_restore(cr);
    // cairo_clip used up the path, so the window is traced again for its frame, which also covers
    // the art's edge.
    window(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    TextStyle title;
    title.font = Font::script;
    title.size = 78;
    title.fill = palette::gold.lighter(0.3);
    title.outline = palette::maroon;
    title.outlineWidth = 7;
    title.shadowOffset = 5;
    // Left of centre, clear of the close button in the top right corner.
    outlinedText(cr, game.title, w / 2 - 40, 88, title);
    TextStyle tag;
    tag.font = Font::rounded;
    tag.size = 27;
    tag.fill = palette::white;
    // The outline colour comes from the poster's main colour, so the tagline suits either poster.
    tag.outline = outlineFor(main);
    tag.outlineWidth = 3;
    outlinedText(cr, game.tagline, w / 2, 664, tag);
    // "Play Free" button.
    const double bx = w / 2 - 150, by = 716, bw = 300, bh = 96;
    // A radius of half the height makes the ends full half circles. The button ends at y 812,
    // above the stars, which begin at 852 - 16 = 836.
    auto button = [&](cairo_t* c) { roundedRect(c, bx, by, bw, bh, bh / 2); };
    dropShadow(cr, button, 0, 6, 10);
    button(cr);
    fillLinear(cr, 0, by, 0, by + bh, palette::leaf.lighter(0.3), palette::leaf.darker(0.2));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossHighlight(cr, button, bx, by, bw, bh);
    TextStyle play;
    play.font = Font::rounded;
    play.size = 46;
    play.fill = palette::white;
    play.outline = palette::leaf.darker(0.45);
    play.outlineWidth = 4;
    play.shadowOffset = 3;
    outlinedText(cr, "Play Free!", w / 2, by + bh / 2, play);
    for (int i = 0; i < 5; ++i) {
        // Five stars, 50 apart, with the third one exactly at w / 2.
        starPath(cr, w / 2 - 100 + i * 50, 852, 5, 16, 7);
        fillOutlined(cr, palette::gold, 2);
    }
}

void rangoliArt(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillLinear(cr, 0, y, 0, y + h, hex(0xFFE7C2), hex(0xF7C98E));
    cairo_new_path(cr);
    // Floor tiles.
    for (double ty = y; ty < y + h; ty += 60)
        for (double tx = x + (static_cast<int>((ty - y) / 60) % 2) * 30; tx < x + w; tx += 60) {
            // Tiles of 56 on a pitch of 60 leave joints of 4. Odd rows start 30 further right,
            // like brickwork. Tiles in the last row or column can run past the window; in a 470
            // high one the last row ends at 478 and the poster's clip trims it.
            cairo_rectangle(cr, tx + 2, ty + 2, 56, 56);
        }
    setColor(cr, palette::white.withAlpha(0.25));
    cairo_fill(cr);
    const double cx = x + w / 2, cy = y + h / 2 + 10;
    // The large mandala goes first, because the small one is laid over its middle.
    mandala(cr, cx, cy, 190, 16, palette::rani, palette::turquoise, palette::marigold);
    mandala(cr, cx, cy, 105, 10, palette::violet, palette::saffron, palette::cream);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        // The ring is slightly flattened, 210 across by 200 down. In a 470 high window its centre
        // is at 245, so the lowest flower ends at 245 + 200 + 16 = 461, still inside.
        marigold(cr, cx + std::cos(a) * 210, cy + std::sin(a) * 200, 16,
                 i % 2 ? palette::marigold : palette::saffron);
    }
    // Bowls of coloured powder.
    const Color powders[] = {palette::rani, palette::turquoise, palette::marigold, palette::leaf};
    for (int i = 0; i < 4; ++i) {
        // Spaces four bowls evenly from 60 inside the left edge to 60 inside the right edge.
        const double bx = x + 60 + i * (w - 120) / 3, by = y + h - 46;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 36, by);
        cairo_curve_to(cr, bx - 30, by + 34, bx + 30, by + 34, bx + 36, by);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xC4622D), 2.5);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        // Squashes a half circle into a heap 34 * 0.45 = 15.3 high; with y down, the angles from
        // kPi to 2 * kPi are its upper half.
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 34, kPi, 2 * kPi);
        // Points already in the path keep their places when the scale is undone. Restoring before
        // the outline keeps that line evenly thick instead of squashed with the heap.
        cairo_restore(cr);
        cairo_close_path(cr);
        fillOutlined(cr, powders[i], 2);
    }
    sparkle(cr, x + 60, y + 50, 16);
    sparkle(cr, x + w - 60, y + 70, 12);
}

void kite(cairo_t* cr, double cx, double cy, double s, double angle, Color a, Color b) {
    cairo_save(cr);
    // From here the kite is drawn round its own centre: s is half its height, 0.8 * s half its
    // width, and a positive angle turns it clockwise. The tail turns with it and reaches 2.4 * s
    // below the centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.8, 0);
    cairo_line_to(cr, 0, s);
    cairo_line_to(cr, -s * 0.8, 0);
    cairo_close_path(cr);
    fillOutlined(cr, a, 3);
    // Paints the upper right quarter in the second colour. The spars come afterwards, so they
    // cover the seams along its two inner sides.
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.8, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    setColor(cr, b);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, 0, s);
    cairo_move_to(cr, -s * 0.8, 0);
    cairo_line_to(cr, s * 0.8, 0);
    setColor(cr, outlineFor(a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Tail.
    cairo_move_to(cr, 0, s);
    cairo_curve_to(cr, s * 0.4, s * 1.5, -s * 0.4, s * 1.9, 0, s * 2.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
        // The knots sit at 1.45, 1.9 and 2.35 times s, the last just above the tail's end.
        starPath(cr, 0, s + i * s * 0.45, 4, s * 0.16, s * 0.07);
        setColor(cr, b);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void kitesArt(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillLinear(cr, 0, y, 0, y + h, hex(0x7CC8F0), hex(0xD8F2FF));
    cairo_new_path(cr);
    // Clouds.
    for (auto [cx, cy, r] : {std::tuple{x + 110.0, y + 90.0, 30.0},
                             {x + w - 130, y + 150, 26.0},
                             {x + w / 2, y + 60, 22.0}}) {
        // Three puffs make a cloud. At 1.1 * r apart they overlap, and the middle one is 12 higher
        // than its neighbours. One fill for the three keeps the overlaps from looking denser.
        for (int k = -1; k <= 1; ++k) circle(cr, cx + k * r * 1.1, cy + (k ? 6 : -6), r);
        setColor(cr, palette::white.withAlpha(0.9));
        cairo_fill(cr);
    }
    // Strings from below.
    const double ox = x + w / 2, oy = y + h + 10;
    // The fields follow the order of kite()'s parameters, from the centre to the two colours.
    struct K {
        double cx, cy, s, angle;
        Color a, b;
    };
    const K kites[] = {{x + 150, y + 150, 50, -0.3, palette::rani, palette::marigold},
                       {x + w - 140, y + 110, 44, 0.25, palette::turquoise, palette::gold},
                       {x + w / 2 + 20, y + 230, 60, 0.05, palette::violet, palette::rani},
                       {x + 90, y + 300, 34, -0.5, palette::saffron, palette::leaf}};
    // The strings share a starting point 10 below the window, which the poster's clip hides. They
    // are drawn before the kites and rooftops, so both lie over them.
    for (const K& k : kites) {
        cairo_move_to(cr, ox, oy);
        cairo_curve_to(cr, ox, oy - 120, k.cx, k.cy + 200, k.cx, k.cy + k.s);
    }
    setColor(cr, palette::white.withAlpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (const K& k : kites) kite(cr, k.cx, k.cy, k.s, k.angle, k.a, k.b);
    // Rooftops with little water tanks and flags.
    const Color roofs[] = {hex(0xE9A46A), hex(0xF2C38A), hex(0xD9845A), hex(0xF0B27A)};
    for (int i = 0; i < 5; ++i) {
        // Five houses cover the width plus 20 at either side. A house is 4 wider than its step, so
        // neighbours overlap and no sky shows between them: for w = 600 the step is 128 and the
        // width 132.
        const double rx = x - 20 + i * (w + 40) / 5, rw = (w + 40) / 5 + 4;
        // Tops alternate between 110 and 150 above the window's bottom for an uneven skyline.
        const double top = y + h - 110 - (i % 2) * 40;
        cairo_rectangle(cr, rx, top, rw, y + h - top);
        fillOutlined(cr, roofs[i % 4], 2.5);
        for (int win = 0; win < 2; ++win) {
            // The second window ends 22 + 50 + 26 = 98 from the house's left side, so a house must
            // be wider than that.
            roundedRect(cr, rx + 22 + win * 50, top + 34, 26, 34, 8);
            fillOutlined(cr, palette::peacock.lighter(0.4), 2);
        }
        // The ledge runs from 10 above the roof line to 2 below it and hides the top outline of
        // the wall.
        cairo_rectangle(cr, rx, top - 10, rw, 12);
        fillOutlined(cr, palette::cream, 2);
    }
    sparkle(cr, x + w - 60, y + 40, 14);
}

}  // namespace

ASSETGEN_SCENE(addTitleOverlays) {
    addPicture(registry, "moreGame_btn.png", ms::kBadgeW, ms::kBadgeH, drawBadge);
    addPicture(registry, "moreGame_btnRays.png", ms::kRaysSize, ms::kRaysSize, drawRays);
    addPicture(registry, "icon10.png", ms::kIconSize, ms::kIconSize, drawIcon);
    // A fully opaque colour: cairo_set_source_rgb sets no transparency, so any see-through effect
    // has to come from how the picture is shown.
    addPicture(registry, "Black_bg.png", 768, 1024, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.08, 0.02, 0.06);
        cairo_paint(cr);
    });
    addPicture(registry, "close.png", ms::kCloseSize, ms::kCloseSize, drawClose);
    // The poster file names and texts come from this table, but the colour and art are paired with
    // them by index here. Reordering its entries would put the kites under the wrong title, and it
    // needs at least two entries.
    const auto& games = app_settings::kPromotedGames;
    addPicture(registry, games[0].poster, ms::kPosterW, ms::kPosterH, [](cairo_t* cr) {
        drawPoster(cr, app_settings::kPromotedGames[0], palette::magenta, rangoliArt);
    });
    addPicture(registry, games[1].poster, ms::kPosterW, ms::kPosterH, [](cairo_t* cr) {
        drawPoster(cr, app_settings::kPromotedGames[1], palette::peacock, kitesArt);
    });
}

}  // namespace assetgen
