// Effects every scene shares: the two completion bursts with their textures and
// chimes, and the two tap sounds.
#include <cmath>
#include <numbers>

#include "tools/assetgen/picture.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

// Builds the shared particle textures, emitter settings and synthesised sounds, then registers
// them by file name. Each emitter refers to its texture only by name, so that string ties a look
// to a picture registered below. The sounds follow one pattern: shape separate layers, mix them
// into one signal, fade the end, and run master last over the finished mix.
constexpr double kPi = std::numbers::pi;

// White, so the emitter's colours tint it; a soft glow round a sharp twinkle.
void drawSparkleTexture(cairo_t* cr, int size) {
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    // The glow reaches zero alpha at radius c, exactly the picture's edge, so no square border
    // shows round a particle.
    fillRadial(cr, c, c, c, palette::white.withAlpha(0.55), palette::white.withAlpha(0));
    // Drops the glow's circle, which would otherwise be filled in solid white together with the
    // twinkle.
    cairo_new_path(cr);
    twinklePath(cr, c, c, c * 0.98);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c * 0.16, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawStarTexture(cairo_t* cr, int size) {
    const double c = size / 2.0;
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    fillRadial(cr, c, c, c, palette::white.withAlpha(0.4), palette::white.withAlpha(0));
    cairo_new_path(cr);
    // Everything must fit the half size. At 64 pixels the points reach 26.24, the rounding stroke
    // adds 2.56 and the downward shift 1.92, so 30.72 at most against 32.
    starPath(cr, c, c + size * 0.03, 5, c * 0.82, c * 0.38);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The finale of a whole phase (all the spa's treatments): a fountain of big
// stars that fills the face and rains for about three seconds. Drawn over,
// not added, so that so many stars stay gold and pink instead of burning
// white where they crowd. The pool holds as many stars as the engine's area
// budget for one effect leaves room for with a margin (kParticleAreaBudget):
// more would be held back, and the frame would pass its 4 ms.
ParticleLook phaseComplete() {
    ParticleLook p;
    p.texture = "particle_star.png";
    p.maxParticles = 240;
    p.duration = 2.2;
    p.emissionRate = 120;
    p.lifespan = 2.0;
    p.lifespanVariance = 0.6;
    p.angle = 90;
    p.angleVariance = 75;
    p.speed = 720;
    p.speedVariance = 260;
    p.gravityY = -760;  // confetti rises, then rains down
    p.tangentialAccelVariance = 120;
    p.startSize = 66;
    p.startSizeVariance = 26;
    p.finishSize = 30;
    p.finishSizeVariance = 12;
    p.rotationStartVariance = 180;
    p.rotationEnd = 360;
    p.rotationEndVariance = 180;
    p.sourceVarianceX = 140;
    p.sourceVarianceY = 50;
    // Gold on average, swinging towards rani pink, saffron and cream.
    p.startColor = {1.0, 0.7, 0.35, 1.0};
    p.startColorVariance = {0.0, 0.3, 0.4, 0.0};
    p.finishColor = {1.0, 0.45, 0.62, 0.0};
    p.finishColorVariance = {0.0, 0.25, 0.25, 0.0};
    p.blendDestination = kGlOneMinusSrcAlpha;
    return p;
}

ParticleLook toolComplete() {
    ParticleLook p;
    p.texture = "particle_sparkle.png";
    // Matches the whole burst: 100 a second for 0.6 seconds emits 60, so the cap cuts nothing off.
    p.maxParticles = 60;
    p.duration = 0.6;
    p.emissionRate = 100;
    p.lifespan = 0.6;
    p.lifespanVariance = 0.2;
    p.angle = 90;
    p.angleVariance = 180;
    p.speed = 170;
    p.speedVariance = 60;
    p.gravityY = -120;
    p.startSize = 30;
    p.startSizeVariance = 10;
    p.finishSize = 6;
    p.rotationEnd = 180;
    p.rotationEndVariance = 90;
    p.sourceVarianceX = 10;
    p.sourceVarianceY = 10;
    p.startColor = {1.0, 0.9, 0.55, 1.0};
    p.startColorVariance = {0.0, 0.1, 0.3, 0.0};
    p.finishColor = {1.0, 0.55, 0.8, 0.0};
    return p;
}

// A glassy pop: a falling sine with a tiny click on top.
Signal tapPop() {
    Signal s = chirp(kEffectRate, 1100, 380, 0.16);
    percussive(s, 0.001, 0.035);
    Signal click = noise(kEffectRate, 0.012, 11);
    // Keeps the click above the chirp, which starts at 1100 Hz and falls.
    highpass(click, 3000);
    percussive(click, 0.0005, 0.003);
    mixInto(s, click, 0, 0.5);
    fadeOut(s, 0.02);
    master(s, 0.8);
    return s;
}

// A wooden tock, as from a small block: ringing band-passed noise and a body tone.
Signal tapWood() {
    Signal s = triangle(kEffectRate, 760, 0.14);
    percussive(s, 0.0008, 0.02);
    Signal body = noise(kEffectRate, 0.14, 23);
    bandpass(body, 1900, 6);
    percussive(body, 0.0005, 0.025);
    // The band-pass removes much of the noise's energy, hence a gain far above the ring's 0.25.
    mixInto(s, body, 0, 2.5);
    Signal ring = sine(kEffectRate, 1520, 0.14);
    percussive(ring, 0.0008, 0.03);
    mixInto(s, ring, 0, 0.25);
    fadeOut(s, 0.02);
    master(s, 0.8);
    return s;
}

// High pentatonic chimes in D with a breath of shimmer.
Signal chimes(double seconds, const std::vector<double>& semitones, double spacing, uint32_t seed) {
    Signal s = silence(kEffectRate, seconds);
    for (size_t i = 0; i < semitones.size(); ++i) {
        const Signal b = bell(kEffectRate, noteFreq(1174.66, semitones[i]), seconds * 0.6);
        // Each bell starts `spacing` seconds after the last and a little quieter: the seventh
        // enters at 0.42 seconds with gain 0.64 when spacing is 0.07. The gain stays positive up
        // to 17 notes.
        mixInto(s, b, i * spacing, 1.0 - 0.06 * double(i));
    }
    Signal air = noise(kEffectRate, seconds, seed);
    highpass(air, 6000);
    // Attack, decay and release take 0.2, 0.3 and 0.5 of the length, so the envelope fills the
    // whole sound whatever `seconds` is.
    adsr(air, seconds * 0.2, seconds * 0.3, 0.3, seconds * 0.5);
    mixInto(s, air, 0, 0.08);
    fadeOut(s, seconds * 0.25);
    master(s, 0.75);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addCommonEffects) {
    addPicture(registry, "particle_sparkle.png", 64, 64,
               [](cairo_t* cr) { drawSparkleTexture(cr, 64); });
    addPicture(registry, "particle_star.png", 64, 64, [](cairo_t* cr) { drawStarTexture(cr, 64); });
    addParticle(registry, "PhaseCompleteParticle.plist", phaseComplete());
    addParticle(registry, "ToolCompleteParticle.plist", toolComplete());
    addSound(registry, "TapButton.mp3", 64, tapPop);
    addSound(registry, "Tap Button SFX.mp3", 64, tapWood);
    addSound(registry, "PARTICLE.mp3", 96, [] {
        return chimes(1.0, {0, 4, 7, 9, 12, 16, 19}, 0.07, 31);
    });
    addSound(registry, "particle 1.mp3", 96, [] { return chimes(0.5, {7, 12}, 0.08, 37); });
}

}  // namespace assetgen
