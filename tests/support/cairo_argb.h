#pragma once
// What cairo's own PNG reader made of a file, as the premultiplied ARGB32 the
// game's pictures are (cairo gives RGB24 for a file without alpha): the
// reference the picture decoder is compared with and measured against.

#include <cairo.h>

// Takes `decoded` over; says in *opaque whether cairo found the file opaque.
inline cairo_surface_t* asArgb(cairo_surface_t* decoded, bool* opaque = nullptr) {
    const bool rgb = cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_RGB24;
    if (opaque) *opaque = rgb;
    if (!rgb) return decoded;
    cairo_surface_t* argb =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded),
                                   cairo_image_surface_get_height(decoded));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    cairo_surface_flush(argb);
    return argb;
}
