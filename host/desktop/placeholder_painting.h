#pragma once
// What the window shows in place of a phone's ad, rewarded video and exit
// dialog, painted with the game's own palette and shapes (the asset
// generator's style), so a placeholder looks like part of the game.

#include <cairo.h>

namespace desktop {

// A rectangle of the frame in pixels, origin top left.
struct ScreenBox {
    double x, y, w, h;
    bool contains(double px, double py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
};

// Each paints over a w x h frame.
void paintInterstitial(cairo_t* cr, double w, double h, int secondsLeft);
// progress runs 0..1 with the countdown.
void paintRewardedVideo(cairo_t* cr, double w, double h, int secondsLeft, double progress,
                        bool willFail);
void paintExitDialog(cairo_t* cr, double w, double h, const ScreenBox& yes, const ScreenBox& no);

}  // namespace desktop
