// Zazodo Davudi's rings, "ColorCircle_%d.png" for WhichLevel 1..3: sector k in
// colour k, laid out so the sector under the landing point at ring rotation r
// is the one the scene's tag rule gives.
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/arcade/zazodo_davudi_layout.h"
#include "tools/assetgen/recipes/arcade/arcade_art.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
using namespace zazodo_davudi;

void drawRing(cairo_t* cr, int level) {
    const int n = sectorCount(level);
    const double c = kRingPicture / 2.0;
    const double sweep = 360.0 / n;
    auto ring = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_arc(t, c, c, kRingOuter, 0, 2 * kPi);
        cairo_new_sub_path(t);
        cairo_arc_negative(t, c, c, kRingInner, 2 * kPi, 0);
    };
    dropShadow(cr, ring, 0, 5, 8);
    for (int k = 1; k <= n; ++k) {
        const double from = sectorFrom(k, n);
        arcade_art::sectorPath(cr, c, c, kRingInner, kRingOuter, from, from + sweep);
        setColor(cr, arcade_art::fromRgb(kColours[k]));
        cairo_fill(cr);
    }
    // Separators and rims, thin enough to leave each sector's middle its colour.
    for (int k = 1; k <= n; ++k) {
        const double a = (sectorFrom(k, n) - 90.0) * kPi / 180.0;
        cairo_move_to(cr, c + std::cos(a) * kRingInner, c + std::sin(a) * kRingInner);
        cairo_line_to(cr, c + std::cos(a) * kRingOuter, c + std::sin(a) * kRingOuter);
    }
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double r : {double(kRingOuter), double(kRingInner)})
        arcade_art::goldRim(cr, c, r, 6, r, 1.5);
    // Gold studs on the outer rim.
    for (int i = 0; i < 4 * n; ++i) {
        const double a = 2 * kPi * i / (4 * n);
        cairo_arc(cr, c + std::cos(a) * kRingOuter, c + std::sin(a) * kRingOuter, 4.5, 0, 2 * kPi);
        fillOutlined(cr, palette::gold.lighter(0.3), 1);
    }
}

// The dot: white with light-grey shading, so the tint colours it; its bottom
// sits on the ring's centre and later on the landing point.
void drawDot(cairo_t* cr) {
    const double c = kDotPicture / 2.0, r = kDotPicture / 2.0 - 3;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    fillRadial(cr, c - r * 0.35, c - r * 0.4, r * 1.7, palette::white, hex(0xC4C4C4));
    setColor(cr, hex(0x8A8A8A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, c - r * 0.35, c - r * 0.38, r * 0.22, 0, 2 * kPi);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_arc(cr, c + r * 0.25, c + r * 0.3, r * 0.32, 0.2, 1.4);
    setColor(cr, hex(0xD8D8D8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

ASSETGEN_SCENE(addZazodoDavudi) {
    addPicture(registry, "PlayareaDots1.png", kDotPicture, kDotPicture, drawDot);
    for (int k = 1; k <= 6; ++k) {
        addPicture(registry, "PlayareaParti_" + std::to_string(k) + ".png", 30, 30,
                   [k](cairo_t* cr) {
                       arcade_art::fragment(cr, 30, arcade_art::fromRgb(kColours[k]), k * 29);
                   });
    }
    addPicture(registry, "PATransparentResume.png", 440, 170, arcade_art::resumePlate);
    for (int level = 1; level <= 3; ++level) {
        addPicture(registry, "ColorCircle_" + std::to_string(level) + ".png", kRingPicture,
                   kRingPicture, [level](cairo_t* cr) { drawRing(cr, level); });
    }
}

}  // namespace assetgen
