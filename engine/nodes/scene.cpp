/*
 * Makes a node the size of the director's visible area and derives its name from whichever child
 * comes first at the moment of the call.
 */
#include "engine/nodes/scene.h"

#include "engine/runtime/director.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
}

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(Director::instance().visibleSize());
    return true;
}

std::string Scene::sceneName() const {
    const auto& children = getChildren();
    return children.empty() ? getKind() : children.front()->getKind();
}

}  // namespace engine
