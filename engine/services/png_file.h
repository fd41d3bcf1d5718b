#pragma once
// PNG files for the picture cache: the checks made when a picture is loaded
// (cheap, over the whole file, so a damaged file is reported then) and the
// decoding into premultiplied ARGB32, which may come later.

#include <cairo.h>

#include <cstddef>
#include <string>

namespace engine::png {

// What the checks learn of a file.
struct Layout {
    int width = 0, height = 0;
    // No alpha channel and no transparent colour: every pixel is opaque.
    bool opaque = false;
    // 8-bit RGB or RGBA, not interlaced, with no chunk that could change a
    // pixel: the kinds assetgen writes, decoded by a path of our own. Every
    // other kind goes through libpng.
    bool plain = false;
};

// Checks a whole PNG file without decoding its pixels: the signature, that
// every chunk fits in the file and has a good CRC, the header's fields and the
// side limit `maxSide`, and the order of the chunks (a header first, a palette
// where one is needed, the image data in one run, an end). False, with the
// reason in `error`, when the file is damaged or too large.
bool check(const unsigned char* data, size_t size, int maxSide, Layout& out, std::string& error);

// Decodes a file that passed `check` into a new premultiplied ARGB32 surface,
// the same pixels cairo's own PNG reader gives. Null, with the reason in
// `error`, when the image data is damaged or memory runs out.
cairo_surface_t* decode(const unsigned char* data, size_t size, const Layout& layout,
                        std::string& error);

}  // namespace engine::png
