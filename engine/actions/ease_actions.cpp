/*
 * Passes start, stop and cancel straight to an inner action and bends only the progress it gets in
 * update. The macros write out the create function of each curve class.
 */
#include "engine/actions/ease_actions.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    inner_->retain();
    // Easing changes the pace within the duration, not its length.
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The inner action ends on exactly 1 whatever the curve returns, so it lands on its final
    // value. Before that, ease(t) may leave the range 0 to 1, as backOut does.
    if (target_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}

#define MANDAP_EASE_CREATE(Name)                \
    Name* Name::create(ActionInterval* inner) { \
        return createAutoreleased<Name>(inner); \
    }
#define MANDAP_ELASTIC_CREATE(Name)                           \
    Name* Name::create(ActionInterval* inner, float period) { \
        return createAutoreleased<Name>(inner, period);       \
    }

MANDAP_EASE_CREATE(EaseBackIn)
MANDAP_EASE_CREATE(EaseBackOut)
MANDAP_EASE_CREATE(EaseBackInOut)
MANDAP_EASE_CREATE(EaseBounceIn)
MANDAP_EASE_CREATE(EaseBounceOut)
MANDAP_EASE_CREATE(EaseBounceInOut)
MANDAP_EASE_CREATE(EaseSineIn)
MANDAP_EASE_CREATE(EaseSineOut)
MANDAP_EASE_CREATE(EaseSineInOut)
MANDAP_EASE_CREATE(EaseExponentialIn)
MANDAP_EASE_CREATE(EaseExponentialOut)
MANDAP_ELASTIC_CREATE(EaseElasticIn)
MANDAP_ELASTIC_CREATE(EaseElasticOut)
MANDAP_ELASTIC_CREATE(EaseElasticInOut)

}  // namespace engine
