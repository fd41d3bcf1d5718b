#pragma once
// The renderer's frame as the canvas takes it: straight (not premultiplied)
// RGBA bytes, refreshed only in the boxes that changed since the page last
// took it, with those boxes listed for the page's copy.

#include <cstdint>
#include <vector>

#include "engine/render/frame_damage.h"

namespace engine {
class Renderer;
}

namespace web {

class FrameCopy {
  public:
    // After the renderer's latest drawFrame: converts what changed since the
    // last update, the whole frame when more than one frame was drawn in
    // between (a shot draws too) or the size changed.
    void update(const engine::Renderer& renderer);
    const uint8_t* pixels() const { return rgba_.data(); }
    // The changed boxes of the last update, each x0, y0, x1, y1.
    const std::vector<engine::PixelBox>& boxes() const { return boxes_; }

  private:
    void convert(const uint8_t* argb, int stride, const engine::PixelBox& box);

    std::vector<uint8_t> rgba_;
    std::vector<engine::PixelBox> boxes_;
    int width_ = 0, height_ = 0;
    uint64_t seenChanges_ = 0;
};

}  // namespace web
