// The puzzle's hint lamp: on every level, from the start and after each line
// of the figure's own path, the move it shows keeps the figure finishable (as
// an exhaustive search of our own finds, not the board's solver); with no way
// out it pulses retry; it changes nothing on the board; the first visit to
// level 1 of the normal mode plays it once by itself; and the lamp stands
// clear of every figure.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_events.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/sprite.h"
#include "puzzle_test.h"
#include "scenes/puzzle/level_data.h"
#include "scenes/puzzle/puzzle_board_layout.h"

namespace mandap::testing {
namespace {

// Whether some walk from `from` over the lines `left` uses each exactly once:
// tried every way, so it knows nothing of odd dots.
bool finishable(const puzzle::Level& level, std::set<Edge> left, int from) {
    std::function<bool(int)> go = [&](int c) {
        if (left.empty()) return true;
        for (int j : level.neighbours[static_cast<size_t>(c)]) {
            if (!left.count(edge(c, j))) continue;
            left.erase(edge(c, j));
            if (go(j)) return true;
            left.insert(edge(c, j));
        }
        return false;
    };
    return go(from);
}

class PuzzleHintTest : public PuzzleTest {
  protected:
    void freshGame() override {
        PuzzleTest::freshGame();
        hints.clear();
        setGameEventSink([this](const std::string& kind, const std::string& args) {
            if (kind == "hint") hints.push_back(args);
        });
    }
    // The board with the first visit's guide already seen, so only taps hint.
    HelloWorld* quietBoard(int level, bool timed = false) {
        engine::store().setBool(keys::PuzzleGuideShown, true);
        return openBoard(level, timed);
    }
    // Taps the lamp and returns what it said.
    std::string askHint(HelloWorld* board) {
        const size_t before = hints.size();
        tapOn(board->hintButton());
        EXPECT_EQ(hints.size(), before + 1);
        return hints.size() > before ? hints.back() : "";
    }
    // What a hint must leave as it was: the board's state, its lines, its
    // dots and pen, the sounds asked for but the lamp's own tap.
    static std::string boardPicture(HelloWorld* board) {
        std::ostringstream out;
        out << board->getDumpState();
        for (engine::Node* n : board->getChildren()) {
            if (auto* d = dynamic_cast<engine::DrawNode*>(n))
                out << " lines " << d->getSegments().size();
            if (auto* s = dynamic_cast<engine::Sprite*>(n);
                s && s->getPictureFile() == "main_Dot.png")
                out << " dot " << s->getPosition().x << "," << s->getPosition().y << " "
                    << s->getScaleX() << " " << s->isVisible();
        }
        return out.str();
    }

    std::vector<std::string> hints;
};

TEST_F(PuzzleHintTest, OnEveryLevelTheHintedMoveKeepsTheFigureFinishable) {
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        freshGame();
        const puzzle::Level& level = *puzzle::level(n);
        HelloWorld* board = quietBoard(n);
        std::set<Edge> left = connections(level);

        // From the start: a dot the whole figure can be drawn from, one of
        // the two odd dots when there are any.
        int dot = -1;
        ASSERT_EQ(std::sscanf(askHint(board).c_str(), "dot %d", &dot), 1);
        EXPECT_TRUE(finishable(level, left, dot)) << dot;
        int odd = 0;
        for (const auto& joined : level.neighbours) odd += joined.size() % 2;
        if (odd) {
            EXPECT_EQ(level.neighbours[static_cast<size_t>(dot)].size() % 2, 1u) << dot;
        }

        // After each line of the figure's own path, the finger lifted.
        for (size_t i = 1; i + 1 < level.path.size(); ++i) {
            const int a = level.path[i - 1], b = level.path[i];
            const puzzle::Point pa = level.dots[static_cast<size_t>(a)];
            const puzzle::Point pb = level.dots[static_cast<size_t>(b)];
            stroke({{pa.x, pa.y}, {pb.x, pb.y}});
            left.erase(edge(a, b));
            ASSERT_EQ(board->tracedCount(), static_cast<int>(i));
            ASSERT_EQ(board->currentDot(), b);
            const std::string before = boardPicture(board);
            int from = -1, to = -1;
            ASSERT_EQ(std::sscanf(askHint(board).c_str(), "line %d %d", &from, &to), 2)
                << "after line " << i;
            EXPECT_EQ(from, b);
            ASSERT_TRUE(left.count(edge(from, to))) << from << "-" << to;
            std::set<Edge> after = left;
            after.erase(edge(from, to));
            EXPECT_TRUE(finishable(level, after, to))
                << "after line " << i << ": " << from << "-" << to;
            EXPECT_EQ(boardPicture(board), before);
        }
    }
}

// Level 1 from dot 0 to dot 1: lines are left, and dot 1 still has two of
// them, but with dots 0 and 2 odd no stroke from dot 1 can finish the house.
TEST_F(PuzzleHintTest, WithNoWayOutTheHintPulsesRetryAndChangesNothing) {
    HelloWorld* board = quietBoard(1);
    const puzzle::Level& level = *puzzle::level(1);
    stroke({{level.dots[0].x, level.dots[0].y}, {level.dots[1].x, level.dots[1].y}});
    ASSERT_EQ(board->tracedCount(), 1);
    ASSERT_FALSE(board->isFailShown());
    const std::string before = boardPicture(board);

    EXPECT_EQ(askHint(board), "none");
    seconds(puzzle_board::kHintSeconds / 2 / puzzle_board::kHintPulses);
    EXPECT_GT(board->retryButton()->getScaleX(), 1.15f);
    EXPECT_FALSE(board->hintGlow()->isVisible());
    seconds(puzzle_board::kHintSeconds);
    EXPECT_FLOAT_EQ(board->retryButton()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(board->retryButton()->getScaleY(), isIphone5 ? 0.8f : 1.0f);
    EXPECT_EQ(boardPicture(board), before);
    EXPECT_EQ(sceneName(), "HelloWorld");
    // The stroke goes on from where it was, as if the lamp had not been touched.
    stroke({{level.dots[1].x, level.dots[1].y}, {level.dots[2].x, level.dots[2].y}});
    EXPECT_EQ(board->tracedCount(), 2);
}

TEST_F(PuzzleHintTest, TheDotPulsesAndTheLineGlowsForTwoSecondsThenAllIsAsBefore) {
    HelloWorld* board = quietBoard(1);
    const puzzle::Level& level = *puzzle::level(1);
    const std::string start = boardPicture(board);
    EXPECT_EQ(askHint(board), "dot 1");
    EXPECT_EQ(board->hintGlow()->getPosition(), engine::Vec2(level.dots[1].x, level.dots[1].y));
    seconds(puzzle_board::kHintSeconds / 2 / puzzle_board::kHintPulses);
    EXPECT_TRUE(board->hintGlow()->isVisible());
    EXPECT_GT(board->hintGlow()->getScaleX(), 1.3f);
    seconds(puzzle_board::kHintSeconds);
    EXPECT_FALSE(board->hintGlow()->isVisible());
    EXPECT_EQ(boardPicture(board), start);
    EXPECT_FALSE(board->isPenDown());

    // Dot 1 to dot 0, then the lamp: a light runs from dot 0 along a line.
    stroke({{level.dots[1].x, level.dots[1].y}, {level.dots[0].x, level.dots[0].y}});
    EXPECT_EQ(askHint(board), "line 0 4");
    const engine::Vec2 a(level.dots[0].x, level.dots[0].y), b(level.dots[4].x, level.dots[4].y);
    seconds(puzzle_board::kHintSeconds / puzzle_board::kHintPulses / 2);
    const engine::Vec2 glow = board->hintGlow()->getPosition();
    EXPECT_NEAR(std::hypot(glow.x - a.x, glow.y - a.y) + std::hypot(glow.x - b.x, glow.y - b.y),
                std::hypot(b.x - a.x, b.y - a.y), 1.0f);
    EXPECT_GT(std::hypot(glow.x - a.x, glow.y - a.y), 20.0f);
    seconds(puzzle_board::kHintSeconds);
    EXPECT_FALSE(board->hintGlow()->isVisible());
    EXPECT_EQ(board->tracedCount(), 1);
    EXPECT_EQ(board->currentDot(), 0);
    // Only the lamp's own tap was heard.
    EXPECT_EQ(soundsPlayed("PuzzleLineTraced.mp3"), 1);
}

TEST_F(PuzzleHintTest, TheLampWorksInTheTimedModeAndCostsNoTime) {
    HelloWorld* board = quietBoard(3, true);
    seconds(1.0);
    const float time = board->timeLeft();
    EXPECT_THAT(askHint(board), ::testing::StartsWith("dot "));
    EXPECT_EQ(board->timeLeft(), time);
}

TEST_F(PuzzleHintTest, TheFirstVisitToLevelOnePlaysTheHintOnceByItself) {
    HelloWorld* board = openBoard(1);
    seconds(puzzle_board::kGuideDelay - 0.1);
    EXPECT_TRUE(hints.empty());
    seconds(0.2);
    EXPECT_THAT(hints, ::testing::ElementsAre("dot 1"));
    EXPECT_TRUE(board->hintGlow()->isVisible());
    EXPECT_TRUE(engine::store().getBool(keys::PuzzleGuideShown));

    for (const auto& [level, timed] : {std::pair{1, false}, {1, true}, {2, false}}) {
        openBoard(level, timed);
        seconds(puzzle_board::kGuideDelay + 3);
    }
    EXPECT_EQ(hints.size(), 1u);

    // In the timed mode and on other levels it never plays, on a first visit too.
    for (const auto& [level, timed] : {std::pair{1, true}, {2, false}}) {
        freshGame();
        openBoard(level, timed);
        seconds(puzzle_board::kGuideDelay + 3);
        EXPECT_TRUE(hints.empty()) << level << " " << timed;
        EXPECT_FALSE(engine::store().has(keys::PuzzleGuideShown));
    }
}

// The lamp's box meets no dot's box and no line of any figure, so a stroke
// never starts on it and a tap on it is never a stroke.
TEST_F(PuzzleHintTest, TheLampStandsClearOfEveryFigure) {
    HelloWorld* board = quietBoard(1);
    const engine::Rect lamp = board->hintButton()->getBoundingBox();
    EXPECT_FALSE(lamp.intersectsRect(board->retryButton()->getBoundingBox()));
    const float reach = puzzle_board::kDotSize / 2.0f;
    for (int n = 1; n <= puzzle::kLevelCount; ++n) {
        const std::vector<puzzle::Point> points = puzzle::figurePoints(*puzzle::level(n));
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (int s = 0; s <= 100; ++s) {
                const float t = static_cast<float>(s) / 100;
                const float x = points[i].x + (points[i + 1].x - points[i].x) * t;
                const float y = points[i].y + (points[i + 1].y - points[i].y) * t;
                EXPECT_FALSE(
                    lamp.intersectsRect(engine::Rect(x - reach, y - reach, 2 * reach, 2 * reach)))
                    << "level " << n << " near (" << x << ", " << y << ")";
            }
    }
}

}  // namespace
}  // namespace mandap::testing
