#pragma once
// The canvas's own pixels: an ARGB32 surface of its size that nodes are drawn
// into at their screen positions. Erasing stamps are gathered and applied in
// one pass before anything else touches the pixels.

#include <cairo.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/nodes/canvas_pixels.h"
#include "engine/nodes/draw_list.h"
#include "engine/render/stamp_batch.h"

namespace engine {

class CairoCanvasBackend : public CanvasBackend {
  public:
    CairoCanvasBackend(int width, int height);
    ~CairoCanvasBackend() override;
    CairoCanvasBackend(const CairoCanvasBackend&) = delete;
    CairoCanvasBackend& operator=(const CairoCanvasBackend&) = delete;

    void begin() override;
    void clear(float r, float g, float b, float a) override;
    void draw(const DrawList& drawn) override;
    void end() override;

    // The pixels with every stamp so far applied; null if cairo could not make
    // a surface of the canvas's size.
    cairo_surface_t* surface();

    // Counts the changes to the pixels; a reader that saw `since` learns where
    // they changed after it: a box of canvas pixels (y down), the whole canvas
    // when the change is not known more closely or is too far back to tell.
    uint64_t version() const { return version_; }
    void changedSince(uint64_t since, int& x0, int& y0, int& x1, int& y1) const;

  private:
    struct Change {
        uint64_t version;
        int x0, y0, x1, y1;
    };
    void changed(int x0, int y0, int x1, int y1);
    bool stamp(const DrawList& drawn);
    void flush();
    // After cairo failed on a node drawn here: the context, and the pixels
    // if cairo put them into an error state, made afresh with what they held.
    void recover(const DrawName& what, cairo_status_t status);

    int width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    StampBatch stamps_;
    // The brush of the last stamp and what it was made from.
    struct LastBrush {
        bool clearing = false;
        int width = 0, height = 0;  // a clearing brush's
        const Picture* picture = nullptr;
        std::weak_ptr<const Picture> owner;
        float sx = 0, sy = 0;
        uint8_t opacity = 0;
        std::shared_ptr<const StampBrush> brush;
    };
    LastBrush last_;
    // The box of the stamps not yet flushed, empty when there are none.
    int stampsX0_ = INT_MAX, stampsY0_ = INT_MAX, stampsX1_ = INT_MIN, stampsY1_ = INT_MIN;
    uint64_t version_ = 0;
    std::set<std::string> reported_;  // the nodes whose failure was logged
    // The latest changes, oldest first; a short window is enough for readers
    // that look every frame.
    static constexpr size_t kChangesKept = 64;
    Change changes_[kChangesKept] = {};
};

// The pixels of a canvas drawn through cairo (a canvas's backend); null
// without such a backend.
cairo_surface_t* canvasSurface(CanvasBackend* backend);

}  // namespace engine
