#include "engine/runtime/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"

namespace engine {

void ActionManager::add(Node* target) {
    targets_.push_back(target);
}

void ActionManager::remove(Node* target) {
    auto it = std::find(targets_.begin(), targets_.end(), target);
    if (it != targets_.end()) targets_.erase(it);
    target->inActionRegistry_ = false;
}

void ActionManager::update(float dt) {
    // What runs this frame is fixed before the first step: an action run from a
    // call-back, or a node that a call-back brings into the scene, waits for the
    // next frame wherever its node comes in the order. Everything is held for
    // the pass: a call-back may remove its own node, stop a sibling's actions or
    // replace the scene.
    struct Due {
        Node* node;
        std::vector<Action*> actions;
    };
    std::vector<Node*> targets = targets_;
    for (Node* n : targets) n->retain();
    std::vector<Due> due;
    for (Node* n : targets) {
        if (!n->isRunning() || n->actions_.empty()) continue;
        due.push_back({n, n->actions_});
        for (Action* a : n->actions_) a->retain();
    }
    for (Due& d : due) {
        for (Action* a : d.actions) {
            if (!d.node->isRunning()) break;
            if (a->isCancelled() || a->getTarget() != d.node) continue;
            a->step(dt);
            if (!a->isCancelled() && a->isDone()) d.node->stopAction(a);
        }
    }
    for (Due& d : due)
        for (Action* a : d.actions) a->release();
    for (Node* n : targets) {
        if (n->actions_.empty() && n->inActionRegistry_) remove(n);
        n->release();
    }
}

void ActionManager::clear() {
    for (Node* n : targets_) n->inActionRegistry_ = false;
    targets_.clear();
}

}  // namespace engine
