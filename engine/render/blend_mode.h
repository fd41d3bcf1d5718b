#pragma once
// The cairo operator nearest to a pair of blend factors, and whether drawing
// with it must be confined to the drawn rectangle (operators that would
// otherwise touch every pixel of the clip).

#include <cairo.h>

#include "engine/nodes/blend_func.h"

namespace engine {

struct BlendMode {
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    // CLEAR, SOURCE, DEST_IN and the like change pixels outside the source too.
    bool unbounded = false;
    // {ZERO, ONE}: leaves the destination as it is.
    bool noop = false;
};

BlendMode blendMode(const BlendFunc& f);

}  // namespace engine
