#pragma once
// Ages the actions of running nodes once a frame, nodes in the order they first
// ran an action. Nodes keep their own actions; this only keeps the order.

#include <vector>

namespace engine {

class Node;

class ActionManager {
  public:
    void update(float dt);
    void add(Node* target);
    void remove(Node* target);
    void clear();

  private:
    std::vector<Node*> targets_;
};

}  // namespace engine
