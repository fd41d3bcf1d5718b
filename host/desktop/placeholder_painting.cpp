/*
 * Paints three full-frame screens with cairo: an advertisement, a rewarded video with its
 * countdown, and a dialog for leaving. Each works from back to front, dimming the frame, then
 * laying a panel, then its text and controls, so the order of the calls is what the eye sees.
 * Layout scales with the w and h passed in, and no state is kept here between calls; the seconds,
 * the progress and the button boxes come from the caller.
 */
#include "host/desktop/placeholder_painting.h"

#include <algorithm>
#include <string>

#include "engine/services/font.h"
#include "tools/assetgen/style.h"

namespace desktop {

namespace {

using assetgen::Color;
namespace palette = assetgen::palette;

constexpr const char* kFont = "Marker Felt.ttf";

// The outline is 0.8% of the width but at least 2 pixels: a panel 200 wide would get 1.6 and is
// given 2.
void panel(cairo_t* cr, double x, double y, double w, double h, Color fill, Color edge) {
    assetgen::roundedRect(cr, x, y, w, h, std::min(w, h) * 0.12);
    assetgen::fillOutlined(cr, fill, edge, std::max(2.0, w * 0.008));
}

// Centres the inked box, not the baseline. The bearings are the distance from the text origin to
// that box, so they are taken off: width 100 and x_bearing 2 around cx 384 start the text at 332.
// The font must be set before measuring.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color c) {
    engine::setTextFont(cr, kFont, static_cast<float>(size));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    assetgen::setColor(cr, c);
    cairo_show_text(cr, text.c_str());
}

void dim(cairo_t* cr, double w, double h, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    assetgen::setColor(cr, palette::ink.withAlpha(alpha));
    cairo_fill(cr);
}

}  // namespace

// A countdown already below zero is shown as 0.
void paintInterstitial(cairo_t* cr, double w, double h, int secondsLeft) {
    dim(cr, w, h, 0.85);
    panel(cr, w * 0.1, h * 0.2, w * 0.8, h * 0.6, palette::cream, palette::saffron);
    centredText(cr, "Advertisement", w / 2, h * 0.36, w * 0.09, palette::maroon);
    centredText(cr, "a placeholder for the ad network", w / 2, h * 0.46, w * 0.035, palette::ink);
    centredText(cr, "closes in " + std::to_string(std::max(secondsLeft, 0)) + " s - click to close",
                w / 2, h * 0.66, w * 0.035, palette::rani);
}

void paintRewardedVideo(cairo_t* cr, double w, double h, int secondsLeft, double progress,
                        bool willFail) {
    dim(cr, w, h, 0.92);
    panel(cr, w * 0.1, h * 0.22, w * 0.8, h * 0.56, palette::maroon, palette::marigold);
    centredText(cr, "Rewarded video", w / 2, h * 0.34, w * 0.08, palette::cream);
    centredText(cr, std::to_string(std::max(secondsLeft, 0)), w / 2, h * 0.5, w * 0.2,
                palette::marigold);
    // The progress bar fills as the countdown runs.
    progress = std::clamp(progress, 0.0, 1.0);
    assetgen::roundedRect(cr, w * 0.2, h * 0.64, w * 0.6, h * 0.03, h * 0.015);
    assetgen::setColor(cr, palette::ink);
    cairo_fill(cr);
    // At zero there is nothing to fill. The radius is held to half the filled width so that the
    // corners of a short bar do not overlap: in a 768x1024 frame at progress 0.01 the fill is
    // about 4.6 wide, with a radius of 2.3 in place of 15.4.
    if (progress > 0) {
        assetgen::roundedRect(cr, w * 0.2, h * 0.64, w * 0.6 * progress, h * 0.03,
                              std::min(h * 0.015, w * 0.3 * progress));
        assetgen::setColor(cr, palette::saffron);
        cairo_fill(cr);
    }
    centredText(cr, willFail ? "this one will fail" : "watch to the end", w / 2, h * 0.73,
                w * 0.035, palette::cream);
}

// The boxes are the caller's, so it can test clicks with ScreenBox::contains against exactly what
// is drawn.
void paintExitDialog(cairo_t* cr, double w, double h, const ScreenBox& yes, const ScreenBox& no) {
    dim(cr, w, h, 0.6);
    panel(cr, w * 0.15, h * 0.36, w * 0.7, h * 0.28, palette::cream, palette::saffron);
    centredText(cr, "Leave the game?", w / 2, h * 0.44, w * 0.07, palette::maroon);
    struct Button {
        // A reference is enough, as yes and no outlive the loop.
        const ScreenBox& box;
        const char* label;
        Color colour;
    };
    for (const Button& b : {Button{yes, "Yes", palette::rani}, Button{no, "No", palette::leaf}}) {
        panel(cr, b.box.x, b.box.y, b.box.w, b.box.h, b.colour, palette::ink);
        centredText(cr, b.label, b.box.x + b.box.w / 2, b.box.y + b.box.h / 2, w * 0.05,
                    palette::cream);
    }
}

}  // namespace desktop
