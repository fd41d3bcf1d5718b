#pragma once
// Drawing pieces the arcade pictures share: the round icon button, the text
// plate, the wheel sector and the night-festival backdrop.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scenes/arcade/arcade_colour.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen::arcade_art {

Color fromRgb(const ::arcade::Rgb& c);

// A glossy round button filling a size x size picture, with `icon` drawn in
// white over its centre (cairo is translated there, radius r given).
using Icon = std::function<void(cairo_t*, double r)>;
void roundButton(cairo_t* cr, int size, Color fill, const Icon& icon);

// A rounded ribbon plate with a centred heading.
void textPlate(cairo_t* cr, int w, int h, const std::string& text, Color fill, Color ink,
               double fontSize);

// The annular sector between radii r0 and r1 from bearing `from` to `to`
// (degrees clockwise from 12 o'clock) around (cx, cy), as a path.
void sectorPath(cairo_t* cr, double cx, double cy, double r0, double r1, double from, double to);

// A circle of radius r round (cx, cy) as a path of its own.
PathFn discPath(double cx, double cy, double r);

// White spokes from radius r0 to r1 round (c, c) at each bearing.
void spokes(cairo_t* cr, double c, double r0, double r1, const std::vector<double>& bearings);

// A wheel's golden rim: a band of `width` on radius r and a thin dark edge
// of `edgeWidth` on radius `edge`.
void goldRim(cairo_t* cr, double c, double r, double width, double edge, double edgeWidth);

// A jagged shard of a burst ball, size x size, in one colour.
void fragment(cairo_t* cr, int size, Color fill, uint32_t seed);

// The cream plate the orange "Resume" label sits on, 440 x 170.
void resumePlate(cairo_t* cr);

// The arcade's backdrop: a deep plum night with fairy lights and mandalas.
void nightBackdrop(cairo_t* cr, int w, int h);

}  // namespace assetgen::arcade_art
