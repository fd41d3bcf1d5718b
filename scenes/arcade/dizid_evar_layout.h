#pragma once
// Dizid Evar's numbers shared by the scene, its wheel pictures and their
// tests: sectors per difficulty, the colour table, the wheel and ball places.

#include "scenes/arcade/arcade_colour.h"

namespace dizid_evar {

// WhichLevel 1..3 -> colours in play N and the sector angle T in degrees.
constexpr int colourCount(int whichLevel) {
    return 2 * whichLevel;
}
constexpr float sectorAngle(int whichLevel) {
    return 360.0f / static_cast<float>(colourCount(whichLevel));
}

// Index 1..6; index 0 is unused (the table is indexed by colour number).
inline constexpr arcade::Rgb kColours[7] = {
    {0, 0, 0},     {255, 252, 0}, {0, 78, 255}, {0, 255, 90},
    {255, 0, 240}, {0, 255, 252}, {255, 0, 42},
};

// Sector k (1..N) of "MainObj_%d.png" is centred at this bearing (degrees
// clockwise from 12 o'clock) at rotation 0: sector 1 at the top, the others
// counter-clockwise, so a clockwise turn by T brings sector k + 1 to the top.
constexpr double sectorBearing(int k, int n) {
    return -360.0 / n * (k - 1);
}

inline constexpr float kWheelX = 384, kWheelY = 276;
// The wheel's radius in points and its square picture's side.
inline constexpr int kWheelRadius = 170;
inline constexpr int kWheelPicture = 2 * kWheelRadius + 20;

inline constexpr float kBallX = 384;
inline constexpr float kBallStartY = 1300;  // above the top edge
inline constexpr float kBallLandY = 366;    // in the wheel's top sector
inline constexpr float kBallScale = 1.3f;
inline constexpr int kBallPicture = 64;
// Preview of the next ball: a plain "PlayareaDots.png" at scale 1.

// Taps below this height turn the wheel; the score band above does not.
inline constexpr float kScoreBandY = 762;
inline constexpr float kHalfX = 384;

}  // namespace dizid_evar
