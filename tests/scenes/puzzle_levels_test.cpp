// The puzzle's content, checked without the board's loader: every level's
// dots and lines agree, the figure can be drawn in one stroke, and a finger
// that follows one such path along the lines wins the level in both modes.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/keys.h"
#include "engine/services/services.h"
#include "puzzle_test.h"
#include "scenes/puzzle/level_data.h"
#include "scenes/puzzle/puzzle_board_layout.h"

namespace mandap::testing {
namespace {

using Edge = std::pair<int, int>;  // smaller index first
Edge edge(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

std::set<Edge> connections(const puzzle::Level& level) {
    std::set<Edge> out;
    for (size_t a = 0; a < level.neighbours.size(); ++a)
        for (int b : level.neighbours[a]) out.insert(edge(static_cast<int>(a), b));
    return out;
}

// The rule as a player meets it: the finger's box catches a dot whose box it
// meets, examining the dots in index order, when a still untraced line joins
// that dot to the current one.
// `slack` widens the boxes a little, for lines whose boxes only just touch.
bool boxesMeet(puzzle::Point finger, puzzle::Point dot, float slack) {
    return std::abs(finger.x - dot.x) <= puzzle_board::kDotSize + slack &&
           std::abs(finger.y - dot.y) <= puzzle_board::kDotSize + slack;
}

constexpr float kStep = 8;  // points between two moves of the scripted finger

// Where a straight finger going along `path` ends up: the lines it traced, in order.
std::vector<Edge> fingerTraces(const puzzle::Level& level, const std::vector<int>& path,
                               float step = kStep, float slack = 0) {
    std::set<Edge> untraced = connections(level);
    std::vector<Edge> traced;
    int current = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
        const puzzle::Point a = level.dots[static_cast<size_t>(path[i - 1])];
        const puzzle::Point b = level.dots[static_cast<size_t>(path[i])];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int moves = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int m = 1; m <= moves; ++m) {
            const float t = static_cast<float>(m) / static_cast<float>(moves);
            const puzzle::Point finger{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            for (int j = 0; j < static_cast<int>(level.dots.size()); ++j) {
                if (j == current || !untraced.count(edge(j, current))) continue;
                if (!boxesMeet(finger, level.dots[static_cast<size_t>(j)], slack)) continue;
                untraced.erase(edge(j, current));
                traced.push_back({current, j});
                current = j;
            }
        }
    }
    return traced;
}

bool tracesAsMeant(const puzzle::Level& level, const std::vector<int>& path) {
    std::vector<Edge> meant;
    for (size_t i = 1; i < path.size(); ++i) meant.push_back({path[i - 1], path[i]});
    return fingerTraces(level, path) == meant;
}

// The first path over every line once (from an odd dot when there are any)
// that the straight finger traces as meant.
std::vector<int> playablePath(const puzzle::Level& level) {
    const std::set<Edge> all = connections(level);
    std::vector<int> starts;
    for (size_t i = 0; i < level.neighbours.size(); ++i)
        if (level.neighbours[i].size() % 2) starts.push_back(static_cast<int>(i));
    if (starts.empty())
        for (size_t i = 0; i < level.dots.size(); ++i) starts.push_back(static_cast<int>(i));
    std::vector<int> path;
    std::set<Edge> used;
    std::function<bool()> extend = [&]() {
        if (used.size() == all.size()) return tracesAsMeant(level, path);
        const int c = path.back();
        for (int j : level.neighbours[static_cast<size_t>(c)]) {
            if (used.count(edge(c, j))) continue;
            used.insert(edge(c, j));
            path.push_back(j);
            if (extend()) return true;
            path.pop_back();
            used.erase(edge(c, j));
        }
        return false;
    };
    for (int s : starts) {
        path = {s};
        used.clear();
        if (extend()) return path;
    }
    return {};
}

TEST(PuzzleLevelsTest, DotsAndLinesAgreeAndEachFigureIsOneStroke) {
    ASSERT_EQ(puzzle::levels().size(), 20u);
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const puzzle::Level& level = *puzzle::level(n);
        const int dots = static_cast<int>(level.dots.size());
        ASSERT_GE(dots, 4);
        ASSERT_LE(dots, puzzle::kMaxDots);
        for (int a = 0; a < dots; ++a)
            for (int b = a + 1; b < dots; ++b) EXPECT_FALSE(level.dots[a] == level.dots[b]);

        ASSERT_EQ(level.neighbours.size(), level.dots.size());
        for (int a = 0; a < dots; ++a) {
            const std::vector<int>& joined = level.neighbours[static_cast<size_t>(a)];
            EXPECT_FALSE(joined.empty()) << "dot " << a;
            EXPECT_EQ(std::set<int>(joined.begin(), joined.end()).size(), joined.size());
            for (int b : joined) {
                ASSERT_TRUE(b >= 0 && b < dots) << a << "-" << b;
                EXPECT_NE(a, b);
                const std::vector<int>& back = level.neighbours[static_cast<size_t>(b)];
                EXPECT_NE(std::find(back.begin(), back.end(), a), back.end()) << a << "-" << b;
            }
        }

        // The figure runs over every connection exactly once, dot to dot.
        std::multiset<Edge> lines;
        for (size_t i = 1; i < level.path.size(); ++i) {
            ASSERT_TRUE(level.path[i] >= 0 && level.path[i] < dots);
            lines.insert(edge(level.path[i - 1], level.path[i]));
        }
        const std::set<Edge> joined = connections(level);
        EXPECT_EQ(lines.size(), joined.size());
        EXPECT_EQ(std::set<Edge>(lines.begin(), lines.end()), joined);

        // One stroke: connected, and zero or two dots with an odd number of lines.
        std::set<int> reached = {0};
        std::vector<int> todo = {0};
        while (!todo.empty()) {
            const int a = todo.back();
            todo.pop_back();
            for (int b : level.neighbours[static_cast<size_t>(a)])
                if (reached.insert(b).second) todo.push_back(b);
        }
        EXPECT_EQ(static_cast<int>(reached.size()), dots);
        int odd = 0;
        for (const auto& j : level.neighbours) odd += j.size() % 2;
        EXPECT_TRUE(odd == 0 || odd == 2) << odd;
    }
}

TEST(PuzzleLevelsTest, OnlyLevelElevenDrawsAFigurePointBesideItsDot) {
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        const puzzle::Level& level = *puzzle::level(n);
        if (n != 11) {
            EXPECT_EQ(level.offDot.stop, -1) << n;
            continue;
        }
        ASSERT_GE(level.offDot.stop, 0);
        const int dot = level.path[static_cast<size_t>(level.offDot.stop)];
        EXPECT_EQ(dot, 5);
        const puzzle::Point d = level.dots[static_cast<size_t>(dot)];
        EXPECT_LT(std::hypot(level.offDot.at.x - d.x, level.offDot.at.y - d.y), 6.0f);
    }
}

// Lines that pass close enough to a third dot, joined to the dot they leave,
// for the pen to catch that dot first. A straight finger on such a line,
// while that third line is untraced, traces the wrong one. Level 16's only
// touches the corner of dot 4's box, so a finger a hair off the line misses
// it: the search moves a point at a time with half a point of slack.
TEST(PuzzleLevelsTest, LinesPassingCloseToAJoinedThirdDotAreKnown) {
    std::set<std::string> found;
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        const puzzle::Level& level = *puzzle::level(n);
        for (const Edge& e : connections(level)) {
            for (const auto& [a, b] : {e, Edge{e.second, e.first}}) {
                const std::vector<Edge> traced = fingerTraces(level, {a, b}, 1.0f, 0.5f);
                if (traced.empty() || traced.front() != Edge{a, b})
                    found.insert(std::to_string(n) + ": " + std::to_string(a) + "-" +
                                 std::to_string(b) + " catches " +
                                 std::to_string(traced.front().second));
            }
        }
    }
    EXPECT_THAT(found, ::testing::ElementsAre("13: 1-8 catches 4", "13: 7-0 catches 4",
                                              "14: 3-5 catches 6", "16: 3-2 catches 4"));
}

TEST(PuzzleLevelsTest, TheFigureItselfIsAPathTheFingerTracesAsMeant) {
    for (int n = 1; n <= puzzle::kLevelCount; ++n)
        EXPECT_TRUE(tracesAsMeant(*puzzle::level(n), puzzle::level(n)->path)) << n;
}

class PuzzleLevelPlayTest : public PuzzleTest {};

TEST_F(PuzzleLevelPlayTest, AFingerAlongOneStrokeWinsEveryLevelInBothModes) {
    for (bool timed : {false, true}) {
        for (int n = 1; n <= puzzle::kLevelCount; ++n) {
            SCOPED_TRACE("level " + std::to_string(n) + (timed ? " timed" : " normal"));
            freshGame();
            const puzzle::Level& level = *puzzle::level(n);
            const std::vector<int> path = playablePath(level);
            ASSERT_FALSE(path.empty());
            HelloWorld* board = openBoard(n, timed);
            ASSERT_NE(board, nullptr);
            std::vector<engine::Vec2> points;
            for (int d : path) {
                const puzzle::Point p = level.dots[static_cast<size_t>(d)];
                points.push_back({p.x, p.y});
            }
            stroke(points, kStep);
            EXPECT_EQ(board->tracedCount(), static_cast<int>(connections(level).size()));
            seconds(0.4);
            EXPECT_TRUE(board->isWinShown());
            EXPECT_FALSE(board->isFailShown());
            engine::Store& store = engine::store();
            if (timed) {
                EXPECT_TRUE(store.has(keys::Level_complet_timer(n - 1)));
                EXPECT_EQ(store.getInt(keys::Level_Open_Timer(n)), 0);
                EXPECT_FALSE(store.has(keys::Level_Open(n)));
            } else {
                EXPECT_TRUE(store.has(keys::Level_Open(n)));
                EXPECT_FALSE(store.has(keys::Level_Open_Timer(n)));
            }
        }
    }
}

}  // namespace
}  // namespace mandap::testing
