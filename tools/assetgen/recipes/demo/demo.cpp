// The engine's demonstration scene: a few plain pictures, a click and a sparkle
// that the host's own tests use, independent of the game's art.
#include <cmath>
#include <numbers>

#include "tools/assetgen/picture.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

// Registers four pictures, a tap sound and a particle effect under the file names they are asked
// for by. Each picture is a function that draws in the pixel size given beside it in addDemo, so
// the two must change together. The sound is passed as a function, while the spark's settings are
// built during registration and name demo_star.png as their texture.
constexpr double kPi = std::numbers::pi;

void drawDemoBackground(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 768, 1024);
    fillLinear(cr, 0, 0, 0, 1024, palette::turquoise.lighter(0.55), palette::cream);
    cairo_new_path(cr);
}

void drawDemoButton(cairo_t* cr) {
    // One shape serves shadow, body and gloss, so they cannot drift apart. It ends at y 72 of 80,
    // which leaves room below for the shadow, and its radius of 34 is half the height, giving
    // round ends.
    auto shape = [](cairo_t* c) { roundedRect(c, 6, 4, 188, 68, 34); };
    dropShadow(cr, shape, 0, 3, 6);
    shape(cr);
    fillLinear(cr, 0, 4, 0, 72, palette::saffron.lighter(0.2), palette::saffron.darker(0.1));
    setColor(cr, outlineFor(palette::saffron));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glossHighlight(cr, shape, 6, 4, 188, 68);
}

void drawDemoStar(cairo_t* cr) {
    starPath(cr, 32, 34, 5, 30, 13);
    setColor(cr, palette::white);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    // The fill keeps the path so that the stroke in the same white can round off the star's
    // points.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Opaque in the middle and falling smoothly to nothing at the rim, so stamps of
// it blend into a continuous stroke.
void drawDemoBrush(cairo_t* cr) {
    cairo_arc(cr, 16, 16, 16, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one created
    // here.
    cairo_pattern_destroy(p);
}

Signal demoClick() {
    Signal s = chirp(kEffectRate, 2200, 900, 0.08);
    percussive(s, 0.0005, 0.012);
    fadeOut(s, 0.01);
    master(s, 0.7);
    return s;
}

ParticleLook demoSpark() {
    ParticleLook p;
    p.texture = "demo_star.png";
    p.maxParticles = 30;
    p.duration = 0.5;
    p.lifespan = 0.5;
    p.lifespanVariance = 0.15;
    p.speed = 120;
    p.speedVariance = 40;
    p.startSize = 24;
    p.finishSize = 4;
    p.startColor = palette::gold;
    p.finishColor = palette::rani.withAlpha(0);
    return p;
}

}  // namespace

ASSETGEN_SCENE(addDemo) {
    addPicture(registry, "demo_bg.png", 768, 1024, drawDemoBackground);
    addPicture(registry, "demo_button.png", 200, 80, drawDemoButton);
    addPicture(registry, "demo_star.png", 64, 64, drawDemoStar);
    addPicture(registry, "demo_brush.png", 32, 32, drawDemoBrush);
    addSound(registry, "demo_tap.mp3", 64, demoClick);
    addParticle(registry, "demo_spark.plist", demoSpark());
}

}  // namespace assetgen
