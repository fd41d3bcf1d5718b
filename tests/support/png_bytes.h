#pragma once
// PNG bytes held in memory (what a recipe made, say) decoded by cairo's own
// reader, so a test can look at the pixels without writing a file first.

#include <cairo.h>

#include <cstddef>
#include <cstring>
#include <string>

// The caller owns the surface. Never null: bytes that are no whole PNG give a
// surface in an error state (cairo_surface_status says which).
inline cairo_surface_t* decodePngBytes(const std::string& png) {
    struct Reader {
        const std::string& bytes;
        size_t at;
    } reader{png, 0};
    auto read = [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (length > r->bytes.size() - r->at) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return cairo_image_surface_create_from_png_stream(read, &reader);
}
