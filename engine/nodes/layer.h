#pragma once
// A full-screen node that holds a scene's content and receives input: it has
// the visible size, its position is its lower-left corner, and it scales and
// rotates about its centre.

#include "engine/nodes/node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();

  protected:
    Layer();
    bool init() override;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
