/*
 * Turns each frame's dt into update calls carrying the elapsed fraction; once done or cancelled,
 * steps do nothing until startWithTarget resets the state.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    // Without this, an action cancelled earlier would ignore every step when run again.
    cancelled_ = false;
}

bool ActionInterval::initWithDuration(float d) {
    // Negative and NaN durations both become 0.
    duration_ = d > 0.0f ? d : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_ || cancelled_) return;
    elapsed_ += static_cast<double>(dt);
    // Finishing passes exactly 1, however far the frame overshoots; a zero duration finishes here
    // on its first step.
    if (elapsed_ >= static_cast<double>(duration_) - kTimeTolerance) {
        done_ = true;
        update(1.0f);
        return;
    }
    double t = duration_ > 0.0f ? elapsed_ / static_cast<double>(duration_) : 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    if (done_ || cancelled_) return;
    done_ = true;
    update(1.0f);
}

}  // namespace engine
