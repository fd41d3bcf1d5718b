// The puzzle board: starting, resuming and ending a stroke, tracing by the
// pen's box, the stuck dot and the win, the popups and their buttons, the
// timed mode's clock, and the ways back to the level select.

#include <gmock/gmock.h>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "puzzle_test.h"
#include "scenes/puzzle/puzzle_board_layout.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Level 1: a house. Dots 1 and 2 have three lines each, the others two or four.
const engine::Vec2 kL1[5] = {{387, 759}, {221, 570}, {221, 370}, {521, 370}, {521, 570}};

class PuzzleBoardTest : public PuzzleTest {
  protected:
    // The segments of the line-drawing nodes, in the order the scene added them.
    std::vector<engine::DrawNode*> lineNodes() {
        std::vector<engine::DrawNode*> out;
        for (engine::Node* n : board->getChildren())
            if (auto* d = dynamic_cast<engine::DrawNode*>(n)) out.push_back(d);
        return out;
    }
    size_t blueLines() { return lineNodes()[3]->getSegments().size(); }
    const std::vector<engine::DrawNode::Segment>& guide() { return lineNodes()[1]->getSegments(); }
    // Level 1 along dots `path`, the finger lifted at the end.
    void strokeDots(const std::vector<int>& path) {
        std::vector<engine::Vec2> points;
        for (int d : path) points.push_back(kL1[d]);
        stroke(points);
    }
    int soundCount(const std::string& file) {
        const auto& e = audio().events();
        return static_cast<int>(std::count(e.begin(), e.end(), "sound " + file));
    }

    // Not owned. It goes stale once the board's scene has been replaced, and tests that start over
    // assign it again.
    HelloWorld* board = nullptr;
};

TEST_F(PuzzleBoardTest, SetsUpLevelOneAsTheFigureItsDotsAndTheHiddenPopups) {
    board = openBoard(1);
    std::vector<engine::DrawNode*> nodes = lineNodes();
    ASSERT_EQ(nodes.size(), 4u);  // figure, guide, the traced lines' glow, traced
    ASSERT_EQ(nodes[0]->getSegments().size(), 7u);
    EXPECT_EQ(nodes[0]->getSegments()[0].from, kL1[2]);
    EXPECT_EQ(nodes[0]->getSegments()[0].to, kL1[1]);
    EXPECT_EQ(nodes[0]->getSegments()[0].radius, puzzle_board::kLineHalfWidth);
    EXPECT_EQ(nodes[0]->getSegments()[0].color, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_TRUE(nodes[1]->getSegments().empty());
    EXPECT_TRUE(nodes[2]->getSegments().empty());
    EXPECT_TRUE(nodes[3]->getSegments().empty());
    int dots = 0;
    for (engine::Node* n : board->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(n);
            s && s->getPictureFile() == "main_Dot.png" && s->isVisible()) {
            EXPECT_EQ(s->getPosition(), kL1[dots]);
            ++dots;
        }
    EXPECT_EQ(dots, 5);
    EXPECT_EQ(board->winTarget(), 7);
    EXPECT_FALSE(board->isFailShown());
    EXPECT_FALSE(board->isWinShown());
    // The normal mode has no clock.
    EXPECT_EQ(board->getChildByTag(puzzle_board::kTimerLabelTag), nullptr);
}

TEST_F(PuzzleBoardTest, ATouchBesideEveryDotStartsNothing) {
    board = openBoard(1);
    // The loop takes references because the dot's number is worked out from its address: &dot -
    // kL1. A copy would break that.
    for (const engine::Vec2& dot : kL1) {
        // A step of 21 along one axis at a time shows that the start area reaches less than 21
        // units from a dot on each side.
        for (const engine::Vec2 off : {engine::Vec2(21, 0), engine::Vec2(-21, 0),
                                       engine::Vec2(0, 21), engine::Vec2(0, -21)}) {
            down(dot + off);
            EXPECT_FALSE(board->isPenDown());
            // Dragging on to the next dot must not start a stroke either: it has to begin with a
            // touch on a dot.
            moveAlong(dot + off, kL1[(&dot - kL1 + 1) % 5]);
            up(kL1[(&dot - kL1 + 1) % 5]);
        }
    }
    EXPECT_EQ(board->tracedCount(), 0);
    EXPECT_TRUE(guide().empty());
    // Starting a stroke plays this sound, so a count of zero confirms that no touch was taken as a
    // start.
    EXPECT_EQ(soundCount("Tap Button SFX.mp3"), 0);
}

TEST_F(PuzzleBoardTest, BeforeTheFirstLineAnyDotStartsAfterwardsOnlyTheCurrentOne) {
    board = openBoard(1);
    // A tap starts and ends a stroke without tracing a line, so the choice of starting dot stays
    // open and dot 0 can start next.
    tap(kL1[3].x, kL1[3].y);
    EXPECT_FALSE(board->isPenDown());
    down(kL1[0]);
    EXPECT_TRUE(board->isPenDown());
    EXPECT_EQ(board->currentDot(), 0);
    up(kL1[0]);

    // The first traced line settles it: from here on a stroke can resume only at dot 1, where this
    // one ended.
    strokeDots({2, 1});
    EXPECT_EQ(board->tracedCount(), 1);
    EXPECT_EQ(board->currentDot(), 1);
    for (int other : {0, 2, 3, 4}) {
        down(kL1[other]);
        EXPECT_FALSE(board->isPenDown()) << other;
        up(kL1[other]);
    }
    down(kL1[1]);
    EXPECT_TRUE(board->isPenDown());
    moveAlong(kL1[1], kL1[0]);
    EXPECT_EQ(board->tracedCount(), 2);
    EXPECT_EQ(board->currentDot(), 0);
}

TEST_F(PuzzleBoardTest, DraggingBackOrToAnUnjoinedDotTracesNothingWhileTheGuideFollows) {
    board = openBoard(1);
    down(kL1[2]);
    moveAlong(kL1[2], kL1[1]);
    ASSERT_EQ(board->tracedCount(), 1);
    moveAlong(kL1[1], kL1[2]);  // back along the blue line
    // The detour keeps the finger clear of dots 0 and 4, which are joined to dot 1 and would have
    // traced a line.
    const engine::Vec2 beside(300, 470);
    moveAlong(kL1[2], beside);
    moveAlong(beside, kL1[3]);  // 1 and 3 are not joined
    // Dots 2 and 3 are joined, but the finger's route does not count: lines are traced from the
    // current dot, and that is still dot 1.
    EXPECT_EQ(board->tracedCount(), 1);
    EXPECT_EQ(blueLines(), 1u);
    ASSERT_EQ(guide().size(), 1u);
    // The guide runs from the current dot to the finger, wherever the finger has been in between.
    EXPECT_EQ(guide()[0].from, kL1[1]);
    EXPECT_EQ(guide()[0].to, kL1[3]);
    EXPECT_EQ(guide()[0].color, (engine::Color4F{1, 1, 0, 1}));
    up(kL1[3]);
    EXPECT_TRUE(guide().empty());
    EXPECT_EQ(blueLines(), 1u);
}

// A dot is reached when the finger's path passes through its 40-point box:
// a finger ending a point beside the box misses it, one a point inside
// reaches it, and a single long move past it reaches it too.
TEST_F(PuzzleBoardTest, ADotIsReachedWhenTheFingersPathPassesThroughItsBox) {
    const float half = puzzle_board::kDotSize / 2.0f;
    struct Case {
        const char* what;
        engine::Vec2 to;
        bool reaches;
    };
    const Case cases[] = {
        {"ending a point beside the box", kL1[1] + engine::Vec2(half + 1, 0), false},
        {"ending a point inside the box", kL1[1] + engine::Vec2(half - 1, 0), true},
        {"passing a point beside the box", kL1[1] + engine::Vec2(half + 1, 100), false},
        {"one move of 330 points through it", kL1[1] + engine::Vec2(0, 130), true},
        {"one move of 330 points beside it", kL1[1] + engine::Vec2(half + 1, 130), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        board = openBoard(1);
        down(kL1[2]);
        // Sideways off dot 2, then straight up in one move.
        const engine::Vec2 start(c.to.x, kL1[2].y);
        moveAlong(kL1[2], start, 400);
        moveAlong(start, c.to, 400);
        EXPECT_EQ(board->tracedCount(), c.reaches ? 1 : 0);
        EXPECT_EQ(board->currentDot(), c.reaches ? 1 : 2);
    }
}

// Level 1 can only be finished from its two odd dots.
TEST_F(PuzzleBoardTest, LevelOneFailsFromDotZeroAndWinsFromDotsOneAndTwo) {
    struct Case {
        std::vector<int> path;
        bool wins;
        int traced;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 0}, false, 5},
        {{1, 0, 4, 3, 2, 4, 1, 2}, true, 7},
        {{2, 1, 0, 4, 3, 2, 4, 1}, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from dot " + std::to_string(c.path[0]));
        freshGame();
        board = openBoard(1);
        strokeDots(c.path);
        seconds(0.7);
        EXPECT_EQ(board->tracedCount(), c.traced);
        EXPECT_EQ(board->isWinShown(), c.wins);
        EXPECT_EQ(board->isFailShown(), !c.wins);
        EXPECT_EQ(engine::store().has(keys::Level_Open(1)), c.wins);
        EXPECT_FALSE(board->isPenDown());
        // Each blue line has its soft light glow under it, wider and paler,
        // and its own soft sound; a failed level has its own sound.
        const std::vector<engine::DrawNode*> nodes = lineNodes();
        const auto& glow = nodes[2]->getSegments();
        const auto& blue = nodes[3]->getSegments();
        ASSERT_EQ(glow.size(), 2 * blue.size());
        for (size_t i = 0; i < blue.size(); ++i) {
            EXPECT_EQ(blue[i].color, (engine::Color4F{0, 0, 1, 1}));
            for (const auto& g : {glow[2 * i], glow[2 * i + 1]}) {
                EXPECT_EQ(g.from, blue[i].from);
                EXPECT_EQ(g.to, blue[i].to);
                EXPECT_GT(g.radius, blue[i].radius);
                EXPECT_LT(g.color.a, 1.0f);
                EXPECT_GT(g.color.r + g.color.g + g.color.b, 2.4f);
            }
        }
        EXPECT_EQ(soundCount(puzzle_board::kTracedSound), c.traced);
        EXPECT_EQ(soundCount(puzzle_board::kFailSound), c.wins ? 0 : 1);
    }
}

TEST_F(PuzzleBoardTest, AStuckDotLiftsThePenAndLeavesOnlyRetryAndTheBackKey) {
    board = openBoard(1);
    down(kL1[0]);
    // Goes round the outline and back to dot 0, whose two lines are then used up. The finger is
    // never lifted, so it is the board that ends the stroke.
    for (int i = 0; i < 5; ++i) moveAlong(kL1[i], kL1[(i + 1) % 5]);
    EXPECT_FALSE(board->isPenDown());
    EXPECT_TRUE(guide().empty());
    seconds(0.7);
    ASSERT_TRUE(board->isFailShown());
    // The finger still down and moving changes nothing; nor does a new stroke.
    moveAlong(kL1[0], kL1[1]);
    up(kL1[1]);
    down(kL1[0]);
    EXPECT_FALSE(board->isPenDown());
    up(kL1[0]);
    // The board's own retry button is under the popup now.
    tap(puzzle_board::kRetryButton.x, puzzle_board::kRetryButton.y);
    // Longer than the delay of a working button, so an empty list means the tap was ignored rather
    // than still waiting.
    seconds(1.5);
    EXPECT_TRUE(replaces.empty());
    tap(puzzle_board::kFailRetry.x, puzzle_board::kFailRetry.y);
    // The button waits before it changes the scene: nothing at 0.8 s, done by 1.0 s.
    seconds(0.8);
    EXPECT_TRUE(replaces.empty());
    seconds(0.2);
    EXPECT_THAT(replaces, ElementsAre("HelloWorld fade 0.5"));
    // The touches refused after the failure and the tap on the covered button add no sound.
    EXPECT_EQ(soundCount("Tap Button SFX.mp3"), 2);  // the stroke's start, the retry
}

TEST_F(PuzzleBoardTest, AWinStoresTheNextLevelCelebratesAndTakesNoMoreStrokes) {
    board = openBoard(1);
    strokeDots({2, 1, 0, 4, 3, 2, 4, 1});
    // Checked before any time passes: the next level is saved by the win itself, not by the popup.
    EXPECT_EQ(engine::store().getInt(keys::Level_Open(1)), 0);
    // The normal mode saves no time.
    EXPECT_FALSE(engine::store().has(keys::Level_complet_timer(0)));
    // The popup grows for 0.6 s and calls the celebration 0.05 s later; the
    // bursts follow a quarter second apart.
    seconds(0.7);
    EXPECT_TRUE(board->isWinShown());
    std::vector<engine::ParticleSystem*> bursts;
    for (engine::Node* n : board->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n);
            p && p->getLocalZOrder() == 10000000)
            bursts.push_back(p);
    ASSERT_EQ(bursts.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(bursts[k]->getPlistFile(), "sparkel" + std::to_string(k + 1) + ".plist");
        EXPECT_EQ(bursts[k]->getPosition(), puzzle_board::kSparkles[k]);
        // All four are created together and then started one by one.
        EXPECT_FALSE(bursts[k]->isActive()) << "burst " << k + 1 << " waits for its turn";
    }
    // About 1.2 s after the win. The celebration begins at 0.65 s and the bursts come at roughly
    // 0.9, 1.15, 1.4 and 1.65 s, so two have played by now and all four after the next wait.
    seconds(0.5);
    EXPECT_EQ(soundCount("Sparkle 1.mp3"), 1);
    EXPECT_EQ(soundCount("Sparkle 2.mp3"), 1);
    EXPECT_EQ(soundCount("Sparkle 3.mp3"), 0);
    EXPECT_TRUE(bursts[0]->isActive());
    EXPECT_TRUE(bursts[1]->isActive());
    EXPECT_FALSE(bursts[2]->isActive());
    seconds(0.6);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(soundCount("Sparkle " + std::to_string(k) + ".mp3"), 1);

    // The winning path ended at dot 1, the one dot where a stroke could otherwise resume.
    down(kL1[1]);
    EXPECT_FALSE(board->isPenDown());
    up(kL1[1]);
    tap(puzzle_board::kWinHome.x, puzzle_board::kWinHome.y);
    seconds(1.0);
    EXPECT_THAT(replaces, ElementsAre("Levle_Screen fade 0.5"));
}

// While a popup grows past its full size, its buttons are hit where they
// are drawn: a touch inside the enlarged button but outside the place the
// button has at scale 1 still presses it.
TEST_F(PuzzleBoardTest, PopupButtonsAreHitWhereTheGrowingPopupDrawsThem) {
    struct Case {
        std::vector<int> path;
        bool win;
        engine::Vec2 button;
        std::string goesTo;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 0}, false, puzzle_board::kFailRetry, "HelloWorld fade 0.5"},
        {{2, 1, 0, 4, 3, 2, 4, 1}, true, puzzle_board::kWinHome, "Levle_Screen fade 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goesTo);
        freshGame();
        board = openBoard(1);
        strokeDots(c.path);
        std::vector<engine::Layer*> popups;
        for (engine::Node* n : board->getChildren())
            if (auto* l = dynamic_cast<engine::Layer*>(n)) popups.push_back(l);
        ASSERT_EQ(popups.size(), 2u);
        // The scene adds the fail popup before the win popup.
        engine::Layer* popup = popups[c.win ? 1 : 0];
        // Steps frame by frame to catch the popup while it is enlarged, and gives up after 60
        // frames so that a popup that never grows that far fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 60 && popup->getScaleX() < 1.09f; ++i) frames(1);
        ASSERT_GE(popup->getScaleX(), 1.09f);
        engine::Sprite* button = nullptr;
        // The button is recognised by its position inside the popup, which the popup's own scale
        // does not change.
        for (engine::Node* n : popup->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getPosition() == c.button)
                button = s;
        ASSERT_NE(button, nullptr);
        // Just inside the button's lower right corner, in the popup's own space.
        const engine::Rect box = button->getBoundingBox();
        // Two units in from the edge is still inside, yet close enough for the enlargement to
        // carry the point out of the unscaled box. At scale 1.09 a point 30 units from the scaling
        // centre moves out by 2.7.
        const engine::Vec2 inside(box.getMaxX() - 2, box.getMinY() + 2);
        const engine::Vec2 world = popup->convertToWorldSpace(inside);
        // Makes sure the point can tell the two cases apart; inside both boxes, a hit test at
        // scale 1 would pass as well.
        ASSERT_FALSE(box.containsPoint(world));
        tap(world.x, world.y);
        seconds(1.0);
        EXPECT_THAT(replaces, ElementsAre(c.goesTo));
    }
}

TEST_F(PuzzleBoardTest, WinPopupRetryRestartsTheSameLevelInTheSameMode) {
    board = openBoard(1, /*timed=*/true);
    strokeDots({2, 1, 0, 4, 3, 2, 4, 1});
    seconds(0.7);
    tap(puzzle_board::kWinRetry.x, puzzle_board::kWinRetry.y);
    // One second for the button's delay, then enough for the 0.5 s fade to finish.
    seconds(1.0 + 0.6);
    EXPECT_THAT(replaces, ElementsAre("HelloWorld fade 0.5"));
    HelloWorld* again = runningLayer<HelloWorld>();
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared, not followed, since its scene has been replaced by now.
    EXPECT_NE(again, board);
    EXPECT_EQ(again->tracedCount(), 0);
    // The clock's label exists only in the timed mode, so finding it shows the mode was kept.
    EXPECT_NE(again->getChildByTag(puzzle_board::kTimerLabelTag), nullptr);
}

TEST_F(PuzzleBoardTest, TheTimedClockCountsDownAndItsTimeOutEndsTheStroke) {
    board = openBoard(1, /*timed=*/true);
    auto* label = dynamic_cast<engine::Label*>(board->getChildByTag(puzzle_board::kTimerLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "100.00");
    EXPECT_EQ(label->getFontSize(), 50);
    seconds(0.5);
    EXPECT_EQ(label->getString(), "99.00");
    // The finger goes down and traces a line just before the end.
    seconds(49.5 - 0.5 - 2.5);
    EXPECT_EQ(label->getString(), "6.00");
    down(kL1[2]);
    moveAlong(kL1[2], kL1[1]);
    ASSERT_EQ(board->tracedCount(), 1);
    seconds(2.0);
    EXPECT_EQ(label->getString(), "2.00");
    EXPECT_TRUE(board->isPenDown());
    seconds(1.0);
    EXPECT_EQ(label->getString(), "0.00");
    EXPECT_FALSE(board->isPenDown());
    EXPECT_TRUE(guide().empty());
    seconds(0.6);
    EXPECT_TRUE(board->isFailShown());
    EXPECT_EQ(soundCount(puzzle_board::kFailSound), 1);
    // The finger, never lifted, cannot finish the figure any more.
    const std::vector<int> rest = {1, 0, 4, 3, 2, 4, 1};
    for (size_t i = 1; i < rest.size(); ++i) moveAlong(kL1[rest[i - 1]], kL1[rest[i]]);
    up(kL1[1]);
    EXPECT_EQ(board->tracedCount(), 1);
    EXPECT_FALSE(board->isWinShown());
    EXPECT_FALSE(engine::store().has(keys::Level_Open_Timer(1)));
    seconds(5);
    EXPECT_EQ(label->getString(), "0.00");
}

TEST_F(PuzzleBoardTest, ATimedWinStoresItsTicksOverAnyEarlierTime) {
    // An earlier time of 3 is better than the new one can be, so finding the new value proves that
    // the last win is stored, not the best.
    engine::store().setFloat(keys::Level_complet_timer(0), 3.0f);
    board = openBoard(1, /*timed=*/true);
    seconds(12 * 0.5 - 1.0 / 60);  // one frame short of the twelfth tick
    // The finger strokes through the tick; what counts is the moment of the win.
    down(kL1[2]);
    const std::vector<int> path = {2, 1, 0, 4, 3, 2, 4, 1};
    // Stops one line short of the win so that the clock can be read just before it; the seventh
    // line, 4-1, is traced separately below.
    for (size_t i = 1; i < path.size() - 1; ++i) moveAlong(kL1[path[i - 1]], kL1[path[i]]);
    const float ticks = 100 - board->timeLeft();
    moveAlong(kL1[4], kL1[1]);
    ASSERT_TRUE(board->tracedCount() == 7);
    // What is saved is the number of ticks used, taken from the clock as the win stopped it.
    EXPECT_FLOAT_EQ(engine::store().getFloat(keys::Level_complet_timer(0)),
                    100 - board->timeLeft());
    EXPECT_GE(100 - board->timeLeft(), ticks);
    // The timed mode opens levels under its own keys and leaves those of the normal mode alone.
    EXPECT_EQ(engine::store().getInt(keys::Level_Open_Timer(1)), 0);
    EXPECT_FALSE(engine::store().has(keys::Level_Open(1)));
    // The clock stopped with the win.
    const float left = board->timeLeft();
    // Six ticks' worth of time, so a clock still running would show.
    seconds(3);
    EXPECT_EQ(board->timeLeft(), left);
}

TEST_F(PuzzleBoardTest, TwelveTicksAreStoredAsTwelve) {
    board = openBoard(20, /*timed=*/true);
    // Level 20: 0-1-2-0-3-1, five lines.
    const engine::Vec2 d[4] = {{384, 200}, {384, 600}, {200, 350}, {550, 350}};
    seconds(6.0);  // twelve ticks
    // Six seconds take twelve units off 100. The value saved below is in these units, 12, and not
    // in seconds.
    ASSERT_EQ(board->timeLeft(), 88);
    const std::vector<int> path = {0, 1, 2, 0, 3, 1};
    std::vector<engine::Vec2> points;
    for (int i : path) points.push_back(d[i]);
    // Fast enough to finish inside one tick.
    stroke(points, 60);
    ASSERT_EQ(board->tracedCount(), 5);
    // Level 20 keeps its time at index 19.
    EXPECT_FLOAT_EQ(engine::store().getFloat(keys::Level_complet_timer(19)), 12.0f);
    // Level 20 opens index 20, which no scene reads.
    EXPECT_EQ(engine::store().getInt(keys::Level_Open_Timer(20)), 0);
}

TEST_F(PuzzleBoardTest, LevelTwentyWinInTheNormalModeOpensIndexTwenty) {
    board = openBoard(20);
    const engine::Vec2 d[4] = {{384, 200}, {384, 600}, {200, 350}, {550, 350}};
    // The same five-line path as in the timed test, here at the default speed because there is no
    // clock to beat.
    stroke({d[0], d[1], d[2], d[0], d[3], d[1]});
    EXPECT_EQ(board->tracedCount(), 5);
    EXPECT_TRUE(engine::store().has(keys::Level_Open(20)));
}

TEST_F(PuzzleBoardTest, ACancelledTouchLeavesThePenDownForTheNextTouchesMoves) {
    board = openBoard(1);
    down(kL1[2]);
    moveAlong(kL1[2], engine::Vec2(221, 450));
    // Unlike a lifted finger, a cancelled touch neither ends the stroke nor clears the guide.
    touch(engine::TouchPhase::CANCELLED, 221, 450);
    frames(1);
    EXPECT_TRUE(board->isPenDown());
    EXPECT_EQ(guide().size(), 1u);
    // A touch beside every dot: its moves go on with the stroke.
    down(engine::Vec2(600, 900));
    moveAlong(engine::Vec2(600, 900), kL1[1]);
    EXPECT_EQ(board->tracedCount(), 1);
    EXPECT_EQ(board->currentDot(), 1);
}

TEST_F(PuzzleBoardTest, BackButtonAndBackKeyGoToTheLevelSelectEvenOverAPopup) {
    board = openBoard(1);
    tap(puzzle_board::kBackButton.x, puzzle_board::kBackButton.y);
    EXPECT_FLOAT_EQ(runningLayer<HelloWorld>()->getChildren().back()->getScaleX(), 0);
    // The button changes the scene between 0.85 and 0.95 s after the tap, while the back key
    // further down does it at once.
    seconds(0.85);
    EXPECT_TRUE(replaces.empty());
    seconds(0.1);
    EXPECT_THAT(replaces, ElementsAre("Levle_Screen split-cols 0.5"));

    freshGame();
    board = openBoard(1);
    strokeDots({0, 1, 2, 3, 4, 0});
    seconds(0.7);
    ASSERT_TRUE(board->isFailShown());
    key(engine::kKeyBack);
    // Expecting a single entry relies on freshGame() having emptied the list after the first half.
    EXPECT_THAT(replaces, ElementsAre("Levle_Screen split-cols 0.5"));
    seconds(0.6);
    EXPECT_EQ(sceneName(), "Levle_Screen");
}

TEST_F(PuzzleBoardTest, ALevelNumberWithNoLevelLogsOnceAndShowsLevelOne) {
    // One below the range, one above it and a negative number; levels run from 1 to 20.
    for (int n : {0, 21, -3}) {
        freshGame();
        // Cleared just before the board opens, so that the count below covers this opening alone.
        logLines.clear();
        board = openBoard(n);
        EXPECT_EQ(board->levelNumber(), 1);
        EXPECT_EQ(board->winTarget(), 7);
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& l) { return l.find("no level") != l.npos; }),
                  1);
        EXPECT_THAT(logLines, Contains(HasSubstr("no level " + std::to_string(n))));
        strokeDots({2, 1, 0, 4, 3, 2, 4, 1});
        // The win counts for level 1, the level shown, and so opens index 1 whatever number was
        // asked for.
        EXPECT_EQ(engine::store().getInt(keys::Level_Open(1)), 0);
    }
}

}  // namespace
}  // namespace mandap::testing
