/*
 * Turns one clock into the progress each child action should have. Sequence, Spawn and Repeat get
 * t, scale it by their own duration into local time, and call startWithTarget, update and stop on
 * their children; RepeatForever has no total length, so it takes dt in step and counts elapsed
 * time itself. A child's update can end the whole action, for instance by removing the node, so
 * cancelled_ and target_ are checked again before anything more is done. References to children
 * are taken in init and dropped in the destructor.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Null entries are dropped here, so later loops can call through the stored pointers unchecked. An
// action listed twice is retained twice, which matches the two releases in releaseAll.
void retainAll(std::vector<FiniteTimeAction*>& out, const std::vector<FiniteTimeAction*>& in) {
    for (FiniteTimeAction* a : in) {
        if (!a) continue;
        a->retain();
        out.push_back(a);
    }
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

}  // namespace

// ---- Sequence ------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// ends_[i] is the time, from the start of the sequence, at which child i finishes: durations 0.5,
// 0 and 1 give ends 0.5, 0.5 and 1.5. An empty list gives a duration of 0.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    retainAll(actions_, actions);
    double total = 0.0;
    for (FiniteTimeAction* a : actions_) {
        total += static_cast<double>(a->getDuration());
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

// No child is started here. update starts each one when its turn comes, so a child that reads the
// node's state at its start sees what the one before it left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    if (!target_) return;
    // The sequence's own clock, so each child starts exactly when the one before
    // it ends, instants included.
    double local = static_cast<double>(t) * static_cast<double>(getDuration());
    int n = static_cast<int>(actions_.size());
    // Resumes at the child reached last time and may pass several in one call. With durations 0.5,
    // 0 and 1 and t = 0.4, local is 0.6: child 0 is finished, child 1 is started and finished, and
    // child 2 starts with (0.6 - 0.5) / 1 = 0.1.
    for (int i = std::max(current_, 0); i < n; ++i) {
        FiniteTimeAction* a = actions_[static_cast<size_t>(i)];
        if (i != current_ || !currentStarted_) {
            current_ = i;
            currentStarted_ = true;
            a->startWithTarget(target_);
        }
        double start = i == 0 ? 0.0 : ends_[static_cast<size_t>(i - 1)];
        // At t = 1 the remaining children are all finished, whatever rounding says about their end
        // times.
        bool last = t >= 1.0f;
        if (last || local >= ends_[static_cast<size_t>(i)] - kTimeTolerance) {
            a->update(1.0f);
            // The child may have ended the sequence from inside update; then neither its stop nor
            // the start of the next child may follow.
            if (cancelled_ || !target_) return;
            a->stop();
            current_ = i + 1;
            currentStarted_ = false;
            continue;
        }
        double d = static_cast<double>(a->getDuration());
        a->update(static_cast<float>(std::clamp((local - start) / d, 0.0, 1.0)));
        return;
    }
}

void Sequence::stop() {
    // After the last child, current_ is one past the end and currentStarted_ is false, so a
    // finished child is not stopped again.
    if (currentStarted_ && current_ >= 0 && current_ < static_cast<int>(actions_.size()))
        actions_[static_cast<size_t>(current_)]->stop();
    ActionInterval::stop();
}

void Sequence::cancel() {
    ActionInterval::cancel();
    for (FiniteTimeAction* a : actions_) a->cancel();
}

// ---- Spawn ---------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

// Lasts as long as the longest child. With durations 1 and 2, t = 0.5 finishes the first child and
// puts the second at one half.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    retainAll(actions_, actions);
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Flags are reset on each start, so the same spawn can run again inside a Repeat.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
    if (!target_) return;
    double local = static_cast<double>(t) * static_cast<double>(getDuration());
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        double d = static_cast<double>(a->getDuration());
        if (t >= 1.0f || local >= d - kTimeTolerance) {
            // Set before the update, so that if the child's update leads to Spawn::stop, this
            // child is not stopped there as well.
            finished_[i] = true;
            a->update(1.0f);
            if (cancelled_ || !target_) return;
            a->stop();
        } else {
            a->update(static_cast<float>(local / d));
            if (cancelled_ || !target_) return;
        }
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so the size check leaves children that never
    // started alone.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (FiniteTimeAction* a : actions_) a->cancel();
}

// ---- Repeat --------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

// The duration covers all passes: 3 passes of 0.5 last 1.5. A null action makes init fail with
// inner_ still null, hence the check in the destructor.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (!target_ || completed_ >= times_) return;
    double d = static_cast<double>(inner_->getDuration());
    double local = static_cast<double>(t) * static_cast<double>(getDuration());
    // Number of passes that should be complete by now. With 3 passes of 0.5 and t = 0.7, local is
    // 1.05 and due is 2; a zero-length action has all its passes due at once.
    unsigned due = times_;
    if (t < 1.0f && d > 0.0)
        due = std::min(times_, static_cast<unsigned>(std::floor((local + kTimeTolerance) / d)));
    while (completed_ < due) {
        inner_->update(1.0f);
        if (cancelled_ || !target_) return;
        inner_->stop();
        ++completed_;
        // Starting again makes the inner action read the node afresh, so a repeated MoveBy goes on
        // from where the last pass ended.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_ && d > 0.0) {
        // Progress within the current pass: local 1.05 after 2 passes of 0.5 gives 0.1.
        double frac = (local - static_cast<double>(completed_) * d) / d;
        inner_->update(static_cast<float>(std::clamp(frac, 0.0, 1.0)));
    }
}

void Repeat::stop() {
    // Once all passes are complete the inner action has already been stopped, and with times_ at 0
    // it was never started.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}

// ---- RepeatForever -------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    cycleElapsed_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_ || cancelled_) return;
    double d = static_cast<double>(inner_->getDuration());
    cycleElapsed_ += static_cast<double>(dt);
    // Finish every cycle that ended within this frame and carry the rest into
    // the next one; a zero-length body runs once per frame.
    int guard = 0;
    // With a body of 0.5 and 1.2 elapsed, two cycles finish here and the remaining 0.2 puts the
    // third at 0.4.
    while (cycleElapsed_ >= d - kTimeTolerance) {
        inner_->update(1.0f);
        if (cancelled_ || !target_) return;
        inner_->stop();
        cycleElapsed_ = d > 0.0 ? cycleElapsed_ - d : 0.0;
        inner_->startWithTarget(target_);
        // A zero-length body leaves here, so the division below never sees d = 0. The guard limits
        // how many cycles one frame can run; time still left stays in cycleElapsed_.
        if (d <= 0.0 || ++guard > 1000) return;
    }
    // The tolerance can end a cycle slightly early and leave a tiny negative remainder, which the
    // clamp turns into 0.
    inner_->update(static_cast<float>(std::clamp(cycleElapsed_ / d, 0.0, 1.0)));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::cancel() {
    Action::cancel();
    inner_->cancel();
}

}  // namespace engine
