#pragma once
// What changed on screen since the frame before: each drawn item of a frame is
// summed up (who it was drawn from, its transform, opacity, clip and everything its pixels come
// from: picture, tint, blend, text, segments, particles, canvas contents) with
// the box of device pixels it can touch. Comparing two frames' items gives the
// boxes to draw again: where an item appeared, went, changed or moved in the
// drawing order, old place and new. Pixels outside them are covered by the same
// items with the same pixels in the same order, so they stay as they are.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/nodes/draw_list.h"

namespace engine {

class CairoCanvasBackend;

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), y down
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class FrameDamage {
  public:
    enum class Outcome {
        UNCHANGED,  // every pixel is as last drawn
        REGIONS,    // only boxes() need drawing again
        WHOLE,      // draw everything
    };

    // Compares list (to be drawn on a width x height target) with the list last
    // given. The first list, and any after forget(), is WHOLE.
    // rootWorld: where world points land (free particles).
    Outcome compare(const DrawList& list, const Affine& rootWorld, int width, int height);
    // The boxes to draw again after REGIONS: disjoint, inside the target.
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    // Whether an item of the list last compared may touch a box to draw again,
    // and whether the boxes' outline cuts it.
    bool touchesBoxes(size_t item) const;
    bool cutByBoxes(size_t item) const;
    // Where that item paints every pixel opaque, so what lay beneath it
    // there never shows (empty if nowhere known).
    PixelBox opaqueBox(size_t item) const;

    // The next comparison draws everything (the target was drawn by other means).
    void forget();

  private:
    struct Seen {
        uint64_t hash = 0;
        PixelBox box;
        const CairoCanvasBackend* canvas = nullptr;
        uint64_t version = 0;
    };
    void add(const PixelBox& box);

    std::vector<Seen> last_, current_;
    std::vector<std::pair<uint64_t, size_t>> lastByHash_;
    std::vector<bool> lastUsed_;
    // What the last list's items drew from, held so that no new picture or
    // canvas takes the address of one whose pixels are on screen.
    std::vector<std::shared_ptr<const void>> held_, holding_;
    std::vector<bool> itemClipFree_;
    std::vector<PixelBox> itemBoxes_;      // per item of the last list, empty if it paints nothing
    std::vector<PixelBox> itemFullBoxes_;  // per item, its whole picture's box
    std::vector<PixelBox> itemOpaque_;     // per item, where it paints opaque
    bool valid_ = false;
    int width_ = 0, height_ = 0;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine
