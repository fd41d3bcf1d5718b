// Dizid Evar: the wheels "MainObj_%d.png" (sector k in colour k, sector 1 at
// the top, the rest counter-clockwise), the white ball that the scene tints,
// the fragments and burst of a missed ball, and the match and miss sounds.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scenes/arcade/dizid_evar_layout.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/recipes/arcade/arcade_art.h"
#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
using namespace dizid_evar;

constexpr int kFragment = 30;

void drawWheel(cairo_t* cr, int level) {
    const int n = colourCount(level);
    const double c = kWheelPicture / 2.0, r = kWheelRadius;
    const double half = 180.0 / n;
    const PathFn disc = arcade_art::discPath(c, c, r);
    dropShadow(cr, disc, 0, 5, 8);
    for (int k = 1; k <= n; ++k) {
        const double mid = sectorBearing(k, n);
        arcade_art::sectorPath(cr, c, c, 0, r, mid - half, mid + half);
        setColor(cr, arcade_art::fromRgb(kColours[k]));
        cairo_fill(cr);
    }
    // A soft white line between sectors, a golden rim and a jewelled hub, all
    // clear of the band where each sector shows its pure colour.
    std::vector<double> edges;
    for (int k = 1; k <= n; ++k) edges.push_back(sectorBearing(k, n) - half);
    arcade_art::spokes(cr, c, 0, r, edges);
    arcade_art::goldRim(cr, c, r - 3, 8, r + 1, 2);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        cairo_arc(cr, c + std::cos(a) * (r - 3), c + std::sin(a) * (r - 3), 3.2, 0, 2 * kPi);
        setColor(cr, palette::cream);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, r * 0.2, 0, 2 * kPi);
    fillRadial(cr, c - 8, c - 8, r * 0.3, palette::gold.lighter(0.5), palette::deepGold);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    mandala(cr, c, c, r * 0.15, 8, palette::rani, palette::gold.lighter(0.3), palette::maroon);
}

// White with light-grey shading and a grey swirl, so the tint gives the
// colour and the ball's spin shows.
void drawBall(cairo_t* cr) {
    const double c = kBallPicture / 2.0, r = kBallPicture / 2.0 - 4;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    fillRadial(cr, c - r * 0.35, c - r * 0.4, r * 1.6, palette::white, hex(0xBDBDBD));
    setColor(cr, hex(0x8A8A8A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, 2 * kPi * i / 3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.3, -r * 0.1, r * 0.55, -r * 0.45, r * 0.4, -r * 0.75);
        cairo_restore(cr);
    }
    setColor(cr, hex(0xA8A8A8));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, c - r * 0.38, c - r * 0.4, r * 0.2, 0, 2 * kPi);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// A quick outward burst; the scene swaps in the fragment of the ball's colour.
ParticleLook burst() {
    ParticleLook p;
    p.texture = "Particle_Obj_1.png";
    p.maxParticles = 40;
    p.duration = 0.12;
    p.emissionRate = 340;
    p.lifespan = 0.9;
    p.lifespanVariance = 0.3;
    p.angle = 90;
    p.angleVariance = 180;
    p.speed = 360;
    p.speedVariance = 140;
    p.gravityY = -900;
    p.startSize = 30;
    p.startSizeVariance = 10;
    p.finishSize = 12;
    p.rotationStartVariance = 180;
    p.rotationEnd = 540;
    p.rotationEndVariance = 180;
    p.sourceVarianceX = 8;
    p.sourceVarianceY = 8;
    p.startColor = palette::white;
    p.finishColor = palette::white.withAlpha(0);
    p.blendSource = kGlSrcAlpha;
    p.blendDestination = kGlOneMinusSrcAlpha;
    return p;
}

// A bright two-note plink that rises: the ball found its colour.
Signal matchSound() {
    Signal s = silence(kEffectRate, 0.42);
    Signal a = pluck(kEffectRate, noteFreq(880, 0), 0.3, 0.8, 0.6, 5);
    Signal b = bell(kEffectRate, noteFreq(880, 7), 0.34);
    mixInto(s, a, 0, 0.8);
    mixInto(s, b, 0.07, 0.6);
    fadeOut(s, 0.08);
    master(s, 0.8);
    return s;
}

// A soft falling wobble and thud: not harsh, it is a children's game.
Signal missSound() {
    Signal s = chirp(kEffectRate, 420, 110, 0.55);
    Signal wobble = triangle(kEffectRate, 7, 0.55);
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] *= 0.75f + 0.25f * wobble.samples[i];
    percussive(s, 0.004, 0.25);
    Signal thud = drum(kEffectRate, 140, 55, 0.35, 0.09);
    mixInto(s, thud, 0, 0.9);
    fadeOut(s, 0.1);
    master(s, 0.8);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addDizidEvar) {
    for (int level = 1; level <= 3; ++level) {
        addPicture(registry, "MainObj_" + std::to_string(level) + ".png", kWheelPicture,
                   kWheelPicture, [level](cairo_t* cr) { drawWheel(cr, level); });
    }
    addPicture(registry, "PlayareaDots.png", kBallPicture, kBallPicture, drawBall);
    for (int k = 1; k <= 6; ++k) {
        addPicture(registry, "Particle_Obj_" + std::to_string(k) + ".png", kFragment, kFragment,
                   [k](cairo_t* cr) {
                       arcade_art::fragment(cr, kFragment, arcade_art::fromRgb(kColours[k]),
                                            k * 17);
                   });
    }
    addParticle(registry, "Fruit_CuttingNew.plist", burst());
    addSound(registry, "RoundCircle.mp3", 96, matchSound);
    addSound(registry, "RoundCircleWrong.mp3", 96, missSound);
}

}  // namespace assetgen
