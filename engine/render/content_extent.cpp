/*
 * Measures which part of a picture holds non-clear pixels, as a box and a disc around the box's
 * centre. Reading every pixel is costly, so stillContentExtent does it once per ARGB32 image and
 * attaches the result to the surface; other image formats get their full size without being read.
 */
#include "engine/render/content_extent.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Cairo tells keys apart by address, so the contents do not matter.
const cairo_user_data_key_t kExtentKey{};

}  // namespace

ContentExtent findContentExtent(const uint32_t* pixels, int width, int height, int stride) {
    ContentExtent e;
    if (!pixels || width <= 0 || height <= 0) return e;
    // Each row's first and last non-clear pixel: the farthest of a row from
    // any centre is one of the two.
    struct Span {
        int y, first, last;
    };
    // Reused between calls on a thread to save allocations, so it must be emptied first.
    thread_local std::vector<Span> spans;
    spans.clear();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        int first = 0;
        while (first < width && row[first] == 0) ++first;
        if (first == width) continue;
        // Needs no lower bound: the row has a non-clear pixel at first, where the search stops at
        // the latest.
        int last = width - 1;
        while (row[last] == 0) --last;
        spans.push_back({y, first, last});
    }
    if (spans.empty()) return e;
    e.any = true;
    e.x0 = width, e.x1 = 0;
    for (const Span& s : spans) e.x0 = std::min(e.x0, s.first), e.x1 = std::max(e.x1, s.last + 1);
    e.y0 = spans.front().y;
    e.y1 = spans.back().y + 1;
    e.cx = (e.x0 + e.x1) / 2.0;
    e.cy = (e.y0 + e.y1) / 2.0;
    double farthest = 0;
    for (const Span& s : spans) {
        // Distances run between pixel centres: a single row filled from x 0 to 3 has cx 2 and a
        // radius of about 1.5.
        const double dy = s.y + 0.5 - e.cy;
        for (int x : {s.first, s.last}) {
            const double dx = x + 0.5 - e.cx;
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    // A hair more, against the square root's rounding.
    e.radius = std::sqrt(farthest) * (1 + 1e-9) + 1e-9;
    return e;
}

ContentExtent wholeExtent(int width, int height) {
    ContentExtent e;
    if (width <= 0 || height <= 0) return e;
    e.any = true;
    e.x1 = width, e.y1 = height;
    e.cx = width / 2.0, e.cy = height / 2.0;
    // The corner pixels' centres, with the same hair as above.
    e.radius = std::hypot(width / 2.0 - 0.5, height / 2.0 - 0.5) * (1 + 1e-9) + 1e-9;
    return e;
}

ContentExtent stillContentExtent(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        // Not pixels this can read: content may be anywhere.
        constexpr int kFar = 1 << 28;
        // The radius of 2 * kFar reaches past the box's corners, which lie about 1.41 * kFar away.
        return {true, -kFar, -kFar, kFar, kFar, 0, 0, 2.0 * kFar};
    }
    const int w = cairo_image_surface_get_width(surface),
              h = cairo_image_surface_get_height(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return wholeExtent(w, h);
    if (auto* kept = static_cast<ContentExtent*>(cairo_surface_get_user_data(surface, &kExtentKey)))
        return *kept;
    // Cairo may still hold drawing back; it must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    auto* found = new ContentExtent(
        findContentExtent(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                          w, h, cairo_image_surface_get_stride(surface) / 4));
    // Copied first, because found is deleted below if cairo cannot attach it.
    const ContentExtent out = *found;
    if (cairo_surface_set_user_data(surface, &kExtentKey, found, [](void* p) {
            delete static_cast<ContentExtent*>(p);
        }) != CAIRO_STATUS_SUCCESS)
        delete found;
    return out;
}

}  // namespace engine
