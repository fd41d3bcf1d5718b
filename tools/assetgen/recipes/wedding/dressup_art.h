#pragma once
// Drawing pieces the makeup and both dress-ups share: the light thumbnail
// cards (white, so the chosen one's grey tint reads), round badges, arrow
// buttons, the tall trays the thumbnails sit in and the room backdrops.

#include <cairo.h>

#include <functional>

#include "tools/assetgen/color.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/style.h"

namespace assetgen::dressup {

// A w x h thumbnail: a light card with an accent rim, and `content` drawn with
// y up and the origin at the card's centre.
Draw thumbnail(int w, int h, Color accent, std::function<void(cairo_t*)> content);
// A round badge of diameter `size` for a category, content as above.
Draw badge(int size, Color accent, std::function<void(cairo_t*)> content);
// A round button with an arrow pointing at `bearing` degrees clockwise from up.
Draw arrowButton(int size, double bearing, Color color);
// A tall rounded tray in a w x h picture, its rim `rightMargin` from the
// picture's right edge (8 on the other sides, room for its shadow).
Draw tray(int w, int h, Color color, double rightMargin = 8);

struct Room {
    Color wallTop, wallBottom, accent, floor;
    // Where the figure stands: a soft light behind it (design y up).
    double lightX, lightY, lightR;
    double floorY;  // design y of the floor line; 0: no floor
};
// A full-screen 768 x 1024 room: wall, arches, garlands, lamps, floor.
Draw room(const Room& room);

// Small helpers in the current (y-up) space (circles and ellipses: style.h).
void strokeWith(cairo_t* cr, Color c, double width);
// A faceted gem with a glint.
void gem(cairo_t* cr, double x, double y, double r, Color c);
void pearl(cairo_t* cr, double x, double y, double r);

}  // namespace assetgen::dressup
