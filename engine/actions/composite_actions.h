/*
 * Lets scene code build a tree of actions that runs as a single action. Sequence, Spawn and Repeat
 * are ActionIntervals whose duration comes from their children, so they can be nested in one
 * another or eased. RepeatForever derives from Action directly and has no duration, so it belongs
 * at the top of a tree. The create functions pass their arguments through createAutoreleased, a
 * friend so that it can reach the protected constructor and init.
 */
#pragma once
// Actions made of actions: one after another, all at once, a number of times,
// or without end.

#include <vector>

#include "engine/actions/action.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c): no terminator; null entries are skipped.
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        // The casts bring arguments of different action types to one pointer type, so they can
        // form a single list.
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    ~Sequence() override;

  protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::vector<FiniteTimeAction*> actions_;
    // Running end time of each child, parallel to actions_ and never decreasing.
    std::vector<double> ends_;
    // Index of the child in progress: -1 before the first update, the child count once all are
    // done.
    int current_ = -1;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
  public:
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    ~Spawn() override;

  protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::vector<FiniteTimeAction*> actions_;
    // One flag per child, set when it has had its final update.
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    ~Repeat() override;

  protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    // Passes finished since the last start; never above times_.
    unsigned completed_ = 0;
};

// Never done; each cycle starts where the last one ended, so a loop keeps time.
class RepeatForever : public Action {
  public:
    // Needs an ActionInterval because step divides by the body's duration.
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    void cancel() override;
    ~RepeatForever() override;

  protected:
    RepeatForever() = default;
    bool init(ActionInterval* action);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    ActionInterval* inner_ = nullptr;
    // Time spent in the current cycle, with the excess of the last one carried over.
    double cycleElapsed_ = 0.0;
};

}  // namespace engine
