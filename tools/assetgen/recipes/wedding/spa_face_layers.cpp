// What lies on the spa girl's face: foam, the two masks, dirt, the scar, the
// shadows under her eyes, cucumber slices, stray brow hairs, pimples and their
// popping frames, and water drops. Each is drawn on her model and cut to size.
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/wedding/spa_view_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/wedding/spa_pictures.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

// Paints the overlays that lie on the girl's face and registers each as a picture.
// addSpaFaceLayers pairs a drawing function with a scene position and the part of the bride model
// it needs, and addSpaLayer makes the picture from the three. The drawing functions work in model
// coordinates, where y grows upwards; coverPath gives foam, masks and dirt the same face shape,
// and model() turns scene positions into model points. The water drop is the exception: it is
// drawn in screen pixels with y down.
constexpr double kPi = std::numbers::pi;
using bride::Box;
using bride::Feature;

// Takes a scene position back through the spa placement into model space. Hairs and pimples need
// both forms, since addSpaLayer wants the centre in the scene and the box in the model.
bride::Point model(spa_layout::Point p) {
    return bride::spaPlacement().unmap({p.x, p.y});
}

// The face without the eyes and the mouth: what foam and masks cover.
void coverPath(cairo_t* cr) {
    bride::headPath(cr);
    bride::eyePath(cr, Feature::leftEye, 8);
    bride::eyePath(cr, Feature::rightEye, 8);
    const bride::Point m = bride::anchor(Feature::mouth);
    // The scale is undone before anything is painted, but the ellipse stays in the path. Rims
    // stroked later therefore keep an even width instead of being stretched 56 to 32.
    cairo_save(cr);
    cairo_translate(cr, m.x, m.y);
    cairo_scale(cr, 56, 32);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // With even-odd filling the eyes and mouth, lying inside the head, become holes whichever way
    // their outlines run. cairo_clip uses this rule too, so it must be set before callers clip. It
    // stays set until the caller restores the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void drawFoam(cairo_t* cr) {
    cairo_save(cr);
    coverPath(cr);
    cairo_clip(cr);
    const Box head = bride::bounds(Feature::head);
    cairo_rectangle(cr, head.x0, head.y0, head.width(), head.height());
    fillRadial(cr, 379, 560, 260, hex(0xFFFFFF), hex(0xE4F1FB));
    // fillRadial leaves its path in place. Without this the head's rectangle would be filled
    // again, in flat white, together with the first bubble.
    cairo_new_path(cr);
    // Bubbles of every size, each with a rim and a glint.
    Jitter j(5);
    for (int i = 0; i < 260; ++i) {
        const double x = j.range(head.x0, head.x1), y = j.range(head.y0, head.y1);
        const double r = j.range(5, 19);
        circle(cr, x, y, r);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xB9D8EE).withAlpha(0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        circle(cr, x + r * 0.35, y + r * 0.35, r * 0.25);
        setColor(cr, hex(0x9CC9EA).withAlpha(0.6));
        cairo_fill(cr);
    }
    // The clip has to end before the rim is stroked, or the outer half of its 4-unit line would be
    // cut away. Since coverPath has three outlines, the eye and mouth openings get a rim as well.
    cairo_restore(cr);
    // A bubbly rim round the face.
    coverPath(cr);
    setColor(cr, hex(0xA8CDE8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawMask(cairo_t* cr, Color base, Color speck) {
    cairo_save(cr);
    coverPath(cr);
    cairo_clip(cr);
    const Box head = bride::bounds(Feature::head);
    cairo_rectangle(cr, head.x0, head.y0, head.width(), head.height());
    fillRadial(cr, 360, 600, 300, base.lighter(0.25), base.darker(0.05));
    cairo_new_path(cr);
    Jitter j(9);
    for (int i = 0; i < 180; ++i) {
        circle(cr, j.range(head.x0, head.x1), j.range(head.y0, head.y1), j.range(1.5, 4));
        setColor(cr, speck.withAlpha(j.range(0.3, 0.7)));
        cairo_fill(cr);
    }
    // Brush marks.
    for (int i = 0; i < 9; ++i) {
        // Nine streaks, 42 apart, from 40 to 376 above the head's lower edge. They go over the
        // specks and veil them slightly.
        const double y = head.y0 + 40 + i * 42;
        cairo_move_to(cr, head.x0 + 30, y);
        cairo_curve_to(cr, 300, y + 16, 460, y - 16, head.x1 - 30, y + 6);
        setColor(cr, base.lighter(0.4).withAlpha(0.45));
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    coverPath(cr);
    setColor(cr, outlineFor(base).withAlpha(0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawDirt(cairo_t* cr) {
    cairo_save(cr);
    coverPath(cr);
    cairo_clip(cr);
    const struct {
        double x, y, r;
    } smudges[] = {{318, 676, 34}, {440, 664, 28}, {232, 470, 36}, {524, 452, 32},
                   {382, 362, 30}, {404, 508, 20}, {300, 404, 24}, {470, 610, 18}};
    Jitter j(17);
    for (const auto& s : smudges) {
        circle(cr, s.x, s.y, s.r);
        fillRadial(cr, s.x, s.y, s.r, hex(0x7A5236, 0.55), hex(0x7A5236, 0));
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            // The 0.7 keeps speck centres inside the round smudge even at the corners of the
            // square they are picked from: for r = 34 the offset is at most 23.8 each way, about
            // 33.7 along the diagonal.
            circle(cr, s.x + j.range(-s.r, s.r) * 0.7, s.y + j.range(-s.r, s.r) * 0.7,
                   j.range(2, 4.5));
            setColor(cr, hex(0x5E3C26, 0.6));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawInjury(cairo_t* cr) {
    // A scratch across the right cheek, pink round a red line, with stitches of scab.
    const double x0 = 452, y0 = 446, x1 = 526, y1 = 404;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, 474, 440, 502, 424, x1, y1);
    setColor(cr, hex(0xF08080, 0.55));
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeps the curve so that the narrow red line runs exactly along the middle of the wide pink
    // one.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xC0392B));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i) {
        const double t = i / 4.0;
        // Stitches are spaced along the straight line between the ends, not along the curve. The
        // middle one is centred on (489, 425) while the curve passes near (488, 430), still within
        // the stitch's height of 417 to 433.
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        cairo_move_to(cr, x - 6, y - 8);
        cairo_line_to(cr, x + 6, y + 8);
        setColor(cr, hex(0x8E2A20));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void drawEyeShadow(cairo_t* cr, Feature eye) {
    const Box b = bride::bounds(eye);
    const double cx = (b.x0 + b.x1) / 2, y = b.y0 - 4;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 62, 22);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y + 6);
    cairo_scale(cr, 60, 10);
    // Runs back from right to left to close a crescent. The first arc dips to y - 22 and this one
    // to y + 6 - 10 = y - 4, so the shadow is 18 thick in the middle and thins towards its ends.
    // Drawn forwards, the two edges would cross.
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    fillRadial(cr, cx, y, 70, hex(0x6E5A86, 0.55), hex(0x6E5A86, 0.15));
    cairo_new_path(cr);
    Jitter j(eye == Feature::leftEye ? 3 : 4);
    for (int i = 0; i < 10; ++i) {
        circle(cr, cx + j.range(-46, 46), y - j.range(2, 16), j.range(1.5, 3));
        setColor(cr, hex(0x5E3C26, 0.55));
        cairo_fill(cr);
    }
}

void drawCucumber(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillOutlined(cr, hex(0x3E8E2F), hex(0x2A5E20), 3);
    circle(cr, cx, cy, r * 0.86);
    fillRadial(cr, cx, cy, r * 0.86, hex(0xE9F7C8), hex(0xB7E07E));
    // Drops the flesh circle; otherwise the single fill after the seed loop would paint the whole
    // slice in the seed colour.
    cairo_new_path(cr);
    // Seeds in a ring round a pale heart.
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.42);
        // Turns each seed so that its long axis points away from the heart.
        cairo_rotate(cr, a);
        cairo_scale(cr, r * 0.1, r * 0.05);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    }
    setColor(cr, hex(0xF4FBE4));
    cairo_fill(cr);
    circle(cr, cx - r * 0.3, cy + r * 0.3, r * 0.18);
    setColor(cr, palette::white.withAlpha(0.5));
    cairo_fill(cr);
}

// The hair runs from 12 below p to 13 above it. The sign of `lean` mirrors it: 1 tips the upper
// end towards larger x, -1 towards smaller.
void drawStrayHair(cairo_t* cr, bride::Point p, double lean) {
    cairo_move_to(cr, p.x - lean * 4, p.y - 12);
    cairo_curve_to(cr, p.x, p.y - 2, p.x + lean * 2, p.y + 6, p.x + lean * 8, p.y + 13);
    setColor(cr, spaLook().brows.darker(0.2));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Frame 1 a red bump; 2 it swells with a white head; 3 it bursts; 4 a faint mark.
void drawPimple(cairo_t* cr, bride::Point p, int frame) {
    const double x = p.x, y = p.y;
    switch (frame) {
        case 1:
            circle(cr, x, y, 11);
            fillRadial(cr, x, y, 11, hex(0xE2544A), hex(0xE2544A, 0.2));
            cairo_new_path(cr);
            circle(cr, x - 2, y + 2, 4);
            setColor(cr, hex(0xF59C8C));
            cairo_fill(cr);
            break;
        case 2:
            circle(cr, x, y, 14);
            fillRadial(cr, x, y, 14, hex(0xD8433A), hex(0xD8433A, 0.2));
            cairo_new_path(cr);
            circle(cr, x, y + 1, 6);
            setColor(cr, hex(0xFFF6D8));
            cairo_fill(cr);
            break;
        case 3:
            for (int i = 0; i < 8; ++i) {
                const double a = 2 * kPi * i / 8;
                cairo_move_to(cr, x + std::cos(a) * 6, y + std::sin(a) * 6);
                cairo_line_to(cr, x + std::cos(a) * 15, y + std::sin(a) * 15);
            }
            setColor(cr, hex(0xFFF6D8));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // Goes on after the rays so that it hides their inner ends, which start at the same
            // radius of 6.
            circle(cr, x, y, 6);
            setColor(cr, hex(0xE97A6E));
            cairo_fill(cr);
            break;
        default:
            circle(cr, x, y, 7);
            setColor(cr, hex(0xE97A6E, 0.35));
            cairo_fill(cr);
            break;
    }
}

}  // namespace

ASSETGEN_SCENE(addSpaFaceLayers) {
    using namespace spa_layout;
    // Foam, masks and dirt share this box. The margin of 6 leaves room for the rims, which reach 2
    // beyond the face outline.
    const Box head = bride::bounds(Feature::head).grown(6);
    addSpaLayer(registry, "Spa_Bubble.png", kFoam, head, drawFoam);
    addSpaLayer(registry, "Spa_Mask1.png", kFoam, head,
                [](cairo_t* cr) { drawMask(cr, hex(0x9ED67A), hex(0x4E8F3A)); });
    addSpaLayer(registry, "Spa_Mask2.png", kFoam, head,
                [](cairo_t* cr) { drawMask(cr, hex(0xF2A7B8), hex(0xB8577A)); });
    addSpaLayer(registry, "Spa_Dirt.png", kDirt, head, drawDirt);
    // The pink stroke reaches 8 beyond the curve, so it covers 444 to 534 across and 396 to 454
    // up. The box leaves 4 more on each side and must grow with the scratch.
    addSpaLayer(registry, "Spa_Injury.png", kInjury, Box{440, 392, 538, 458}, drawInjury);
    addSpaLayer(registry, "Spa_EyeDirt1.png", kEyeDirtLeft,
                bride::bounds(Feature::leftEye).grown(10),
                [](cairo_t* cr) { drawEyeShadow(cr, Feature::leftEye); });
    addSpaLayer(registry, "Spa_EyeDirt2.png", kEyeDirtRight,
                bride::bounds(Feature::rightEye).grown(10),
                [](cairo_t* cr) { drawEyeShadow(cr, Feature::rightEye); });
    // One slice fits either eye; it is drawn on the left one.
    const bride::Point eye = bride::anchor(Feature::leftEye);
    addSpaLayer(registry, "Spa_Cucumber.png", kCucumberLeft,
                Box{eye.x - 74, eye.y - 74, eye.x + 74, eye.y + 74},
                [eye](cairo_t* cr) { drawCucumber(cr, eye.x, eye.y, 72); });
    for (size_t i = 0; i < kBrowHairs.size(); ++i) {
        const bride::Point p = model(kBrowHairs[i]);
        // The first four hairs lean one way and the rest the other, so the order of kBrowHairs
        // matters. The same index picks the file name from kBrowHairPictures.
        const double lean = i < 4 ? -1.0 : 1.0;
        addSpaLayer(registry, kBrowHairPictures[i], kBrowHairs[i],
                    Box{p.x - 12, p.y - 16, p.x + 12, p.y + 16},
                    [p, lean](cairo_t* cr) { drawStrayHair(cr, p, lean); });
    }
    const bride::Point pimple = model(kPimples[0]);
    // All four frames use one centre and one box, so the pimple stays put when they are swapped.
    // The burst is the widest: rays to 15 plus a round cap of 1.5 make 16.5, just inside the 17.
    for (int frame = 1; frame <= 4; ++frame)
        addSpaLayer(registry, "Pimple" + std::to_string(frame) + ".png", kPimples[0],
                    Box{pimple.x - 17, pimple.y - 17, pimple.x + 17, pimple.y + 17},
                    [pimple, frame](cairo_t* cr) { drawPimple(cr, pimple, frame); });
    // Its box is what the towel wipes; drawn as the squeezed screen shows it.
    const int dropOnScreen = static_cast<int>(std::lround(kWaterDropH * kLayerSqueeze));
    // The y axis points down here, so (14, 2) is the drop's tip. The shape spans 2 to 26 across
    // and 2 to 31 down in fixed numbers and does not follow kWaterDropW or kWaterDropH if they
    // change.
    addSquashedPicture(registry, "Spa Water Drops.png", kWaterDropW, dropOnScreen, [](cairo_t* cr) {
        cairo_move_to(cr, 14, 2);
        cairo_curve_to(cr, 20, 12, 26, 17, 26, 22);
        cairo_curve_to(cr, 26, 28, 20, 31, 14, 31);
        cairo_curve_to(cr, 8, 31, 2, 28, 2, 22);
        cairo_curve_to(cr, 2, 17, 8, 12, 14, 2);
        cairo_close_path(cr);
        fillLinear(cr, 0, 2, 0, 31, hex(0xD6F0FF, 0.85), hex(0x5DB4E8, 0.9));
        setColor(cr, hex(0x3A8CC4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, 10, 22, 3, 0, 2 * kPi);
        setColor(cr, palette::white.withAlpha(0.85));
        cairo_fill(cr);
    });
}

}  // namespace assetgen
