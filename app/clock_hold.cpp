// The player's own pause across background and foreground.
#include "app/clock_hold.h"

#include "app/process_state.h"
#include "engine/runtime/director.h"

namespace {
const void* holder = nullptr;
// A test that ends on a paused game leaves no hold behind for the next.
[[maybe_unused]] const bool registered = (registerProcessReset([] { holder = nullptr; }), true);
}  // namespace

void holdClock(const void* owner) {
    holder = owner;
    engine::Director::instance().pause();
}

void releaseClock(const void* owner) {
    if (holder != owner) return;
    holder = nullptr;
    engine::Director::instance().resume();
}

bool isClockHeld() {
    return holder != nullptr;
}

void resumeClockUnlessHeld() {
    if (!holder) engine::Director::instance().resume();
}
