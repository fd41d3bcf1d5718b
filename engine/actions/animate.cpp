#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/sprite.h"

namespace engine {

Animate* Animate::create(const std::vector<std::string>& pictures, float delayPerFrame) {
    return createAutoreleased<Animate>(pictures, delayPerFrame);
}

bool Animate::init(const std::vector<std::string>& pictures, float delayPerFrame) {
    frames_ = pictures;
    return initWithDuration(delayPerFrame * static_cast<float>(pictures.size()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    // Frame i shows from i * delay; the tolerance keeps a frame boundary that
    // falls on a whole frame from slipping by one.
    int index = static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-3f));
    index = std::clamp(index, 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[static_cast<size_t>(index)]);
}

}  // namespace engine
