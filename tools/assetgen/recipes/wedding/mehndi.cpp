// The mehndi: both views' backdrops, the plain hands and feet and their ten
// designs (drawn on the same limb, so each lines up with the plain one), the
// thumbnails, the nails and the saree's hem, the panel strip and arrows, the
// design button, the cone at rest and in the hand, and the plate.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/wedding/mehndi_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/wedding/mehndi_limbs.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

namespace L = mehndi_layout;
constexpr double kPi = std::numbers::pi;
constexpr int kW = 768, kH = 1024;
constexpr Color kHennaGreen = hex(0x3E6B2A);

// Cairo in design points (y up) for a w x h picture centred at `centre`.
void designSpace(cairo_t* cr, LayoutPoint centre, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, -centre.x, -centre.y);
}

void drawBackdrop(cairo_t* cr, bool hands) {
    // Drawn for the full screen; the scene stretches the picture 1.25 times
    // vertically, so it is squeezed by as much here.
    cairo_scale(cr, 1, 1 / L::kBackgroundScaleY);
    const Color top = hands ? hex(0xFFE1E8) : hex(0xFFE7CC);
    const Color bottom = hands ? hex(0xF7B7C8) : hex(0xF6C28E);
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillLinear(cr, 0, 0, 0, kH, top, bottom);
    cairo_new_path(cr);
    // A soft cushion the limbs rest on.
    roundedRect(cr, 18, 110, kW - 36, 760, 60);
    fillLinear(cr, 0, 110, 0, 870, palette::white.withAlpha(0.55), palette::white.withAlpha(0.2));
    cairo_new_path(cr);
    roundedRect(cr, 18, 110, kW - 36, 760, 60);
    setColor(cr, palette::gold.withAlpha(0.8));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Faint henna-style ornaments on the cloth around the limbs.
    Jitter j(hands ? 5 : 9);
    for (int i = 0; i < 14; ++i) {
        const double x = j.range(40, kW - 40), y = j.range(140, 850);
        if (std::abs(x - 384) > 120 && std::abs(x - 384) < 330) continue;
        mandala(cr, x, y, j.range(18, 30), 8, palette::rani.withAlpha(0.25),
                palette::gold.withAlpha(0.25), palette::white.withAlpha(0.3));
    }
    // Marigold garlands along the top and the bottom.
    garlandSwag(cr, -20, 40, kW + 20, 40, 40, 16, hands ? 2 : 4);
    garlandSwag(cr, -20, kH - 20, kW + 20, kH - 20, -30, 14, hands ? 3 : 6);
    for (double x : {70.0, kW - 70.0})
        paisley(cr, x, 470, 46, x < 384 ? -0.5 : 0.5, palette::rani, palette::gold);
}

void drawLimbPicture(cairo_t* cr, bool hands, int design) {
    const L::View& v = L::view(hands);
    designSpace(cr, design ? v.designAt : v.limbAt, L::kLimbWidth, L::kLimbHeight);
    mehndi::drawLimbs(cr, hands, design);
}

void drawThumbnail(cairo_t* cr, bool hands, int design) {
    const int w = L::kThumbWidth, h = L::kThumbHeight;
    auto card = [&](cairo_t* c) { roundedRect(c, 3, 3, w - 6, h - 6, 16); };
    card(cr);
    fillLinear(cr, 0, 0, 0, h, palette::cream, hex(0xFBE3C0));
    setColor(cr, palette::deepGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    card(cr);
    cairo_clip(cr);
    // The pair of limbs, fitted into the card.
    const double s = hands ? 0.135 : 0.15;
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -387, hands ? -540 : -620);
    mehndi::drawLimbs(cr, hands, design);
    cairo_restore(cr);
    // The design's number in a small gold badge.
    cairo_arc(cr, 20, 20, 13, 0, 2 * kPi);
    fillOutlined(cr, palette::maroon, 2);
    TextStyle style;
    style.size = 17;
    style.outlineWidth = 0;
    style.outline = palette::maroon;
    outlinedText(cr, std::to_string(design), 20, 20, style);
}

void drawNailPicture(cairo_t* cr, int w, int h) {
    designSpace(cr, L::kHands.decorationAt, w, h);
    mehndi::drawNails(cr);
}

void drawSaree(cairo_t* cr, int w, int h) {
    // The hem of a red silk saree with a gold border over the ankles.
    auto cloth = [&](cairo_t* c) {
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, w, 0);
        cairo_line_to(c, w, h - 60);
        for (int i = 8; i >= 0; --i) {
            const double x = w * i / 8.0;
            cairo_curve_to(c, x + w / 16.0, h - 36, x + w / 16.0, h - 36, x, h - 60);
        }
        cairo_close_path(c);
    };
    dropShadow(cr, cloth, 0, 6, 10);
    cloth(cr);
    fillLinear(cr, 0, 0, 0, h, palette::rani.darker(0.2), palette::rani);
    cairo_new_path(cr);
    for (int i = 1; i < 8; ++i) {
        const double x = w * i / 8.0;
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 10, h * 0.4, x - 10, h * 0.6, x, h - 64);
    }
    setColor(cr, palette::magenta.withAlpha(0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, h - 110, w, 42);
    fillLinear(cr, 0, h - 110, 0, h - 68, palette::gold.lighter(0.2), palette::deepGold);
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i)
        paisley(cr, 24 + i * 48, h - 89, 14, 1.57, palette::maroon, palette::gold);
}

void drawStrip(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 8, w - 8, h - 16, 26);
    fillLinear(cr, 0, 8, 0, h - 8, palette::maroon.lighter(0.15), palette::maroon.darker(0.15));
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, 16, 20, w - 32, h - 40, 18);
    setColor(cr, palette::gold.withAlpha(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * (w - 80) / 8.0;
        cairo_arc(cr, x, h - 26, 3, 0, 2 * kPi);
        cairo_arc(cr, x, 26, 3, 0, 2 * kPi);
        setColor(cr, palette::gold);
        cairo_fill(cr);
    }
}

void drawArrow(cairo_t* cr, int size, bool forward) {
    const double c = size / 2.0;
    auto disc = [&](cairo_t* k) { cairo_arc(k, c, c, c - 4, 0, 2 * kPi); };
    dropShadow(cr, disc, 0, 3, 4);
    disc(cr);
    fillRadial(cr, c, c * 0.7, c, palette::marigold.lighter(0.3), palette::saffron);
    setColor(cr, outlineFor(palette::saffron));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    if (!forward) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -c * 0.28, -c * 0.42);
    cairo_line_to(cr, c * 0.32, 0);
    cairo_line_to(cr, -c * 0.28, c * 0.42);
    cairo_restore(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawDesignButton(cairo_t* cr, int size, bool hands) {
    // A round gold-rimmed button with a henna-painted palm (or foot) on it,
    // the one the view shows.
    const double c = size / 2.0;
    auto disc = [&](cairo_t* k) { cairo_arc(k, c, c, c - 5, 0, 2 * kPi); };
    dropShadow(cr, disc, 0, 4, 6);
    disc(cr);
    fillRadial(cr, c, c * 0.8, c, palette::cream, hex(0xF7C9A0));
    setColor(cr, palette::deepGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_save(cr);
    disc(cr);
    cairo_clip(cr);
    // The right limb's middle, in design points, and a scale that fits it.
    const double scale = hands ? 0.16 : 0.19, middleX = hands ? 612 : 572,
                 middleY = hands ? 560 : 505;
    cairo_translate(cr, c, c + (hands ? 6 : 0));
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -middleX, -middleY);
    mehndi::drawLimbs(cr, hands, 1);
    cairo_restore(cr);
}

// A henna cone: a tapering paper cone, green-brown paste at its tip, tied
// with a red thread. Drawn along +y from the tip at the origin.
void conePath(cairo_t* cr, double length, double width) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width * 0.18, length * 0.2, width * 0.5, length * 0.7, width * 0.5, length);
    cairo_curve_to(cr, width * 0.2, length * 1.08, -width * 0.2, length * 1.08, -width * 0.5,
                   length);
    cairo_curve_to(cr, -width * 0.5, length * 0.7, -width * 0.18, length * 0.2, 0, 0);
    cairo_close_path(cr);
}

void drawCone(cairo_t* cr, double length, double width) {
    conePath(cr, length, width);
    fillLinear(cr, -width / 2, 0, width / 2, 0, hex(0xE9E2D0), hex(0xFFFFFF));
    setColor(cr, hex(0x9A8F78));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    conePath(cr, length, width);
    cairo_clip(cr);
    cairo_rectangle(cr, -width, 0, 2 * width, length * 0.22);
    setColor(cr, kHennaGreen);
    cairo_fill(cr);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, -width, length * 0.2 + i * length * 0.16);
        cairo_line_to(cr, width, length * 0.25 + i * length * 0.16);
    }
    setColor(cr, hex(0xC9BFA6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -width * 0.45, length * 0.9);
    cairo_line_to(cr, width * 0.45, length * 0.9);
    setColor(cr, palette::rani);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawConeAtRest(cairo_t* cr, int w, int h) {
    cairo_translate(cr, w / 2.0, h - 8);
    cairo_scale(cr, 1, -1);  // tip down at the bottom, body up
    drawCone(cr, h - 22, w * 0.8);
}

// The tip's point in the in-hand picture (pixels, y down from the top left):
// the scene scales and turns the sprite, and the tip must land kConeTipLift
// points straight above the finger, which is the sprite's position.
struct Tip {
    double x, y;
};
Tip coneTip(int w, int h) {
    const double a = -L::kDrawingConeRotation * kPi / 180;  // undo the clockwise turn
    const double lift = L::kConeTipLift / L::kDrawingConeScale;
    // The screen's straight-up offset, turned back into the picture's frame.
    return {w / 2.0 + lift * std::sin(a), h / 2.0 - lift * std::cos(a)};
}

void drawConeInHand(cairo_t* cr, int w, int h) {
    const Tip tip = coneTip(w, h);
    // The cone runs from the tip down through the picture's centre (the
    // finger) and on; the hand holds it round the centre.
    const double ax = w / 2.0 - tip.x, ay = h / 2.0 - tip.y;
    const double angle = std::atan2(ay, ax) - kPi / 2;
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, angle);
    drawCone(cr, 150, 58);
    cairo_restore(cr);
    // Fingers wrapped round it, in the bride's skin, a ring on one.
    const Color skin = hex(0xF2BE94);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, angle);
    for (int k = 0; k < 3; ++k) {
        roundedRect(cr, -34 + k * 4, 4 + k * 16, 68 - k * 8, 18, 9);
        fillOutlined(cr, skin, mix(skin.darker(0.3), palette::ink, 0.2), 2.5);
    }
    roundedRect(cr, 18, 8, 12, 18, 4);
    fillOutlined(cr, palette::gold, 1.5);
    cairo_restore(cr);
}

void drawPlate(cairo_t* cr, int w, int h) {
    // A brass thali with two little bowls of henna and a few petals.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, w / 2.0 - 6, 0, 2 * kPi);
    cairo_restore(cr);
    fillLinear(cr, 0, 0, w, 0, palette::deepGold, palette::gold.lighter(0.3));
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {w * 0.32, w * 0.62}) {
        cairo_arc(cr, x, h / 2.0, 17, 0, 2 * kPi);
        fillOutlined(cr, palette::maroon, 2);
        cairo_arc(cr, x, h / 2.0 - 2, 12, 0, 2 * kPi);
        setColor(cr, kHennaGreen);
        cairo_fill(cr);
    }
    marigold(cr, w * 0.82, h * 0.45, 9, palette::marigold);
    marigold(cr, w * 0.14, h * 0.55, 8, palette::saffron);
}

}  // namespace

ASSETGEN_SCENE(addMehndi) {
    for (bool hands : {true, false}) {
        const L::View& v = L::view(hands);
        addPicture(registry, v.background, kW,
                   static_cast<int>(std::ceil(kH / L::kBackgroundScaleY)),
                   [hands](cairo_t* cr) { drawBackdrop(cr, hands); });
        addPicture(registry, v.limb, L::kLimbWidth, L::kLimbHeight,
                   [hands](cairo_t* cr) { drawLimbPicture(cr, hands, 0); });
        for (int d = 1; d <= L::kDesignCount; ++d) {
            addPicture(registry, v.designPrefix + std::to_string(d) + ".png", L::kLimbWidth,
                       L::kLimbHeight, [hands, d](cairo_t* cr) { drawLimbPicture(cr, hands, d); });
            addPicture(registry, v.thumbPrefix + std::to_string(d) + ".png", L::kThumbWidth,
                       L::kThumbHeight, [hands, d](cairo_t* cr) { drawThumbnail(cr, hands, d); });
        }
    }
    // The nails' picture is centred where the scene puts it, wide enough for
    // every nail on either side of that point.
    const mehndi::NailBounds b = mehndi::nailBounds();
    const LayoutPoint at = L::kHands.decorationAt;
    const int nw = 2 * static_cast<int>(std::ceil(std::max(at.x - b.left, b.right - at.x)));
    const int nh = 2 * static_cast<int>(std::ceil(std::max(at.y - b.bottom, b.top - at.y)));
    addPicture(registry, "Hand_nail.png", nw, nh,
               [nw, nh](cairo_t* cr) { drawNailPicture(cr, nw, nh); });
    addPicture(registry, "Lag_Saree.png", kW, 220, [](cairo_t* cr) { drawSaree(cr, kW, 220); });
    addPicture(registry, "Lag_panel.png", L::kStripWidth, L::kStripHeight,
               [](cairo_t* cr) { drawStrip(cr, L::kStripWidth, L::kStripHeight); });
    addPicture(registry, "Lag_back.png", 84, 84, [](cairo_t* cr) { drawArrow(cr, 84, false); });
    addPicture(registry, "Lag_next.png", 84, 84, [](cairo_t* cr) { drawArrow(cr, 84, true); });
    addPicture(registry, "main_themb.png", 124, 124,
               [](cairo_t* cr) { drawDesignButton(cr, 124, true); });
    addPicture(registry, "Lag_themb.png", 124, 124,
               [](cairo_t* cr) { drawDesignButton(cr, 124, false); });
    addPicture(registry, "Lag_kone.png", 80, 170, [](cairo_t* cr) { drawConeAtRest(cr, 80, 170); });
    addPicture(registry, "Used_kone.png", 170, 210,
               [](cairo_t* cr) { drawConeInHand(cr, 170, 210); });
    addPicture(registry, "Lag_thali.png", 170, 80, [](cairo_t* cr) { drawPlate(cr, 170, 80); });
}

}  // namespace assetgen
