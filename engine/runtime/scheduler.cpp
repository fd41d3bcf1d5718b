/*
 * Steps per-frame updates and keyed timers for running nodes. Each phase walks a copy of its list,
 * so callbacks can change the real list without disturbing the loop. The copies share their
 * entries with the list, and the alive flag carries a removal into a walk already under way.
 * Targets are plain pointers, so each phase retains them before its first callback and releases
 * them after its last.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace engine {
namespace {

// Keeps the survivors in their order, which is the calling order.
template <typename T>
void eraseDead(std::vector<std::shared_ptr<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return !e->alive; }), v.end());
}

}  // namespace

void Scheduler::update(float dt) {
    // Updates: a snapshot with the targets held, so a callback may remove or
    // destroy any node (its own included).
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (auto& e : updates) e->target->retain();
    for (auto& e : updates) {
        if (e->alive && e->target->isRunning()) e->target->update(dt);
    }
    for (auto& e : updates) e->target->release();
    eraseDead(updates_);

    // Timers are copied only now, so one scheduled by an update above already counts this frame's
    // dt.
    runTimers(dt);
}

void Scheduler::runTimers(float dt) {
    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (auto& t : timers) t->target->retain();
    for (auto& t : timers) {
        if (!t->alive || !t->target->isRunning()) continue;
        t->elapsed += static_cast<double>(dt);
        // A delay replaces the interval for the first firing only.
        double due = (t->fired == 0 && t->delay > 0.0) ? t->delay : t->interval;
        if (t->elapsed < due - kTimeTolerance) continue;
        // With interval 0, a remainder left by the delay would inflate the second call's time, so
        // later calls get plain dt.
        float passed = static_cast<float>(t->interval > 0.0 || t->fired == 0 ? t->elapsed : dt);
        // With interval 0.5 and frames of 0.3, the second frame fires at 0.6 and keeps 0.1. The
        // tolerance can fire a timer slightly early, hence the clamp at zero.
        t->elapsed = due > 0.0 ? std::max(0.0, t->elapsed - due) : 0.0;
        ++t->fired;
        // Repeats come on top of the first firing: repeat 2 gives three calls, repeat 0 one.
        bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
        if (last) t->alive = false;
        // Copy: the callback may reschedule its own key, replacing this timer.
        SchedulerFunc func = t->func;
        func(passed);
    }
    for (auto& t : timers) t->target->release();
    eraseDead(timers_);
}

// A second request for the same target changes nothing, and the node keeps its place in the order.
void Scheduler::scheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e->alive && e->target == target) return;
    updates_.push_back(std::make_shared<UpdateEntry>(UpdateEntry{target}));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e->target == target) e->alive = false;
    eraseDead(updates_);
}

void Scheduler::schedule(Node* target, SchedulerFunc func, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    if (!target || !func) return;
    // Reusing a key starts over: count and elapsed time return to zero and the timer moves to the
    // end.
    unschedule(target, key);
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->func = std::move(func);
    // A negative interval becomes zero, which fires every frame.
    t->interval = std::max(0.0, static_cast<double>(interval));
    t->delay = std::max(0.0, static_cast<double>(delay));
    t->repeat = repeat;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (t->target == target && t->key == key) t->alive = false;
    eraseDead(timers_);
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->alive = false;
    eraseDead(timers_);
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return t->alive && t->target == target && t->key == key;
    });
}

void Scheduler::clear() {
    // Flags go down before the lists are emptied, so a walk that called this skips its remaining
    // entries.
    for (auto& t : timers_) t->alive = false;
    for (auto& e : updates_) e->alive = false;
    timers_.clear();
    updates_.clear();
}

}  // namespace engine
