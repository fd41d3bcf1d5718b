/*
 * Remembers where a touch began, where it is and where it was one move earlier, so the delta
 * covers just the latest move.
 */
#pragma once
// One finger on the screen, in design points (origin bottom left).

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class Touch : public Ref {
  public:
    Touch() = default;
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(const Vec2& p) { location_ = previous_ = start_ = p; }
    // The old location must be saved first: from (10, 10) to (13, 10) the delta is (3, 0).
    void moveTo(const Vec2& p) { previous_ = location_, location_ = p; }

  private:
    Vec2 location_, previous_, start_;
};

}  // namespace engine
