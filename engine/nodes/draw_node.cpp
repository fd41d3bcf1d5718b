/*
 * Keeps line segments and gives them to the renderer as a view or to the tree dump as text.
 * drawSegment() only appends, so a segment is shown again in every frame until clear().
 */
#include "engine/nodes/draw_node.h"

#include "engine/core/number_text.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

DrawNode* DrawNode::create(float defaultLineWidth) {
    DrawNode* d = create();
    d->setLineWidth(defaultLineWidth);
    return d;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    segments_.push_back({from, to, radius, color});
}

// "segments=[x1,y1,x2,y2,R,G,B;...]": the ends in node space, the colour as
// 0..255 channels like a node's tint.
void DrawNode::describeDrawing(DrawItem& item) const {
    item.kind = DrawKind::SEGMENTS;
    // Points into the vector's own storage: adding a segment may move it, so the item must be read
    // before segments_ changes.
    item.segments = {segments_.data(), segments_.size()};
}

std::string DrawNode::getDumpState() const {
    // Adding a half before the cut rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128. Nothing is
    // clamped, so 2.0 reads as 510.
    auto channel = [](float v) { return std::to_string(static_cast<int>(v * 255.0f + 0.5f)); };
    std::string out = "segments=[";
    for (size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        if (i) out += ";";
        out += numberText(s.from.x) + "," + numberText(s.from.y) + "," + numberText(s.to.x) + "," +
               numberText(s.to.y) + "," + channel(s.color.r) + "," + channel(s.color.g) + "," +
               channel(s.color.b);
    }
    return out + "]";
}

}  // namespace engine
