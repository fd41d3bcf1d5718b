// The puzzle board: the dot and pen bead, the heading, the retry and back
// buttons, the popups' panel and titles, and the win's four sparkle bursts with
// their rising chimes (the arcade games celebrate with them too).
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/puzzle/puzzle_board_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/plist.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

using namespace puzzle_board;
constexpr double kPi = std::numbers::pi;

// A glossy bead: the figure's dots, and the invisible pen that shares its box.
void drawDot(cairo_t* cr) {
    const double c = kDotSize / 2.0, r = c - 3;
    auto bead = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, r, 0, 2 * kPi);
    };
    bead(cr);
    fillRadial(cr, c - 5, c - 6, r * 1.6, palette::marigold.lighter(0.35), palette::saffron);
    setColor(cr, outlineFor(palette::saffron));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r * 0.45, 0, 2 * kPi);
    fillOutlined(cr, palette::rani, 1.5);
    cairo_arc(cr, c - r * 0.35, c - r * 0.4, r * 0.22, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.85));
    cairo_fill(cr);
}

// A round festive button with a gold rim; `glyph` draws the symbol at its centre.
void drawRoundButton(cairo_t* cr, int size, Color face, const std::function<void(double)>& glyph) {
    const double c = size / 2.0, r = c - 8;
    auto disc = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, r, 0, 2 * kPi);
    };
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    fillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.5, face.lighter(0.3), face.darker(0.1));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r - 6, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glyph(c);
    glossHighlight(cr, disc, c - r, c - r, 2 * r, 2 * r);
}

// A white arrow with a dark rim pointing right; the back button mirrors it.
void arrowGlyph(cairo_t* cr, double c, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, c - 0.55 * s, c - 0.18 * s);
    cairo_line_to(cr, c + 0.05 * s, c - 0.18 * s);
    cairo_line_to(cr, c + 0.05 * s, c - 0.45 * s);
    cairo_line_to(cr, c + 0.6 * s, c);
    cairo_line_to(cr, c + 0.05 * s, c + 0.45 * s);
    cairo_line_to(cr, c + 0.05 * s, c + 0.18 * s);
    cairo_line_to(cr, c - 0.55 * s, c + 0.18 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, palette::ink, 3);
}

// A circular arrow: start the figure again.
void retryGlyph(cairo_t* cr, double c, double s) {
    const double r = 0.4 * s;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, -kPi * 0.35, kPi * 1.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 0.22 * s);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 0.13 * s);
    cairo_stroke(cr);
    // The head at the arc's start, pointing on round the circle.
    const double a = -kPi * 0.35;
    const double hx = c + r * std::cos(a), hy = c + r * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a - kPi / 2);
    cairo_move_to(cr, -0.26 * s, 0);
    cairo_line_to(cr, 0.26 * s, 0);
    cairo_line_to(cr, 0, -0.3 * s);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, palette::white, palette::ink, 2.5);
}

// A little diya, the clay oil lamp of the festival, its flame lit: the hint.
void lampGlyph(cairo_t* cr, double c, double s) {
    // The flame's halo first, so the bowl sits in front of it.
    cairo_pattern_t* halo =
        cairo_pattern_create_radial(c, c - 0.12 * s, 0, c, c - 0.12 * s, 0.5 * s);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, c, c - 0.12 * s, 0.5 * s, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    // The flame: a drop pointing up.
    const double fy = c - 0.05 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, c, fy - 0.42 * s);
    cairo_curve_to(cr, c + 0.2 * s, fy - 0.16 * s, c + 0.16 * s, fy + 0.02 * s, c, fy + 0.04 * s);
    cairo_curve_to(cr, c - 0.16 * s, fy + 0.02 * s, c - 0.2 * s, fy - 0.16 * s, c, fy - 0.42 * s);
    cairo_close_path(cr);
    fillLinear(cr, 0, fy - 0.42 * s, 0, fy + 0.04 * s, palette::gold.lighter(0.5),
               palette::saffron);
    setColor(cr, palette::saffron.darker(0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, c, fy - 0.2 * s);
    cairo_curve_to(cr, c + 0.07 * s, fy - 0.08 * s, c + 0.05 * s, fy, c, fy);
    cairo_curve_to(cr, c - 0.05 * s, fy, c - 0.07 * s, fy - 0.08 * s, c, fy - 0.2 * s);
    setColor(cr, palette::white.withAlpha(0.9));
    cairo_fill(cr);
    // The bowl: a shallow clay cup with a pinched spout at the right.
    const double top = c + 0.08 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, c - 0.46 * s, top);
    cairo_line_to(cr, c + 0.5 * s, top - 0.06 * s);
    cairo_curve_to(cr, c + 0.36 * s, top + 0.34 * s, c - 0.3 * s, top + 0.36 * s, c - 0.46 * s,
                   top);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillLinear(cr, 0, top, 0, top + 0.3 * s, palette::saffron.lighter(0.15),
               palette::maroon.lighter(0.15));
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A gold band of dots round the bowl.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, c - 0.28 * s + 0.13 * s * i, top + 0.12 * s, 0.035 * s, 0, 2 * kPi);
        setColor(cr, palette::gold);
        cairo_fill(cr);
    }
}

// The hint's light over a dot or running along a line: a soft warm glow with a
// bright ring, clear in the middle so the dot still shows through.
void drawHintGlow(cairo_t* cr) {
    const double c = kHintGlowSize / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.15);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.9, 0.45, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, c, c, kDotSize / 2.0 + 4, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The popups' panel: cream silk with a gold and rani border, paisleys in the
// corners and a soft mandala behind the title.
void drawPanel(cairo_t* cr) {
    const double w = kPanelW, h = kPanelH;
    auto card = [&](cairo_t* t) { roundedRect(t, 14, 12, w - 28, h - 26, 46); };
    dropShadow(cr, card, 0, 8, 14);
    card(cr);
    fillLinear(cr, 0, 12, 0, h - 14, palette::cream, palette::cream.darker(0.06));
    setColor(cr, palette::rani);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    roundedRect(cr, 30, 28, w - 60, h - 58, 34);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 40, 38, w - 80, h - 78, 28);
    const double dash[] = {2, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::turquoise.withAlpha(0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_push_group(cr);
    mandala(cr, w / 2, h / 2, 150, 16, palette::marigold, palette::rani.lighter(0.4),
            palette::cream);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.18);
    paisley(cr, 76, 74, 26, 0.8, palette::rani, palette::gold);
    paisley(cr, w - 76, 74, 26, -0.8, palette::rani, palette::gold);
    paisley(cr, 76, h - 76, 26, 2.4, palette::turquoise, palette::gold);
    paisley(cr, w - 76, h - 76, 26, -2.4, palette::turquoise, palette::gold);
    for (double x : {w * 0.3, w * 0.5, w * 0.7}) marigold(cr, x, 20, 12);
}

// A ribbon banner with a word across it, tails folded behind.
void drawBanner(cairo_t* cr, int w, int h, const std::string& text, Color ribbon, Color letters) {
    const double top = h * 0.18, bottom = h * 0.86, tail = 46;
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 4, top + 14);
        cairo_line_to(cr, tail + 30, top + 14);
        cairo_line_to(cr, tail + 30, bottom + 10);
        cairo_line_to(cr, 4, bottom + 10);
        cairo_line_to(cr, 24, (top + bottom) / 2 + 12);
        cairo_close_path(cr);
        fillOutlined(cr, ribbon.darker(0.25), 3);
        cairo_restore(cr);
    }
    auto band = [&](cairo_t* t) { roundedRect(t, tail, top, w - 2 * tail, bottom - top, 18); };
    dropShadow(cr, band, 0, 5, 8);
    band(cr);
    fillLinear(cr, 0, top, 0, bottom, ribbon.lighter(0.2), ribbon.darker(0.08));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossHighlight(cr, band, tail, top, w - 2 * tail, bottom - top);
    TextStyle style;
    style.font = Font::script;
    style.size = (bottom - top) * 0.78;
    style.fill = letters;
    style.outline = outlineFor(ribbon);
    style.outlineWidth = 4;
    style.shadowOffset = 3;
    outlinedText(cr, text, w / 2.0, (top + bottom) / 2, style);
    sparkle(cr, tail + 22, top + 12, 9);
    sparkle(cr, w - tail - 22, bottom - 10, 8);
}

// One burst of the win: a quick spray of twinkles that rains down and fades.
// One colour a burst, fading out: a particle whose colour drifts needs a
// freshly tinted picture at every step, and four bursts of them cost more
// than the rest of the board's frame.
ParticleLook sparkleBurst(Color colour, const std::string& texture) {
    ParticleLook p;
    p.texture = texture;
    p.maxParticles = 60;
    p.duration = 0.2;
    p.emissionRate = 300;
    p.lifespan = 1.1;
    p.lifespanVariance = 0.35;
    p.angle = 90;
    p.angleVariance = 180;
    p.speed = 260;
    p.speedVariance = 110;
    p.gravityY = -260;
    p.radialAccel = -60;
    p.startSize = 34;
    p.startSizeVariance = 12;
    p.finishSize = 8;
    p.rotationStartVariance = 180;
    p.rotationEnd = 240;
    p.rotationEndVariance = 120;
    p.sourceVarianceX = 12;
    p.sourceVarianceY = 12;
    p.startColor = colour;
    p.finishColor = colour.withAlpha(0);
    // Blended, not added: over the popup's cream panel added light would
    // wash every colour out to white.
    p.blendDestination = kGlOneMinusSrcAlpha;
    return p;
}

// Chime k of four: a bright two-note bell figure, each a step higher.
Signal risingChime(int k) {
    const double seconds = 0.9;
    const double steps[4] = {0, 4, 7, 12};
    const double base = steps[k - 1];
    Signal s = silence(kEffectRate, seconds);
    mixInto(s, bell(kEffectRate, noteFreq(880, base), seconds * 0.8), 0, 0.9);
    mixInto(s, bell(kEffectRate, noteFreq(880, base + 7), seconds * 0.7), 0.07, 0.7);
    Signal air = noise(kEffectRate, seconds, 40 + static_cast<uint32_t>(k));
    highpass(air, 7000);
    adsr(air, 0.01, 0.2, 0.2, 0.5);
    mixInto(s, air, 0, 0.05);
    fadeOut(s, 0.25);
    master(s, 0.7);
    return s;
}

// A line traced: one short soft pluck, high and quiet, so a quick stroke over
// many lines patters rather than clangs.
Signal tracedPluck() {
    const double seconds = 0.28;
    Signal s = silence(kEffectRate, seconds);
    mixInto(s, pluck(kEffectRate, noteFreq(660, 7), seconds, 0.35, 0.4, 11), 0, 0.8);
    Signal shine = sine(kEffectRate, noteFreq(660, 19), seconds);
    percussive(shine, 0.004, 0.06);
    mixInto(s, shine, 0, 0.18);
    lowpass(s, 4000);
    fadeOut(s, 0.08);
    master(s, 0.4);
    return s;
}

// The level failed: two soft falling notes, gentle rather than a buzzer.
Signal tryAgainFall() {
    const double seconds = 0.75;
    Signal s = silence(kEffectRate, seconds);
    for (int i = 0; i < 2; ++i) {
        Signal note = triangle(kEffectRate, noteFreq(440, i == 0 ? 4 : -1), 0.4);
        adsr(note, 0.02, 0.1, 0.6, 0.2);
        mixInto(s, note, 0.22 * i, 0.7);
    }
    lowpass(s, 1800);
    fadeOut(s, 0.2);
    master(s, 0.4);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addPuzzleBoard) {
    addPicture(registry, "main_Dot.png", kDotSize, kDotSize, drawDot);
    addPicture(registry, "retry.png", kButtonSize, kButtonSize, [](cairo_t* cr) {
        drawRoundButton(cr, kButtonSize, palette::turquoise,
                        [cr](double c) { retryGlyph(cr, c, kButtonSize * 0.62); });
    });
    addPicture(registry, "undo.png", kButtonSize, kButtonSize, [](cairo_t* cr) {
        drawRoundButton(cr, kButtonSize, palette::saffron,
                        [cr](double c) { arrowGlyph(cr, c, kButtonSize * 0.62); });
    });
    addPicture(registry, "HintLamp.png", kButtonSize, kButtonSize, [](cairo_t* cr) {
        drawRoundButton(cr, kButtonSize, palette::violet,
                        [cr](double c) { lampGlyph(cr, c, kButtonSize * 0.62); });
    });
    addPicture(registry, "HintGlow.png", kHintGlowSize, kHintGlowSize, drawHintGlow);
    addPicture(registry, "Rectangle.png", kPanelW, kPanelH, drawPanel);
    addSound(registry, kTracedSound, 64, tracedPluck);
    addSound(registry, kFailSound, 64, tryAgainFall);
    addPicture(registry, "Layer-9.png", kHeadingW, kHeadingH, [](cairo_t* cr) {
        drawBanner(cr, kHeadingW, kHeadingH, "One Stroke", palette::magenta, palette::gold);
    });
    addPicture(registry, "Level_Fail.png", kTitleW, kTitleH, [](cairo_t* cr) {
        drawBanner(cr, kTitleW, kTitleH, "Try Again!", palette::peacock, palette::white);
    });
    addPicture(registry, "Lable_Complet.png", kTitleW, kTitleH, [](cairo_t* cr) {
        drawBanner(cr, kTitleW, kTitleH, "Well Done!", palette::rani, palette::gold.lighter(0.3));
    });

    const Color colours[4] = {palette::gold, palette::rani.lighter(0.2), palette::turquoise,
                              palette::violet.lighter(0.25)};
    for (int k = 1; k <= 4; ++k) {
        addParticle(
            registry, "sparkel" + std::to_string(k) + ".plist",
            sparkleBurst(colours[k - 1], k % 2 ? "particle_sparkle.png" : "particle_star.png"));
        addSound(registry, "Sparkle " + std::to_string(k) + ".mp3", 96,
                 [k] { return risingChime(k); });
    }
}

}  // namespace assetgen
