/*
 * Offers the basic timed changes that scene code combines and eases. The To classes are given the
 * final value, and the By classes a change relative to the state found at start; ScaleBy and
 * JumpTo reuse the update of their base class and only replace the values it works with. In each
 * create, d is the duration. Start values are read when the action starts, not when it is created,
 * so an action placed late in a Sequence picks up what the earlier ones did.
 */
#pragma once
// Actions that change a node over a duration: wait, scale, move, jump, rotate,
// tint and fade.

#include "engine/actions/action.h"
#include "engine/core/math.h"

namespace engine {

// Changes nothing on the node; its duration alone holds back what follows it in a Sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float d);

  protected:
    DelayTime() = default;
    bool init(float d) { return initWithDuration(d); }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

// Takes both axes from the scale found at start to the given one.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo() = default;
    bool init(float d, float sx, float sy);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // The start pair is filled at each start. The end pair comes from init here, but ScaleBy
    // computes it anew at each start.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale it finds at start.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float d, float s) { return create(d, s, s); }
    // Hides the create functions of ScaleTo, so the one-factor form is declared again above.
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;

  protected:
    ScaleBy() = default;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // Factors as given, kept apart from endX_ and endY_ so that a restart multiplies the new start
    // scale and not an old result.
    float byX_ = 1, byY_ = 1;
};

// Moves in a straight line to a fixed point, so repeating it from that point shows no movement.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float d, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveTo() = default;
    bool init(float d, const Vec2& to);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Vec2 start_, end_;
};

// Moves by an offset from wherever the node is at start, so repeats add up.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy() = default;
    bool init(float d, const Vec2& delta);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // start_ is read again at each start; delta_ keeps the value given to create.
    Vec2 start_, delta_;
};

// Hops along delta in `jumps` parabolic jumps of the given height.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    JumpBy() = default;
    bool init(float d, const Vec2& delta, float height, int jumps);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // Ground line of the jumps: the lift is added on top of start_ + delta_ * t.
    Vec2 start_, delta_;
    float height_ = 0;
    // At least 1, which init makes sure of.
    int jumps_ = 1;
};

// Jumps to a fixed point by working out delta_ at each start and leaving the motion to JumpBy.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float d, const Vec2& to, float height, int jumps);
    void startWithTarget(Node* target) override;

  protected:
    JumpTo() = default;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // Kept beside delta_ because the offset must be worked out again if the action starts from
    // another place.
    Vec2 to_;
};

// Degrees, clockwise; adds to the rotation found at start.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy() = default;
    bool init(float d, float degrees);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // by_ is used as given, so 720 makes two full turns, unlike RotateTo.
    float start_ = 0, by_ = 0;
};

// Turns to an angle the short way round (never more than 180 degrees).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateTo() = default;
    bool init(float d, float degrees);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    // diff_ is the signed short turn from start_, set at each start. The node ends at start_ +
    // diff_, which may differ from to_ by whole turns.
    float to_ = 0, start_ = 0, diff_ = 0;
};

// Blends from the colour found at start to the given one; opacity is left alone.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float d, const Color3B& c) { return create(d, c.r, c.g, c.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    TintTo() = default;
    bool init(float d, uint8_t r, uint8_t g, uint8_t b);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Color3B from_, to_;
};

// Fades from the opacity found at start to a fixed one, where 0 is fully transparent and 255
// opaque.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo() = default;
    bool init(float d, uint8_t opacity);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    uint8_t from_ = 255, to_ = 255;
};

// A FadeTo with its end fixed at 255. It does not set the node to 0 first, so a node meant to
// appear from nothing must already be transparent.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float d);

  protected:
    FadeIn() = default;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

// A FadeTo with its end fixed at 0. The node stays in its parent afterwards; follow it with
// RemoveSelf to take it out.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float d);

  protected:
    FadeOut() = default;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
