#pragma once
// A node of plain shapes the renderer draws: line segments with round caps.

#include <vector>

#include "engine/nodes/draw_list.h"
#include "engine/nodes/node.h"

namespace engine {

class DrawNode : public Node {
  public:
    using Segment = DrawSegment;

    static DrawNode* create();
    // The width a line gets when no radius is given; segments carry their own.
    static DrawNode* create(float defaultLineWidth);
    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }

    // A segment of half-width radius, in this node's space.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear() { segments_.clear(); }
    const std::vector<Segment>& getSegments() const { return segments_; }
    // Every segment, for `dump tree`.
    std::string getDumpState() const override;
    void describeDrawing(DrawItem& item) const override;

  protected:
    DrawNode() = default;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::vector<Segment> segments_;
    float lineWidth_ = 1.0f;
};

}  // namespace engine
