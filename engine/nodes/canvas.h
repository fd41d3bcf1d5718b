#pragma once
// An off-screen picture of the design size that nodes are drawn into (and erased
// from, with an erasing blend); it is shown like a sprite. The pixels belong to a
// CanvasBackend the renderer supplies; without one the canvas records its calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/node.h"

namespace engine {

class Canvas;

// What the renderer implements. Every call draws at once (a node drawn into the
// canvas may be gone by the end of the frame).
class CanvasBackend {
  public:
    virtual ~CanvasBackend() = default;
    virtual void begin() = 0;
    // Colour components 0..1; (0, 0, 0, 0) makes every pixel transparent.
    virtual void clear(float r, float g, float b, float a) = 0;
    // Draws node and its subtree with the given node-to-world transform (the
    // node's screen position); canvas pixel (x, y) from its lower-left corner
    // is world point (x, y), as a design-size canvas covers the screen.
    virtual void draw(const Node& node, const Affine& nodeToWorld) = 0;
    virtual void end() = 0;
};

// Installed by the renderer; called once per canvas made.
using CanvasBackendFactory = std::function<std::unique_ptr<CanvasBackend>(Canvas&)>;
void setCanvasBackendFactory(CanvasBackendFactory factory);

class Canvas : public Node {
  public:
    // A canvas of w x h points (the design size, for the game).
    static Canvas* create(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws node as it stands on screen (its world transform); outside a
    // begin()/end() pair the call is refused with a log line.
    void draw(Node* node);
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    CanvasBackend* getBackend() const { return backend_.get(); }
    // With no backend installed: "begin", "clear 0 0 0 0", "draw Sprite fire.png",
    // "end", ...
    const std::vector<std::string>& getRecordedCalls() const { return recorded_; }

  protected:
    Canvas() = default;
    bool init(int width, int height);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::unique_ptr<CanvasBackend> backend_;
    std::vector<std::string> recorded_;
    bool drawing_ = false;
};

}  // namespace engine
