#pragma once
// Where a picture's content lies: the box and the disc that hold every pixel
// that is not clear (not all zero). Outside them the bilinear filter reads
// only clear pixels and gives clear samples, which OVER and ADD leave unseen,
// so a turned paint samples only where the content can land and the frame
// draws again only there.

#include <cairo.h>

#include <cstdint>

namespace engine {

struct ContentExtent {
    bool any = false;  // false: every pixel is clear
    // Every non-clear pixel (x, y) lies in [x0, x1) x [y0, y1) ...
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // ... and its centre (x + 0.5, y + 0.5) within `radius` of (cx, cy).
    double cx = 0, cy = 0, radius = 0;
};

// Found by reading the pixels (premultiplied ARGB32, stride in pixels).
ContentExtent findContentExtent(const uint32_t* pixels, int width, int height, int stride);

// The whole of a width x height picture, for pixels not read.
ContentExtent wholeExtent(int width, int height);

// The extent of a surface whose pixels never change again (a picture, a
// tinted copy, a rendered label): found once and kept with the surface, which
// frees it when it goes. Content may be anywhere on a surface that is not an
// ARGB32 image.
ContentExtent stillContentExtent(cairo_surface_t* surface);

}  // namespace engine
