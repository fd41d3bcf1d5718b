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
    // Targets and actions are held for the pass: a call-back may remove its own
    // node, stop a sibling's actions or replace the scene.
    std::vector<Node*> targets = targets_;
    for (Node* n : targets) n->retain();
    std::vector<Action*> actions;
    for (Node* n : targets) {
        if (!n->isRunning() || n->actions_.empty()) continue;
        actions = n->actions_;
        for (Action* a : actions) a->retain();
        for (Action* a : actions) {
            if (a->isCancelled() || a->getTarget() != n) continue;
            a->step(dt);
            if (!a->isCancelled() && a->isDone()) n->stopAction(a);
        }
        for (Action* a : actions) a->release();
    }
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
