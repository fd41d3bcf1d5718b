#pragma once
// Zazodo Davudi's numbers shared by the scene, its ring pictures and their
// tests: sectors per difficulty, the colour table, the ring and landing point.

#include "scenes/arcade/arcade_colour.h"

namespace zazodo_davudi {

// WhichLevel 1..3 -> ring sectors N; each spans 360 / N degrees.
inline constexpr int kSectorCounts[4] = {0, 3, 4, 6};
constexpr int sectorCount(int whichLevel) {
    return kSectorCounts[whichLevel];
}

inline constexpr arcade::Rgb kColours[7] = {
    {0, 0, 0},      {53, 226, 242}, {255, 0, 128},  {140, 19, 251},
    {246, 223, 14}, {14, 246, 53},  {238, 124, 23},
};

inline constexpr float kRingX = 384, kRingY = 512;
// The dot lands this far below the ring's centre, on the ring's band.
inline constexpr float kLandingDrop = 180;
inline constexpr int kRingOuter = 232, kRingInner = 128;
inline constexpr int kRingPicture = 2 * kRingOuter + 16;
// "PlayareaDots1.png": it must fit in the ring's band where it lands.
inline constexpr int kDotPicture = 56;

// Sector k (1..N) spans bearings [from, to] (degrees clockwise from 12
// o'clock, to = from + T) of "ColorCircle_%d.png" at rotation 0; then at ring
// rotation r the sector under the landing point is the k with
// (k - 1)·T <= r <= k·T, the scene's tag rule.
constexpr double sectorFrom(int k, int n) {
    return 180.0 - 360.0 / n * k;
}

}  // namespace zazodo_davudi
