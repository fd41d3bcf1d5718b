// The photo of the dressed bride or groom: the camera button of the two
// dress-ups, the frame the photo is kept in (with the game's name), the note
// that a photo could not be kept and the shutter's click.
#include <cmath>
#include <numbers>

#include "app/photo_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/recipes/menus/menu_art.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

namespace pl = photo_layout;
constexpr double kPi = std::numbers::pi;

// A white camera with a peacock lens, in the button's unit disc.
void cameraIcon(cairo_t* cr) {
    const Color ink = palette::peacock.darker(0.35);
    // The body with its hump for the viewfinder.
    roundedRect(cr, -0.62, -0.3, 1.24, 0.78, 0.16);
    roundedRect(cr, -0.26, -0.44, 0.52, 0.2, 0.07);
    menu_art::whiteIconFill(cr, ink, 3);
    cairo_arc(cr, 0, 0.1, 0.3, 0, 2 * kPi);
    fillRadial(cr, -0.06, 0.02, 0.34, palette::turquoise.lighter(0.4),
               palette::peacock.darker(0.2));
    menu_art::iconOutline(cr, ink, 3);
    cairo_arc(cr, -0.08, 0.02, 0.08, 0, 2 * kPi);
    setColor(cr, palette::white.withAlpha(0.85));
    cairo_fill(cr);
    // The flash, a little marigold window.
    roundedRect(cr, 0.32, -0.22, 0.18, 0.1, 0.03);
    setColor(cr, palette::marigold);
    cairo_fill(cr);
}

void drawCamera(cairo_t* cr) {
    menu_art::roundButton(cr, pl::kCameraSize, pl::kCameraSize, palette::peacock, cameraIcon);
}

// A gold frame with marigolds in its corners round a clear window, and below
// it a maroon strip with the game's name.
void drawFrame(cairo_t* cr) {
    const double w = pl::kPhotoW, h = pl::kPhotoH;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, pl::kWindowX, pl::kWindowY, pl::kFigureW, pl::kFigureH);
    fillLinear(cr, 0, 0, w, h, palette::gold.lighter(0.25), palette::deepGold);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A thin dark line on both edges of the border, so it reads as a frame.
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    cairo_rectangle(cr, pl::kWindowX - 1.5, pl::kWindowY - 1.5, pl::kFigureW + 3, pl::kFigureH + 3);
    setColor(cr, outlineFor(palette::deepGold));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double stripY = pl::kWindowY + pl::kFigureH + 10;
    roundedRect(cr, 12, stripY, w - 24, h - stripY - 12, 18);
    fillLinear(cr, 0, stripY, 0, h, palette::maroon.lighter(0.15), palette::maroon.darker(0.2));
    setColor(cr, palette::gold.lighter(0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double captionY = (stripY + h - 12) / 2;
    for (double x : {48.0, w - 48}) marigold(cr, x, captionY, 20);
    outlinedText(cr, "Mandap", w / 2, captionY,
                 {.font = Font::script,
                  .size = 60,
                  .fill = palette::gold.lighter(0.35),
                  .outline = palette::ink,
                  .outlineWidth = 3,
                  .shadowOffset = 3});
    // Small enough to stay on the border, clear of the window.
    for (auto [x, y] : {std::pair{12.0, 12.0}, {w - 12, 12.0}}) marigold(cr, x, y, 10);
}

// A cream card in a rani-pink frame: what a child hears from a grown-up when
// a photo cannot be kept, in two short lines.
void drawNote(cairo_t* cr) {
    const double w = pl::kNoteW, h = pl::kNoteH;
    auto card = [&](cairo_t* c) { roundedRect(c, 10, 10, w - 20, h - 24, 36); };
    dropShadow(cr, card, 0, 6, 10);
    card(cr);
    fillLinear(cr, 0, 10, 0, h - 14, palette::cream, palette::cream.darker(0.06));
    setColor(cr, palette::rani);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    const TextStyle words{.font = Font::rounded,
                          .size = 40,
                          .fill = palette::maroon,
                          .outline = palette::white,
                          .outlineWidth = 2};
    outlinedText(cr, "Oh no! The photo", w / 2, h * 0.36, words);
    outlinedText(cr, "could not be kept.", w / 2, h * 0.64, words);
}

// A camera's shutter: a sharp click, the blades' brief whirr, a softer clack.
Signal shutter() {
    Signal s = silence(kEffectRate, 0.22);
    Signal click = noise(kEffectRate, 0.03, 51);
    highpass(click, 2500);
    percussive(click, 0.0005, 0.006);
    mixInto(s, click, 0, 1.0);
    Signal whirr = noise(kEffectRate, 0.06, 53);
    bandpass(whirr, 3200, 3);
    adsr(whirr, 0.01, 0.02, 0.4, 0.03);
    mixInto(s, whirr, 0.012, 0.35);
    Signal clack = noise(kEffectRate, 0.04, 57);
    bandpass(clack, 1400, 4);
    percussive(clack, 0.0008, 0.012);
    mixInto(s, clack, 0.085, 0.8);
    fadeOut(s, 0.03);
    master(s, 0.8);
    return s;
}

}  // namespace

ASSETGEN_SCENE(addPhoto) {
    addPicture(registry, pl::kCameraPicture, pl::kCameraSize, pl::kCameraSize, drawCamera);
    addPicture(registry, pl::kFramePicture, pl::kPhotoW, pl::kPhotoH, drawFrame);
    addPicture(registry, pl::kNotePicture, pl::kNoteW, pl::kNoteH, drawNote);
    addPicture(registry, pl::kFlashPicture, pl::kFlashSize, pl::kFlashSize, [](cairo_t* cr) {
        setColor(cr, palette::white);
        cairo_paint(cr);
    });
    addSound(registry, pl::kShutterSound, 64, shutter);
}

}  // namespace assetgen
