#pragma once
// The root of what the director shows: a full-screen node like a layer, usually
// holding one game layer. Its name in traces is that layer's class name.

#include <string>

#include "engine/nodes/frame_plan.h"
#include "engine/nodes/node.h"

namespace engine {

class Scene : public Node, public FrameSource {
  public:
    static Scene* create();

    // The class name of the first child (the game's layer), or this scene's own
    // kind when it has no children.
    virtual std::string sceneName() const;

    // Drawn as a frame: this scene, its pictures decoded a few a frame ahead
    // of showing (a tool's picture in use, a popup's).
    void prepareFrame() override;
    void describeFrame(double width, double height, FramePlan& out) const override;
    // The scenes drawn in place of one whose draw role is SCENES (a scene
    // change held by another: both its scenes, without its effect).
    virtual void nestedScenes(const Scene*& out, const Scene*& in) const { out = in = nullptr; }

  protected:
    Scene();
    bool init() override;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
