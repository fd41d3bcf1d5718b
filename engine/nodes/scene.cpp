/*
 * Sizes a scene to the visible screen and makes it a frame source: prepareFrame decodes some
 * pending pictures, and describeFrame collects the tree into the plan's first draw list.
 */
#include "engine/nodes/scene.h"

#include "engine/nodes/draw_list_collect.h"
#include "engine/nodes/picture_ahead.h"
#include "engine/runtime/director.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Position (0, 0) then places the scene's corner, not its middle, at the origin.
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

void Scene::prepareFrame() {
    decodePicturesAhead(*this, false);
}

void Scene::describeFrame(double /*width*/, double /*height*/, FramePlan& out) const {
    out.first.shown = true;
    collectDrawList(*this, getNodeToParentTransform(), out.first.root, 1.0f, out.first.list);
}

}  // namespace engine
