#pragma once
// The bride's hands and feet for the mehndi, in design points (y up), and the
// ten henna designs of each, drawn onto the same limb so a design picture lines
// up exactly with the plain one. The left hand (foot) is the mirror of the
// right one, patterns included.

#include <cairo.h>

namespace assetgen::mehndi {

// Both hands (true) or both feet (false), plain or with design 1..10 (0 for
// none), into cairo's current design-point space.
void drawLimbs(cairo_t* cr, bool hands, int design);

// The right hand's painted nails; the scene mirrors the picture for the left.
void drawNails(cairo_t* cr);

// Where the right hand's nails are, for the nail picture's bounds.
struct NailBounds {
    double left, bottom, right, top;
};
NailBounds nailBounds();

}  // namespace assetgen::mehndi
