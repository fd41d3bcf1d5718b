/*
 * Turns a drawing callback into PNG bytes in memory. A registered recipe keeps its size and
 * callback and renders only when it is run. Each run makes its own surface and context, so runs
 * share nothing but what the callback itself refers to.
 */
#include "tools/assetgen/picture.h"

#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Bytes*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes renderPng(int w, int h, const Draw& draw) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    draw(cr.get());
    // A cairo context keeps its first error and ignores later drawing, so this one check after the
    // callback also catches a surface or context that could not be created.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing failed: ") +
                                 cairo_status_to_string(cairo_status(cr.get())));
    cairo_surface_flush(surface.get());
    Bytes png;
    cairo_status_t s = cairo_surface_write_to_png_stream(surface.get(), appendToBytes, &png);
    if (s != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("PNG encoding failed: ") + cairo_status_to_string(s));
    return png;
}

void addPicture(Registry& registry, std::string name, int w, int h, Draw draw) {
    registry.addPicture(std::move(name), w, h,
                        [w, h, draw = std::move(draw)] { return renderPng(w, h, draw); });
}

}  // namespace assetgen
