#pragma once
// A surface painted with a diagonal gradient from one colour to another, so
// that every pixel differs from its neighbours: a backdrop that shows any pixel
// drawn or erased wrongly.

#include <cairo.h>

struct Rgba {
    double r, g, b, a;
};

// A new w x h ARGB32 surface, `from` at the top-left corner and `to` at the
// bottom-right; the caller destroys it.
inline cairo_surface_t* gradientSurface(int w, int h, Rgba from, Rgba to) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(g, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(g, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}
