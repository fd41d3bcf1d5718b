#pragma once
// Runs what nodes scheduled: per-frame updates, then timers (the director runs
// the actions right after), each in the order it was scheduled, and only for
// nodes in the running scene. What is scheduled while its phase runs is first
// called in the next frame. A timer fires at most once a frame and keeps its
// remainder, so an interval timer keeps time.

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/node.h"

namespace engine {

class Scheduler {
  public:
    void update(float dt);

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, SchedulerFunc func, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void clear();

  private:
    struct UpdateEntry {
        Node* target;
        bool alive = true;
    };
    struct Timer {
        Node* target;
        std::string key;
        SchedulerFunc func;
        double interval;
        double delay;
        unsigned repeat;
        unsigned fired = 0;
        double elapsed = 0.0;
        bool alive = true;
    };

    void runTimers(float dt);

    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace engine
