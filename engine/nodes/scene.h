#pragma once
// The root of what the director shows: a full-screen node like a layer, usually
// holding one game layer. Its name in traces is that layer's class name.

#include <string>

#include "engine/nodes/node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();

    // The class name of the first child (the game's layer), or this scene's own
    // kind when it has no children.
    virtual std::string sceneName() const;

  protected:
    Scene();
    bool init() override;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
