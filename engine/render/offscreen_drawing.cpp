/*
 * Makes an image surface, blackens it and lets paintDrawList paint into it with an identity root
 * transform.
 */
#include "engine/render/offscreen_drawing.h"

#include "engine/nodes/draw_list.h"
#include "engine/render/node_painting.h"

namespace engine {

cairo_surface_t* drawListOffscreen(const DrawList& list, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // SOURCE writes alpha 1 over the transparent start; items need OVER back to blend with that
    // black.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintDrawList(list, {cr, static_cast<double>(height), surface, Affine()});
    cairo_destroy(cr);
    // Completes pending drawing so the pixels can be read directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace engine
