/*
 * Builds a node whose content size is taken from the director's visible size once, when init runs.
 */
#include "engine/nodes/layer.h"

#include "engine/runtime/director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::instance().visibleSize());
    return true;
}

}  // namespace engine
