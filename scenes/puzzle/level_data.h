#pragma once
// The twenty levels of the one-stroke puzzle as plain data: each level's dots,
// which dots are joined, and the figure, the polyline of white lines that is
// also one way to solve the level.

#include <array>
#include <cstddef>
#include <vector>

namespace puzzle {

inline constexpr int kLevelCount = 20;
// The board keeps room for this many dots; the levels have 4 to 13.
inline constexpr int kMaxDots = 30;

struct Point {
    float x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Level {
    // Dot centres in design points; a dot's index is its place here.
    std::vector<Point> dots;
    // neighbours[i]: the dots joined to dot i by a line.
    std::vector<std::vector<int>> neighbours;
    // The figure as the dots it runs through, in order.
    std::vector<int> path;
    // A figure point drawn beside its dot rather than on it: stop `stop` of
    // the path is drawn at `at` (level 11 only; -1 elsewhere).
    struct OffDot {
        int stop = -1;
        Point at;
    };
    OffDot offDot{};
};

// Level number 1..20 -> its data; nullptr for any other number.
const Level* level(int number);
const std::array<Level, kLevelCount>& levels();

// The figure points of a level: the path's dot centres, the off-dot stop moved.
std::vector<Point> figurePoints(const Level& level);

}  // namespace puzzle
