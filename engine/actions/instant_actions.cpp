/*
 * Carries out changes that need no time: each update ignores t and acts on the target or calls the
 * stored function.
 */
#include "engine/actions/instant_actions.h"

#include "engine/nodes/node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::update(float) {
    // Keep this call last, since removing the node also stops this action.
    if (target_) target_->removeFromParent();
}

CallFunc* CallFunc::create(std::function<void()> func) {
    return createAutoreleased<CallFunc>(std::move(func));
}

bool CallFunc::init(std::function<void()> func) {
    func_ = std::move(func);
    return true;
}

void CallFunc::update(float) {
    // An empty function is skipped, so CallFunc can be made without one.
    if (func_) func_();
}

}  // namespace engine
