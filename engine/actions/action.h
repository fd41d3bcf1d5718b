#pragma once
// The base of everything a node can run over time. Time is whole frames: each
// frame a running action ages by the frame's dt (accumulated in double), and an
// action of duration d is done in the first frame in which its age reaches
// d - kTimeTolerance. The tolerance (a tiny fraction of a frame) only absorbs
// float rounding of durations, so 0.2 s is exactly 12 frames of 1/60 s.
//
// An action ages in every action phase of the frame loop from the first one
// after it was run: run from input, an update or a timer, it takes its first
// step in the same frame; run from another action's call-back, in the next.

#include "engine/core/ref.h"

namespace engine {

class Node;

inline constexpr double kTimeTolerance = 1e-4;

class Action : public Ref {
  public:
    // Called when the action starts on target (again, for a repeat); a stopped
    // action may be run again.
    virtual void startWithTarget(Node* target);
    // Ages the action by dt; top-level actions only.
    virtual void step(float dt) = 0;
    // t in [0, 1]: the action's state at that fraction of its duration.
    virtual void update(float /*t*/) {}
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    // Marks this action (and what it contains) as stopped so a composite in the
    // middle of its step goes no further.
    virtual void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
    bool cancelled_ = false;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

// An action spread over its duration.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double getElapsed() const { return elapsed_; }

  protected:
    ActionInterval() = default;
    bool initWithDuration(float d);

  private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

}  // namespace engine
