#pragma once
// Vaviv Urova's numbers shared by the scene, its wheel, needle and mark
// pictures and their tests: the rim marks per difficulty, the marks of each
// target sector, the needle colours and the needle's tip.

#include <cmath>
#include <numbers>

#include "scenes/arcade/arcade_colour.h"

namespace vaviv_urova {

struct Point {
    float x, y;
};

// By difficulty row: 0 Easy, 1 Medium, 2 Hard. choise_cirlce codes them 1, 3, 2.
constexpr int rowOf(int code) {
    return code == 3 ? 1 : code == 2 ? 2 : 0;
}
inline constexpr int kCounts[3] = {3, 4, 5};

inline constexpr float kCentreX = 384, kCentreY = 512;
inline constexpr Point kFarAway{100000, 100000};
inline constexpr Point kMarks[3][5] = {
    {{172, 632}, {383, 268}, {595, 636}, kFarAway, kFarAway},
    {{211, 684}, {212, 343}, {557, 339}, {561, 680}, kFarAway},
    {{241, 707}, {153, 439}, {388, 266}, {610, 431}, {530, 703}},
};
// Target sector d (1..count) -> its two marks.
inline constexpr int kSectorMarks[3][6][2] = {
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {0, 0}, {0, 0}},
    {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {0, 3}, {0, 0}},
    {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}},
};
// Needle colour d (1..count) by row.
inline constexpr arcade::Rgb kColours[3][6] = {
    {{0, 0, 0}, {255, 34, 86}, {201, 16, 145}, {0, 220, 32}, {42, 0, 151}, {0, 0, 0}},
    {{0, 0, 0}, {255, 34, 86}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}, {0, 0, 0}},
    {{0, 0, 0}, {242, 88, 59}, {255, 34, 86}, {0, 220, 32}, {201, 16, 145}, {42, 0, 151}},
};

// "Line_Big.png" turns about its centre; the tip point of its own picture
// lies on the rim marks at rotation 0.
inline constexpr int kNeedleW = 92, kNeedleH = 462;
inline constexpr Point kTip{46, 475};
// "CloseNormal.png": the marks, and the tip's box that must meet them.
inline constexpr int kMarkSize = 40;

// Bearing of a mark (degrees clockwise from 12 o'clock, 0..360) and its
// distance from the wheel's centre.
inline double markBearing(const Point& m) {
    double b = std::atan2(m.x - kCentreX, m.y - kCentreY) * 180.0 / std::numbers::pi;
    return b < 0 ? b + 360 : b;
}
inline double markRadius(const Point& m) {
    return std::hypot(m.x - kCentreX, m.y - kCentreY);
}

// Sector d runs clockwise from `from` to `to` (to may pass 360): the arc
// between its two marks that holds no other mark of the wheel.
struct Arc {
    double from, to;
};
inline Arc sectorArc(int row, int d) {
    const double a = markBearing(kMarks[row][kSectorMarks[row][d][0]]);
    const double b = markBearing(kMarks[row][kSectorMarks[row][d][1]]);
    auto inside = [](double from, double to, double x) {
        double span = std::fmod(to - from + 360, 360), off = std::fmod(x - from + 360, 360);
        return off > 0 && off < span;
    };
    for (const Arc& arc : {Arc{a, b}, Arc{b, a}}) {
        bool empty = true;
        for (int i = 0; i < kCounts[row]; ++i)
            empty = empty && !inside(arc.from, arc.to, markBearing(kMarks[row][i]));
        if (empty) return {arc.from, arc.from + std::fmod(arc.to - arc.from + 360, 360)};
    }
    return {a, b};
}

}  // namespace vaviv_urova

namespace vaviv_urova {

// How far past the start of sector d's arc the needle's angle lies (degrees
// clockwise from 12 o'clock, any number of turns), in 0..360.
inline double pastSectorStart(int row, int d, double angle) {
    const double off = std::fmod(angle - sectorArc(row, d).from, 360.0);
    return off < 0 ? off + 360 : off;
}

// Whether the needle's angle lies inside sector d, its two marks included.
inline bool needleInSector(int row, int d, double angle) {
    const Arc arc = sectorArc(row, d);
    return pastSectorStart(row, d, angle) <= arc.to - arc.from;
}

// The mark at the start of sector d's arc (a clockwise needle enters there);
// the other of its two marks ends it.
inline int sectorStartMark(int row, int d) {
    const int a = kSectorMarks[row][d][0], b = kSectorMarks[row][d][1];
    return markBearing(kMarks[row][a]) == sectorArc(row, d).from ? a : b;
}

}  // namespace vaviv_urova
