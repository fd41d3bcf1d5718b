#include "host/web/frame_copy.h"

#include <cairo.h>

#include <cstring>

#include "engine/render/renderer.h"

namespace web {

void FrameCopy::update(const engine::Renderer& renderer) {
    boxes_.clear();
    const int w = renderer.width(), h = renderer.height();
    const uint64_t changes = renderer.changedFrames();
    const bool resized = w != width_ || h != height_;
    if (!resized && changes == seenChanges_) return;
    cairo_surface_t* frame = renderer.frame();
    cairo_surface_flush(frame);
    const uint8_t* argb = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    if (resized) {
        width_ = w, height_ = h;
        rgba_.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    if (resized || changes != seenChanges_ + 1 || !renderer.frameChanged()) {
        boxes_.push_back({0, 0, w, h});
    } else {
        boxes_ = renderer.changedBoxes();
    }
    seenChanges_ = changes;
    for (const engine::PixelBox& box : boxes_) convert(argb, stride, box);
}

// The frame is opaque, so premultiplied and straight colour are the same bytes
// and only the order changes: cairo's native-endian ARGB is B, G, R, A in
// memory on WebAssembly (little-endian).
void FrameCopy::convert(const uint8_t* argb, int stride, const engine::PixelBox& box) {
    for (int y = box.y0; y < box.y1; ++y) {
        const uint32_t* from =
            reinterpret_cast<const uint32_t*>(argb + static_cast<size_t>(y) * stride);
        uint32_t* to =
            reinterpret_cast<uint32_t*>(rgba_.data() + (static_cast<size_t>(y) * width_) * 4);
        for (int x = box.x0; x < box.x1; ++x) {
            uint32_t p = from[x];
            // 0xAARRGGBB in a register; the canvas wants R, G, B, A in memory,
            // which is 0xAABBGGRR read little-endian.
            to[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

}  // namespace web
