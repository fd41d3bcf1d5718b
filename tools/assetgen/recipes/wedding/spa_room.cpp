// The spa's room and what it sounds like: the backdrop behind the girl, the
// shower's spray, the steamer's steam, the rubbing tools' glow, the brush and
// the shower sounds.
#include <cmath>
#include <numbers>

#include "tools/assetgen/picture.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

// Draws the spa's backdrop and two small particle textures, sets up three particle effects and
// synthesises two sounds, all handed to the registry by addSpaRoom. The backdrop is painted from
// back to front in pixels with y down: wall, tiles, arch, garlands, then shelves, candles, flowers
// and sparkles. Its helpers share one cairo context, so a leftover path or dash setting would
// carry over into the next shape. The effects refer to their textures by file name only.
constexpr double kPi = std::numbers::pi;
// Much of the backdrop uses plain numbers that assume this size, such as 384 for the middle and
// 678 as the mirror of 90, so a new size means changing those too.
constexpr int kW = 768, kH = 1024;

void drawCandle(cairo_t* cr, double x, double y) {
    roundedRect(cr, x - 14, y - 40, 28, 44, 6);
    fillOutlined(cr, palette::cream, outlineFor(palette::cream), 2.5);
    cairo_arc(cr, x, y - 52, 22, 0, 2 * kPi);
    fillRadial(cr, x, y - 52, 22, palette::marigold.withAlpha(0.6), palette::marigold.withAlpha(0));
    // Removes the halo's circle, which would otherwise be filled and outlined along with the
    // flame.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 66);
    cairo_curve_to(cr, x + 8, y - 54, x + 6, y - 44, x, y - 42);
    cairo_curve_to(cr, x - 6, y - 44, x - 8, y - 54, x, y - 66);
    fillOutlined(cr, palette::marigold, hex(0xE85A10), 1.5);
}

void drawLotus(cairo_t* cr, double x, double y, double s) {
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Five petals fan out in steps of 0.42 radians, from -0.84 to 0.84. Each overlaps the one
        // before, and the lightening falls from 0.45 in the middle to 0.25 at the outer two.
        cairo_rotate(cr, i * 0.42);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -s * 0.5, -s * 0.5, -s * 0.3, -s * 1.1, 0, -s * 1.3);
        cairo_curve_to(cr, s * 0.3, -s * 1.1, s * 0.5, -s * 0.5, 0, 0);
        cairo_restore(cr);
        fillOutlined(cr, palette::rani.lighter(0.45 - std::abs(i) * 0.1), outlineFor(palette::rani),
                     2);
    }
}

void drawShelf(cairo_t* cr, double x, double y, bool left) {
    roundedRect(cr, x, y, 150, 16, 6);
    fillOutlined(cr, hex(0xB9835A), outlineFor(hex(0xB9835A)), 2.5);
    // Rolled towels and a bottle.
    const Color towels[] = {palette::turquoise.lighter(0.4), palette::rani.lighter(0.5),
                            palette::cream};
    for (int i = 0; i < 3; ++i) {
        // Centres 16 above the board with radius 16 make the rolls rest on it. They are 34 apart,
        // which leaves a gap of 2, and the last ends at x + 110, clear of the bottle.
        cairo_arc(cr, x + 26 + i * 34, y - 16, 16, 0, 2 * kPi);
        fillOutlined(cr, towels[i], outlineFor(towels[i]), 2.5);
        cairo_arc(cr, x + 26 + i * 34, y - 16, 6, 0, 2 * kPi);
        setColor(cr, towels[i].darker(0.12));
        cairo_fill(cr);
    }
    const double bx = left ? x + 126 : x + 130;
    roundedRect(cr, bx - 10, y - 52, 22, 52, 8);
    fillOutlined(cr, palette::leaf.lighter(0.3), outlineFor(palette::leaf), 2.5);
    roundedRect(cr, bx - 5, y - 62, 12, 12, 3);
    fillOutlined(cr, palette::gold, 2);
}

void drawSpaRoom(cairo_t* cr) {
    // Soft tiled walls in warm peach, a golden arch framing the girl.
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillLinear(cr, 0, 0, 0, kH, hex(0xFFE3D3), hex(0xFFF1E4));
    cairo_new_path(cr);
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift by 45, half a tile's pitch, like brickwork. Fourteen rows are needed
            // because the last starts at 13 * 78 = 1014, just above the bottom edge at 1024.
            const double x = col * 90 + (row % 2) * 45 - 20, y = row * 78;
            roundedRect(cr, x + 3, y + 3, 84, 72, 10);
        }
    setColor(cr, palette::white.withAlpha(0.35));
    cairo_fill(cr);
    // The arch.
    cairo_move_to(cr, 90, kH);
    cairo_line_to(cr, 90, 330);
    cairo_curve_to(cr, 90, 120, 260, 60, 384, 60);
    cairo_curve_to(cr, 508, 60, 678, 120, 678, 330);
    cairo_line_to(cr, 678, kH);
    cairo_close_path(cr);
    fillLinear(cr, 0, 60, 0, kH, hex(0xE6F6F3), hex(0xD2EEEA));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // This inner line is left open, unlike the arch, so no dots run along the bottom edge.
    cairo_move_to(cr, 110, kH);
    cairo_line_to(cr, 110, 332);
    cairo_curve_to(cr, 110, 140, 268, 80, 384, 80);
    cairo_curve_to(cr, 500, 80, 658, 140, 658, 332);
    cairo_line_to(cr, 658, kH);
    setColor(cr, palette::rani.withAlpha(0.5));
    cairo_set_line_width(cr, 4);
    const double dash[] = {2, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset later outlines would be
    // dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    mandala(cr, 384, 150, 60, 12, palette::turquoise.lighter(0.3), palette::rani.lighter(0.4),
            palette::gold);
    // A marigold garland across the top, between the two buttons.
    garlandSwag(cr, 130, 40, 384, 40, 46, 14, 4);
    garlandSwag(cr, 384, 40, 638, 40, 46, 14, 5);
    garlandStrand(cr, 36, 140, 330, 11, 6);
    garlandStrand(cr, 732, 140, 330, 11, 7);
    drawShelf(cr, 0, 520, true);
    drawShelf(cr, kW - 150, 520, false);
    drawCandle(cr, 40, 700);
    drawCandle(cr, 728, 700);
    drawLotus(cr, 60, 610, 24);
    drawLotus(cr, 708, 610, 24);
    Jitter j(21);
    for (int i = 0; i < 18; ++i) {
        const double x = j.range(20, kW - 20), y = j.range(80, 500);
        // Keeps sparkles off the middle, where the girl is. Skipped ones are not replaced, so
        // there are at most 18. The size is drawn from j only for those kept, so changing this
        // band also moves the sparkles after it.
        if (x > 130 && x < 640) continue;
        sparkle(cr, x, y, j.range(4, 9), palette::white.withAlpha(0.9));
    }
}

void drawDroplet(cairo_t* cr) {
    cairo_move_to(cr, 8, 1);
    cairo_curve_to(cr, 12, 7, 15, 10, 15, 12);
    cairo_curve_to(cr, 15, 16, 12, 15, 8, 15);
    cairo_curve_to(cr, 4, 15, 1, 16, 1, 12);
    cairo_curve_to(cr, 1, 10, 4, 7, 8, 1);
    cairo_close_path(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void drawPuff(cairo_t* cr) {
    cairo_arc(cr, 32, 32, 32, 0, 2 * kPi);
    // Fades to nothing exactly at the picture's edge, so no square border shows when steam and
    // glow enlarge it.
    fillRadial(cr, 32, 32, 32, palette::white.withAlpha(0.9), palette::white.withAlpha(0));
    cairo_new_path(cr);
}

ParticleLook spray() {
    ParticleLook p;
    p.texture = "spa_droplet.png";
    p.maxParticles = 120;
    p.duration = -1;
    p.emissionRate = 140;
    // Up and to the left out of the head, onto the point the shower's
    // treatments test: 100 left of and 200 above the finger, which is the
    // head's top left as the rinses hold it and a little above as the shower
    // over the slices does.
    p.lifespan = 0.42;
    p.lifespanVariance = 0.08;
    p.angle = 130;
    p.angleVariance = 14;
    // Speed, lifespan and angle together set where the water lands. On average a droplet covers
    // 280 * 0.42, about 118, of which 76 is to the left and 90 up; gravity takes some 18 off the
    // rise. Change one and the others need adjusting.
    p.speed = 280;
    p.speedVariance = 40;
    p.gravityY = -200;
    p.startSize = 22;
    p.startSizeVariance = 6;
    p.finishSize = 14;
    p.sourceVarianceX = 10;
    p.sourceVarianceY = 6;
    p.startColor = {0.55, 0.82, 1.0, 1.0};
    p.startColorVariance = {0.1, 0.05, 0, 0.05};
    p.finishColor = {0.55, 0.8, 1.0, 0.0};
    p.blendDestination = kGlOneMinusSrcAlpha;
    return p;
}

ParticleLook steam() {
    ParticleLook p;
    p.texture = "spa_puff.png";
    p.maxParticles = 64;
    p.duration = -1;
    // At 34 a second and 1.6 seconds each, about 54 puffs are alive at once, under the limit of
    // 64.
    p.emissionRate = 34;
    p.lifespan = 1.6;
    p.lifespanVariance = 0.4;
    p.angle = 90;
    p.angleVariance = 18;
    p.speed = 70;
    p.speedVariance = 20;
    p.startSize = 36;
    p.startSizeVariance = 10;
    p.finishSize = 95;
    p.finishSizeVariance = 20;
    p.sourceVarianceX = 16;
    p.startColor = {1, 1, 1, 0.95};
    p.finishColor = {0.95, 0.97, 1, 0};
    p.blendDestination = kGlOneMinusSrcAlpha;
    return p;
}

ParticleLook glow() {
    ParticleLook p;
    p.texture = "spa_puff.png";
    p.maxParticles = 24;
    p.duration = -1;
    p.emissionRate = 16;
    p.lifespan = 1.2;
    p.lifespanVariance = 0.3;
    // Puffs drift in every direction but cover only about 18 * 1.2 = 22 in their life, far less
    // than their size, so they blend into one halo.
    p.angleVariance = 360;
    p.speed = 18;
    p.startSize = 110;
    p.startSizeVariance = 20;
    p.finishSize = 150;
    p.sourceVarianceX = 6;
    p.sourceVarianceY = 6;
    p.startColor = {1.0, 0.85, 0.45, 0.45};
    p.startColorVariance = {0, 0.1, 0.2, 0.1};
    p.finishColor = {1.0, 0.6, 0.8, 0};
    return p;
}

// Soft bristles on skin: a few swishes of band-passed noise.
Signal brushSwish() {
    Signal s = silence(kEffectRate, 1.0);
    for (int i = 0; i < 3; ++i) {
        Signal swish = noise(kEffectRate, 0.3, 50 + i);
        bandpass(swish, 2400 + 500 * i, 1.2);
        // Attack, decay and release add up to 0.3, the whole length of the swish, so no steady
        // part is left between them.
        adsr(swish, 0.08, 0.1, 0.6, 0.12);
        // The swishes start at 0.05, 0.36 and 0.67, each quieter than the last. The third ends at
        // 0.97, inside the one second of silence they are mixed into.
        mixInto(s, swish, 0.05 + i * 0.31, 1.0 - 0.15 * i);
    }
    fadeOut(s, 0.08);
    master(s, 0.55);
    return s;
}

// Running water: a lowpassed hiss with droplets ticking on top.
Signal showerWater() {
    const double seconds = 4.6;
    Signal s = noise(kEffectRate, seconds, 77);
    lowpass(s, 3200);
    highpass(s, 300);
    adsr(s, 0.25, 0.2, 0.8, 0.6);
    Jitter j(13);
    for (int i = 0; i < 60; ++i) {
        Signal drip = chirp(kEffectRate, j.range(1400, 2600), j.range(700, 1100), 0.05);
        percussive(drip, 0.001, 0.012);
        // Drips are added after the filters, so these do not dull them. The latest starts at 4.2
        // and lasts 0.05, which keeps it within the 4.6 seconds.
        mixInto(s, drip, j.range(0.2, seconds - 0.4), 0.25);
    }
    fadeOut(s, 0.5);
    master(s, 0.5);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addSpaRoom) {
    addPicture(registry, "PlayArea_BG.png", kW, kH, drawSpaRoom);
    // This name and the next must match the `texture` strings in spray(), steam() and glow().
    addPicture(registry, "spa_droplet.png", 16, 16, drawDroplet);
    addPicture(registry, "spa_puff.png", 64, 64, drawPuff);
    addParticle(registry, "shower_view1_particle.plist", spray());
    addParticle(registry, "steamParticle.plist", steam());
    addParticle(registry, "Z_doorGlow.plist", glow());
    addSound(registry, "blush.mp3", 64, brushSwish);
    addSound(registry, "shower.mp3", 64, showerWater);
}

}  // namespace assetgen
