/*
 * Reshapes the progress of another interval action. ActionEase holds the inner action and forwards
 * its life cycle, and each concrete class supplies only the curve, through ease. Those classes are
 * generated by two macros, one for curves that depend on t alone and one for curves with a period.
 * The matching create bodies are generated in the source file, so a new curve needs an entry in
 * both places.
 */
#pragma once
// Wrappers that run an action along an easing curve instead of evenly:
// EaseBackInOut::create(MoveTo::create(0.8f, centre)).

#include "engine/actions/action.h"
#include "engine/actions/easing.h"

namespace engine {

// Counts as an ActionInterval of the same length as the inner one, so an eased action can go
// wherever a plain one can, inside another ease included.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    ~ActionEase() override;

  protected:
    ActionEase() = default;
    bool init(ActionInterval* inner);
    // Maps even progress to curved progress. It is not asked at t = 1 or beyond, where update
    // passes 1 itself.
    virtual float ease(float t) const = 0;
    // Retained by init and released by the destructor; null only if init was refused.
    ActionInterval* inner_ = nullptr;
};

// The expression becomes the body of ease, so it can name the parameter t. createAutoreleased is
// made a friend in each class because friendship is not inherited.
#define MANDAP_EASE_ACTION(Name, expression)                      \
    class Name : public ActionEase {                              \
      public:                                                     \
        static Name* create(ActionInterval* inner);               \
                                                                  \
      protected:                                                  \
        Name() = default;                                         \
        float ease(float t) const override { return expression; } \
        template <typename T, typename... Args>                   \
        friend T* createAutoreleased(Args&&... args);             \
    };

// As above, with a period that init stores before handing the inner action to ActionEase::init.
// The expression can also use period_; a smaller value gives quicker swings.
#define MANDAP_ELASTIC_ACTION(Name, expression)                          \
    class Name : public ActionEase {                                     \
      public:                                                            \
        static Name* create(ActionInterval* inner, float period = 0.3f); \
                                                                         \
      protected:                                                         \
        Name() = default;                                                \
        bool init(ActionInterval* inner, float period) {                 \
            period_ = period;                                            \
            return ActionEase::init(inner);                              \
        }                                                                \
        float ease(float t) const override { return expression; }        \
        template <typename T, typename... Args>                          \
        friend T* createAutoreleased(Args&&... args);                    \
        float period_ = 0.3f;                                            \
    };

MANDAP_EASE_ACTION(EaseBackIn, easing::backIn(t))
MANDAP_EASE_ACTION(EaseBackOut, easing::backOut(t))
MANDAP_EASE_ACTION(EaseBackInOut, easing::backInOut(t))
MANDAP_EASE_ACTION(EaseBounceIn, easing::bounceIn(t))
MANDAP_EASE_ACTION(EaseBounceOut, easing::bounceOut(t))
MANDAP_EASE_ACTION(EaseBounceInOut, easing::bounceInOut(t))
MANDAP_EASE_ACTION(EaseSineIn, easing::sineIn(t))
MANDAP_EASE_ACTION(EaseSineOut, easing::sineOut(t))
MANDAP_EASE_ACTION(EaseSineInOut, easing::sineInOut(t))
MANDAP_EASE_ACTION(EaseExponentialIn, easing::exponentialIn(t))
MANDAP_EASE_ACTION(EaseExponentialOut, easing::exponentialOut(t))
MANDAP_ELASTIC_ACTION(EaseElasticIn, easing::elasticIn(t, period_))
MANDAP_ELASTIC_ACTION(EaseElasticOut, easing::elasticOut(t, period_))
MANDAP_ELASTIC_ACTION(EaseElasticInOut, easing::elasticInOut(t, period_))

#undef MANDAP_EASE_ACTION
#undef MANDAP_ELASTIC_ACTION

}  // namespace engine
