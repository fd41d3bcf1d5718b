#pragma once
// Window mode: an SDL2 window showing the game's frame stretched to it (only
// the parts of it that changed are sent to the screen), the
// mouse as the finger, Escape and Backspace as the back key, F12 for a
// screenshot, minimising and focus as background and foreground, and a fixed
// 60 frames a second of game time whatever the screen does.

#include "engine/core/math.h"
#include "engine/render/frame_damage.h"
#include "host/desktop/session.h"

namespace desktop {

// Opens the window, launches the session's game and plays until the window is
// closed or the exit dialog says yes. Returns the process exit code.
int runWindow(Session& session);

// The window size that shows width x height whole, scaled down (aspect kept)
// to fit a screen area of maxWidth x maxHeight.
void fitWindow(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight);

// The window pixels that may change when the pixels of box change in a frame
// of frameWidth x frameHeight shown stretched, with the bilinear filter, over
// a window of windowWidth x windowHeight (clipped to the window).
engine::PixelBox frameBoxInWindow(const engine::PixelBox& box, int frameWidth, int frameHeight,
                                  int windowWidth, int windowHeight);

// A mouse position in window coordinates (SDL's; on a high-density screen
// they are not pixels) as a pixel of the drawable of outputWidth x
// outputHeight, which is what the director is told the window's size is.
engine::Vec2 windowToView(int x, int y, int windowWidth, int windowHeight, int outputWidth,
                          int outputHeight);

}  // namespace desktop
