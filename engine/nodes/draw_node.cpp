#include "engine/nodes/draw_node.h"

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

}  // namespace engine
