#pragma once
// The canvas's own pixels: an ARGB32 surface of its size that nodes are drawn
// into at their screen positions. Erasing stamps are gathered and applied in
// one pass before anything else touches the pixels.

#include <cairo.h>

#include <memory>

#include "engine/nodes/canvas.h"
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
    void draw(const Node& node, const Affine& nodeToWorld) override;
    void end() override;

    // The pixels with every stamp so far applied; null if cairo could not make
    // a surface of the canvas's size.
    cairo_surface_t* surface();

  private:
    bool stamp(const Node& node, const Affine& nodeToWorld);
    void flush();

    int width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    StampBatch stamps_;
};

// The pixels of a canvas drawn through cairo; null without such a backend.
cairo_surface_t* canvasSurface(const Canvas& canvas);

}  // namespace engine
