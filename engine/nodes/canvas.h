#pragma once
// An off-screen picture of the design size that nodes are drawn into (and erased
// from, with an erasing blend); it is shown like a sprite. The pixels belong to a
// CanvasBackend the renderer supplies; without one the canvas records its calls.

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/canvas_pixels.h"
#include "engine/nodes/draw_list.h"
#include "engine/nodes/node.h"

namespace engine {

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

    void describeDrawing(DrawItem& item) const override;

  protected:
    Canvas() = default;
    bool init(int width, int height);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::unique_ptr<CanvasBackend> backend_;
    std::vector<std::string> recorded_;
    DrawList drawn_;  // what draw() hands the backend, kept for its memory (a stroke draws often)
    bool drawing_ = false;
};

}  // namespace engine
