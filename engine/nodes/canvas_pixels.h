#pragma once
// The pixels a canvas is drawn into: the interface the renderer implements for
// each canvas, and how it installs itself.

#include <functional>
#include <memory>

namespace engine {

struct DrawList;

// Off-screen pixels that nodes are drawn into, supplied by the renderer to
// each canvas. Every call draws at once (a node drawn into the canvas may be
// gone by the end of the frame).
class CanvasBackend {
  public:
    virtual ~CanvasBackend() = default;
    virtual void begin() = 0;
    // Colour components 0..1; (0, 0, 0, 0) makes every pixel transparent.
    virtual void clear(float r, float g, float b, float a) = 0;
    // Draws a node's subtree, collected at the node's screen position: canvas
    // pixel (x, y) from its lower-left corner is world point (x, y), as a
    // design-size canvas covers the screen.
    virtual void draw(const DrawList& drawn) = 0;
    virtual void end() = 0;
};

// Installed by the renderer; called once per canvas made, with its size in
// pixels.
using CanvasBackendFactory = std::function<std::unique_ptr<CanvasBackend>(int width, int height)>;
void setCanvasBackendFactory(CanvasBackendFactory factory);

}  // namespace engine
