#pragma once
// Draws a draw list into a surface of its own, as a whole frame draws it: a
// scene less some of its subtrees (what is on screen without the buttons over
// it), for a picture the game keeps. The frame on screen is left as it is.

#include <cairo.h>

namespace engine {

struct DrawList;

// A width x height premultiplied ARGB32 surface (the caller destroys it),
// opaque black where the list paints nothing. Null when cairo cannot make the
// surface.
cairo_surface_t* drawListOffscreen(const DrawList& list, int width, int height);

}  // namespace engine
