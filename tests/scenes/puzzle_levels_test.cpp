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

// The rule as a player meets it: a dot is reached when the finger's path
// passes through its box, examining the dots in index order, when a still
// untraced line joins that dot to the current one. The model walks the path
// a point at a time; the board's own test is exact.
bool fingerOnDot(puzzle::Point finger, puzzle::Point dot) {
    return std::abs(finger.x - dot.x) <= puzzle_board::kDotSize / 2.0f &&
           std::abs(finger.y - dot.y) <= puzzle_board::kDotSize / 2.0f;
}

constexpr float kStep = 8;  // points between two moves of the scripted finger

// Where a straight finger going along `path` ends up: the lines it traced, in order.
std::vector<Edge> fingerTraces(const puzzle::Level& level, const std::vector<int>& path) {
    std::set<Edge> untraced = connections(level);
    std::vector<Edge> traced;
    int current = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
        const puzzle::Point a = level.dots[static_cast<size_t>(path[i - 1])];
        const puzzle::Point b = level.dots[static_cast<size_t>(path[i])];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int moves = std::max(1, static_cast<int>(std::ceil(length)));
        for (int m = 1; m <= moves; ++m) {
            const float t = static_cast<float>(m) / static_cast<float>(moves);
            const puzzle::Point finger{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            for (int j = 0; j < static_cast<int>(level.dots.size()); ++j) {
                if (j == current || !untraced.count(edge(j, current))) continue;
                if (!fingerOnDot(finger, level.dots[static_cast<size_t>(j)])) continue;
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

TEST(PuzzleLevelsTest, TheFigureItselfIsAPathTheFingerTracesAsMeant) {
    for (int n = 1; n <= puzzle::kLevelCount; ++n)
        EXPECT_TRUE(tracesAsMeant(*puzzle::level(n), puzzle::level(n)->path)) << n;
}

class PuzzleLevelPlayTest : public PuzzleTest {};

// On the board itself: every line of every level, from either end, slowly
// and at 60 points a move, traces exactly that line and nothing else; among
// them level 14's 3-5, which passes 25 points from dot 6, and level 13's 1-8
// past dot 4.
TEST_F(PuzzleLevelPlayTest, AStraightStrokeAlongEveryLineTracesExactlyThatLine) {
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        const puzzle::Level& level = *puzzle::level(n);
        for (const Edge& e : connections(level)) {
            for (const auto& [a, b] : {e, Edge{e.second, e.first}}) {
                for (float step : {kStep, 60.0f}) {
                    SCOPED_TRACE("level " + std::to_string(n) + " line " + std::to_string(a) + "-" +
                                 std::to_string(b) + " step " + std::to_string(step));
                    freshGame();
                    HelloWorld* board = openBoard(n);
                    const puzzle::Point from = level.dots[static_cast<size_t>(a)];
                    const puzzle::Point to = level.dots[static_cast<size_t>(b)];
                    down({from.x, from.y});
                    moveAlong({from.x, from.y}, {to.x, to.y}, step);
                    EXPECT_EQ(board->tracedCount(), 1);
                    EXPECT_EQ(board->currentDot(), b);
                }
            }
        }
    }
}

// A finger of 60 points a move along the figure, going straight on through
// the dots where the figure runs straight, so it lands beside or jumps over
// such dots (each 40 points wide): its path still crosses each one, and it
// wins every level.
TEST_F(PuzzleLevelPlayTest, AFastStrokeOfSixtyPointsAMoveStillReachesEveryDot) {
    constexpr float kFast = 60;
    int jumped = 0;  // dots no move of the finger lands on
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        freshGame();
        const puzzle::Level& level = *puzzle::level(n);
        std::vector<engine::Vec2> dots;
        for (int d : level.path) {
            const puzzle::Point p = level.dots[static_cast<size_t>(d)];
            dots.push_back({p.x, p.y});
        }
        // Corners only: a dot where the figure goes straight on is passed through.
        std::vector<engine::Vec2> corners = {dots.front()};
        std::vector<engine::Vec2> passed;
        for (size_t i = 1; i + 1 < dots.size(); ++i) {
            const engine::Vec2 in = dots[i] - corners.back(), out = dots[i + 1] - dots[i];
            const bool straight = std::abs(in.x * out.y - in.y * out.x) <
                                      0.01f * std::hypot(in.x, in.y) * std::hypot(out.x, out.y) &&
                                  in.x * out.x + in.y * out.y > 0;
            (straight ? passed : corners).push_back(dots[i]);
        }
        corners.push_back(dots.back());
        for (size_t i = 1; i < corners.size(); ++i) {
            const engine::Vec2 d = corners[i] - corners[i - 1];
            const int moves = static_cast<int>(std::ceil(std::hypot(d.x, d.y) / kFast));
            for (const engine::Vec2& dot : passed) {
                bool landed = false;
                for (int m = 1; m <= moves; ++m) {
                    const engine::Vec2 f = corners[i - 1] + d * (float(m) / float(moves));
                    landed = landed || (std::abs(f.x - dot.x) <= puzzle_board::kDotSize / 2.0f &&
                                        std::abs(f.y - dot.y) <= puzzle_board::kDotSize / 2.0f);
                }
                const engine::Vec2 off = dot - corners[i - 1];
                const bool onLeg =
                    std::abs(off.x * d.y - off.y * d.x) < 1e-3f * (d.x * d.x + d.y * d.y) &&
                    off.x * d.x + off.y * d.y > 0 &&
                    off.x * off.x + off.y * off.y < d.x * d.x + d.y * d.y;
                jumped += onLeg && !landed ? 1 : 0;
            }
        }
        HelloWorld* board = openBoard(n);
        stroke(corners, kFast);
        EXPECT_EQ(board->tracedCount(), static_cast<int>(connections(level).size()));
        seconds(0.4);
        EXPECT_TRUE(board->isWinShown());
    }
    EXPECT_GT(jumped, 0);
}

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
