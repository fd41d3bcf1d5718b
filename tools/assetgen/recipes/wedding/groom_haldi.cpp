// The groom's haldi: the courtyard, the groom plain and covered in haldi (one
// model, so the two line up), his closed eyes, the bowl of paste, the low
// wooden seat and the hand that smears the paste.
#include <cmath>
#include <numbers>

#include "scenes/wedding/groom_haldi_layout.h"
#include "tools/assetgen/figures/groom.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace L = haldi_layout;
constexpr double kPi = std::numbers::pi;
// Much of the scene is written in fixed numbers that assume this size: 384, used for the arch,
// mandala and rangoli, is half of kW. Changing kW alone would leave them off centre.
constexpr int kW = 768, kH = 1024;

// The plain groom, the haldi groom and the closed eyes each build their model here from the same
// eye point, so the three pictures can be laid over one another.
groom::Model haldiGroom() {
    return groom::Model::withEyesAt({L::kClosedEyes.x, L::kClosedEyes.y});
}

groom::Point pointOf(LayoutPoint p) {
    return {p.x, p.y};
}

// Paints from back to front, with y running down. The order matters at the bottom: the arch
// reaches y 860 but the floor starts at 800 and is painted later, so it hides the arch's lower
// edge.
void drawBackground(cairo_t* cr) {
    // A warm turmeric-yellow courtyard wall with an arch, marigold strands and
    // a patterned floor.
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillLinear(cr, 0, 0, 0, kH, hex(0xFFE7A6), hex(0xFFD27A));
    // fillLinear leaves its path in place, as the arch relies on below when it fills and then
    // strokes one outline. The wall's rectangle has to be dropped here so it does not join a later
    // path.
    cairo_new_path(cr);
    // The arch behind the groom.
    auto arch = [](cairo_t* c) {
        // The outline mirrors around x 384: 130 pairs with 638 and 260 with 508, each pair adding
        // up to 768. Move one side and its partner has to move too.
        cairo_move_to(c, 130, 860);
        cairo_line_to(c, 130, 330);
        cairo_curve_to(c, 130, 150, 260, 60, 384, 40);
        cairo_curve_to(c, 508, 60, 638, 150, 638, 330);
        cairo_line_to(c, 638, 860);
        cairo_close_path(c);
    };
    dropShadow(cr, arch, 0, 8, 14, palette::ink.withAlpha(0.18));
    arch(cr);
    fillLinear(cr, 0, 40, 0, 860, hex(0xFFF3C9), hex(0xFFE08E));
    setColor(cr, palette::deepGold);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // cairo_stroke used up the path, so the arch is traced again for a 4 wide saffron line down
    // the middle of the 14 wide gold one.
    arch(cr);
    setColor(cr, palette::saffron.withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A faint mandala glowing behind the head.
    mandala(cr, 384, 260, 150, 16, palette::marigold.withAlpha(0.35),
            palette::saffron.withAlpha(0.25), palette::white.withAlpha(0.5));
    // Garland strands down both sides and a swag across the top.
    for (int i = 0; i < 4; ++i) {
        // The remainder makes neighbouring strands alternate between 240 and 310. The right side
        // counts from i + 1, so the outermost strand is 240 on the left and 310 on the right.
        garlandStrand(cr, 28 + i * 30, 0, 240 + (i % 2) * 70, 13, 10 + i);
        garlandStrand(cr, kW - 28 - i * 30, 0, 240 + ((i + 1) % 2) * 70, 13, 20 + i);
    }
    garlandSwag(cr, 150, 18, 618, 18, 70, 15, 5);
    // Banana-leaf fronds framing the arch.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 100 : kW - 100;
        // Mirrors the fan: the angles spread to either side of -kPi / 2, from 0.9 radians for the
        // first frond to 1.65 for the fourth, while the size shrinks from 150 to 108.
        const double dir = side == 0 ? -1 : 1;
        for (int k = 0; k < 4; ++k)
            leafShape(cr, x, 760 - k * 26, 150 - k * 14, dir * (0.9 + k * 0.25) - kPi / 2,
                      palette::leaf.darker(k * 0.06));
    }
    // The floor.
    cairo_rectangle(cr, 0, 800, kW, kH - 800);
    fillLinear(cr, 0, 800, 0, kH, hex(0xE9A04A), hex(0xC97A32));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 800);
    cairo_line_to(cr, kW, 800);
    setColor(cr, palette::maroon.withAlpha(0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A rangoli in front of the seat and petals strewn around it.
    mandala(cr, 384, 930, 80, 12, palette::rani, palette::marigold, palette::white);
    Jitter j(7);
    for (int i = 0; i < 40; ++i) {
        const double x = j.range(20, kW - 20), y = j.range(820, kH - 10);
        // Keeps the rangoli clear of petals: a point at (300, 900) is 84 from the centre line and
        // is skipped, while (300, 830) stays. Skipped petals are not replaced, so fewer than 40
        // may appear.
        if (std::abs(x - 384) < 110 && y > 840) continue;
        cairo_arc(cr, x, y, j.range(4, 8), 0, 2 * kPi);
        setColor(cr, j.next() < 0.5 ? palette::marigold : palette::saffron);
        cairo_fill(cr);
    }
}

// Layers the bowl so the paste seems to sit inside it: the mouth first, then the heap, then the
// front of the bowl over the heap's lower edge, and the spoon last.
void drawBowl(cairo_t* cr, int w, int h) {
    // A brass bowl heaped with paste, a wooden spoon resting in it.
    const double cx = w / 2.0;
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, 12, h * 0.38);
        // Both control points sit at 0.95 of the height, but the curve itself bottoms out at about
        // 0.81, which leaves space below for the shadow.
        cairo_curve_to(c, 16, h * 0.95, w - 16, h * 0.95, w - 12, h * 0.38);
        cairo_close_path(c);
    };
    dropShadow(cr, body, 0, 6, 8);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    // The squashed y scale turns the circle into a flat ellipse. Dividing the centre by 0.3
    // cancels that scale, so the mouth still lands on the rim at h * 0.38.
    cairo_arc(cr, cx, h * 0.38 / 0.3, cx - 12, 0, 2 * kPi);
    cairo_restore(cr);
    // The path survives cairo_restore, so the ellipse keeps its shape while the outline is drawn
    // at an even width, not flattened by the 0.3 scale.
    fillOutlined(cr, hex(0xF2B705).darker(0.05), 3);
    // The heap of paste, lumpy.
    Jitter j(3);
    for (int i = 0; i < 9; ++i) {
        const double x = j.range(34, w - 34), y = j.range(h * 0.22, h * 0.36);
        cairo_arc(cr, x, y, j.range(12, 22), 0, 2 * kPi);
        fillRadial(cr, x, y - 6, 24, groom::colors::haldi.lighter(0.35), groom::colors::haldi);
        // Without this the blob just filled would stay in the path and be painted again with the
        // next one's colours.
        cairo_new_path(cr);
    }
    body(cr);
    fillLinear(cr, 0, 0, w, 0, palette::deepGold, palette::gold.lighter(0.4));
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Engraved band and a shine.
    for (int i = 0; i < 7; ++i) {
        // Seven dots have six gaps, hence the division by 6.0: the first sits at 26 and the last
        // at w - 26.
        cairo_arc(cr, 26 + i * (w - 52) / 6.0, h * 0.58, 4, 0, 2 * kPi);
        setColor(cr, palette::maroon.withAlpha(0.6));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 30, h * 0.48);
    cairo_curve_to(cr, 36, h * 0.7, 60, h * 0.8, 80, h * 0.82);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_set_line_width(cr, 6);
    // The round cap stays set after this stroke, so the spoon's handle gets rounded ends as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The spoon.
    cairo_move_to(cr, w * 0.62, h * 0.3);
    cairo_line_to(cr, w * 0.86, 8);
    setColor(cr, hex(0x9A5B2E));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
}

// Works from the legs up to the cloth, because the legs start at y 60 and the maroon panel at 64,
// and the cloth, which reaches down to 70, has to cover both top edges.
void drawSeat(cairo_t* cr, int w, int h) {
    // A low wooden chowki with a red cloth and gold fringe.
    auto top = [&](cairo_t* c) { roundedRect(c, 10, 24, w - 20, 46, 12); };
    // One plain box casts the shadow for the whole seat, so the gap between the legs is shaded
    // too.
    dropShadow(
        cr, [&](cairo_t* c) { roundedRect(c, 20, 30, w - 40, h - 40, 14); }, 0, 8, 10);
    // Each leg is 30 wide, so w - 70 leaves the same 40 margin on the right as on the left: at a
    // width of 380 they span 40 to 70 and 310 to 340.
    for (double x : {40.0, w - 70.0}) {
        roundedRect(cr, x, 60, 30, h - 68, 8);
        fillLinear(cr, x, 0, x + 30, 0, hex(0x8A4B22), hex(0xB86E36));
        setColor(cr, outlineFor(hex(0x8A4B22)));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    roundedRect(cr, 30, 64, w - 60, 50, 8);
    fillOutlined(cr, palette::maroon, 3);
    for (int i = 0; i < 9; ++i) marigold(cr, 60 + i * (w - 120) / 8.0, 90, 10, palette::marigold);
    top(cr);
    fillLinear(cr, 0, 24, 0, 70, palette::rani.lighter(0.1), palette::magenta);
    setColor(cr, outlineFor(palette::magenta));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 16, 66);
    cairo_line_to(cr, w - 16, 66);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void drawHand(cairo_t* cr, int size) {
    // An open helping hand, palm towards us, its fingers dipped in haldi.
    const double s = size / 140.0;
    // The hand is drawn on a 140 unit grid and stretched to the asked size. The scale is not
    // undone here, so whatever a caller drew afterwards on the same context would be scaled as
    // well.
    cairo_scale(cr, s, s);
    const Color skin = groom::colors::skin;
    auto palm = [](cairo_t* c) {
        cairo_move_to(c, 40, 72);
        cairo_curve_to(c, 38, 110, 52, 134, 76, 134);
        cairo_curve_to(c, 100, 134, 110, 112, 108, 72);
        cairo_close_path(c);
    };
    // Fingers: little to index, then the thumb out to the side.
    const double fingers[4][3] = {{46, 44, 30}, {62, 24, 34}, {80, 20, 36}, {97, 30, 32}};
    for (auto& f : fingers) {
        // A row holds centre x, top y and length. The extra 40 pushes the finger's root below the
        // palm's top edge at 72; the first one ends at 44 + 30 + 40 = 114. The palm, painted
        // later, hides the joins.
        roundedRect(cr, f[0] - 9, f[1], 18, f[2] + 40, 9);
        fillOutlined(cr, skin, groom::softOutline(skin), 3);
        roundedRect(cr, f[0] - 9, f[1], 18, 24, 9);
        setColor(cr, groom::colors::haldi.withAlpha(0.92));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 112, 84);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -10, -34, 20, 52, 10);
    fillOutlined(cr, skin, groom::softOutline(skin), 3);
    roundedRect(cr, -10, -34, 20, 20, 10);
    setColor(cr, groom::colors::haldi.withAlpha(0.92));
    cairo_fill(cr);
    cairo_restore(cr);
    palm(cr);
    fillOutlined(cr, skin, groom::softOutline(skin), 3);
    cairo_save(cr);
    palm(cr);
    cairo_clip(cr);
    cairo_arc(cr, 74, 82, 26, 0, 2 * kPi);
    fillRadial(cr, 74, 82, 26, groom::colors::haldi.withAlpha(0.9),
               groom::colors::haldi.withAlpha(0.2));
    cairo_restore(cr);
    // Restoring lifts the clip but does not clear the path, so the smear's circle is dropped
    // before the kada is traced.
    cairo_new_path(cr);
    // A gold kada at the wrist.
    roundedRect(cr, 44, 124, 62, 12, 6);
    fillOutlined(cr, palette::gold, 2);
}

}  // namespace

// Registers the pictures under their file names, each with its size and the function that paints
// it. The groom's layers share one model but use their own origin from the layout, passed to
// intoPicture before drawing.
ASSETGEN_SCENE(addGroomHaldi) {
    addPicture(registry, "Boy_haldi_Bg.png", kW, kH, drawBackground);
    addPicture(registry, "Boy_haldi_Character1.png", L::kGroomWidth, L::kGroomHeight,
               [](cairo_t* cr) {
                   groom::intoPicture(cr, pointOf(L::kGroom), L::kGroomWidth, L::kGroomHeight);
                   groom::drawGroom(cr, haldiGroom(), {});
               });
    addPicture(registry, "Boy_haldi_Haldi.png", L::kGroomWidth, L::kGroomHeight, [](cairo_t* cr) {
        groom::intoPicture(cr, pointOf(L::kGroomHaldi), L::kGroomWidth, L::kGroomHeight);
        groom::drawGroom(cr, haldiGroom(), {.haldi = true});
    });
    const groom::Box eyes = haldiGroom().closedEyesBounds();
    // Rounds up because a picture needs whole pixels and rounding down would trim the lids: a
    // width of 91.2 becomes 92.
    const int ew = static_cast<int>(std::ceil(eyes.width()));
    const int eh = static_cast<int>(std::ceil(eyes.height()));
    // The size is copied into the lambda, so it stays valid even if the drawing runs after this
    // function has returned.
    addPicture(registry, "Boy_haldi_Eb.png", ew, eh, [ew, eh](cairo_t* cr) {
        groom::intoPicture(cr, pointOf(L::kClosedEyes), ew, eh);
        groom::drawClosedEyes(cr, haldiGroom(), {});
    });
    addPicture(registry, "Boy_haldi_Bowl.png", L::kBowlWidth, L::kBowlHeight,
               [](cairo_t* cr) { drawBowl(cr, L::kBowlWidth, L::kBowlHeight); });
    addPicture(registry, "Mahdi_tabul.png", 380, 180, [](cairo_t* cr) { drawSeat(cr, 380, 180); });
    addPicture(registry, "Boy_haldi_Hand.png", L::kHandSize, L::kHandSize,
               [](cairo_t* cr) { drawHand(cr, L::kHandSize); });
}

}  // namespace assetgen
