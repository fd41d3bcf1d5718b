#pragma once
// The activity chooser's strip: one page per wedding activity, shared by the
// chooser, the dispatcher that picks its page, the chooser's pictures and tests.

namespace level_screen {

inline constexpr int kActivities = 7;
// A page is the width of the design space: 768 in portrait, 1024 held sideways.
inline constexpr float kPageStep = 768.0f;
inline constexpr float kWidePageStep = 1024.0f;

// The content offset that shows activity n (1..kActivities): 0 for the first
// page, -step for the second, and so on.
constexpr float pageOffset(int activity, float step = kPageStep) {
    return -step * static_cast<float>(activity - 1);
}

// An offset held on the strip: past activity 7's page shows an empty page,
// and past the first one shows nothing on the left.
constexpr float clampOffset(float x, float step = kPageStep) {
    const float last = pageOffset(kActivities, step);
    return x < last ? last : (x > 0.0f ? 0.0f : x);
}

// A let-go drag, or a tap on an arrow, glides the strip onto a card this fast.
inline constexpr float kGlideSeconds = 0.2f;
// The previous- and next-card arrows stand this far either side of the
// middle of the screen, just clear of the card.
inline constexpr float kArrowDX = 322.0f;

// Picture sizes: the activity cards fill the middle of their page, the lock
// sits on a card's centre, the home button is drawn 1.25 times taller than
// wide because the chooser squeezes it to 0.8.
inline constexpr int kCardW = 540, kCardH = 700;
inline constexpr int kLockW = 250, kLockH = 250;
inline constexpr int kHomeW = 120, kHomeH = 150;
inline constexpr int kArrowW = 92, kArrowH = 132;

}  // namespace level_screen
