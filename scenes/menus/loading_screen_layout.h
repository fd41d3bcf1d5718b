#pragma once
// Where the loading screen puts its letters and its timer, in design points
// (origin bottom left), shared by the scene, its pictures and its tests.

namespace loading_screen {

inline constexpr int kLetterCount = 9;
// The letters of CELEBRATE sit along one line, a fixed step apart.
inline constexpr float kFirstLetterX = 100.0f;
inline constexpr float kLetterStep = 65.0f;
inline constexpr float kLetterY = 666.0f;
inline constexpr float kLetterScale = 0.7f;

constexpr float letterX(int k) {
    return kFirstLetterX + kLetterStep * static_cast<float>(k);
}
// The middle of the word: the backdrop's ribbon follows it, not the screen.
inline constexpr float kWordCentreX = (letterX(0) + letterX(kLetterCount - 1)) / 2.0f;

inline constexpr float kTimerX = 386.0f;
inline constexpr float kTimerY = 475.0f;

}  // namespace loading_screen
