#pragma once
// Pieces the menu pictures share: round glossy buttons and the icons on them,
// sun-burst rays, pill buttons with words, and the night and dusk skies.

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/assetgen/color.h"

namespace assetgen::menu_art {

// Draws into a unit disc: centre (0, 0), the button's face radius 1, y down.
using Icon = std::function<void(cairo_t*)>;

// A round button filling a w x h picture: gold rim, glossy face, soft shadow.
// A picture taller than wide makes an ellipse that a scene squeezing the
// button vertically (to 0.8, say) shows round again.
void roundButton(cairo_t* cr, int w, int h, Color face, const Icon& icon);

// Strokes the current path with `ink` at a width in pixels, whatever the unit
// space an icon is drawn in; whiteIconFill fills it white first.
void iconOutline(cairo_t* cr, Color ink, double pixels);
void whiteIconFill(cairo_t* cr, Color ink, double pixels);

// Icons for roundButton, in its unit disc.
void playIcon(cairo_t* cr);
void homeIcon(cairo_t* cr);
void speakerIcon(cairo_t* cr, bool on);
void gamepadIcon(cairo_t* cr);
void videoIcon(cairo_t* cr);

// Alternating wedge rays round (cx, cy), `count` of them, out to radius r.
void raysPath(cairo_t* cr, double cx, double cy, double r, int count, double rotation = 0);

// A rounded pill with a word on it, filling w x h (stretched by stretchY: the
// scene shows it squeezed back by 1 / stretchY), with an icon disc at its left.
void pillButton(cairo_t* cr, int w, int h, double stretchY, Color face, const std::string& word,
                const Icon& icon);

// A white sparkle-dotted night sky over the whole w x h picture.
void starrySky(cairo_t* cr, int w, int h, Color top, Color bottom, int seed);

}  // namespace assetgen::menu_art
