// Vaviv Urova: the first targets, taps inside and before the target sector,
// the reversal, the speed-ups, the sweep, the panel and its record, the home
// lock, pause and the back key, and a whole game played by the picture.

#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "app/keys.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/memory_store.h"
#include "engine/services/picture_cache.h"
#include "game_test.h"
#include "scenes/arcade/vaviv_urova.h"
#include "scenes/arcade/vaviv_urova_layout.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class VavivUrovaTest : public GameTest {
  protected:
    Crsy_Circle* play(int code) {
        choise_cirlce = code;
        return open<Crsy_Circle>();
    }
    static int visibleMarks(Crsy_Circle* game) {
        int n = 0;
        for (int i = 0; i < game->sectorCount(); ++i) n += game->mark(i)->isVisible() ? 1 : 0;
        return n;
    }
    static float speed() { return engine::store().getFloat(keys::speed); }
    // Somewhere that is neither a button nor the pause menu.
    static void tapPlay() { tap(600, 200); }
};

TEST_F(VavivUrovaTest, FirstTargetsAndTheRuleAgainstDrawingTheSameTwice) {
    // Easy starts on colour 3 and remembers nothing, so the first draw may be 3
    // again; Medium and Hard start on 1 and the first draw is never 1.
    struct Case {
        int code, firstTarget;
        bool repeatSeen;
    };
    for (const Case& c : {Case{1, 3, true}, Case{3, 1, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(c.code);
        std::set<int> drawn;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            freshGame();
            engine::store().setFloat(keys::speed, 3.3f);
            Crsy_Circle* game = play(c.code);
            EXPECT_FLOAT_EQ(speed(), 1.0f);
            EXPECT_EQ(game->target(), c.firstTarget);
            EXPECT_EQ(visibleMarks(game), 2);
            engine::random().seed(seed);
            game->Rand_color();
            drawn.insert(game->target());
        }
        EXPECT_EQ(drawn.count(c.firstTarget) > 0, c.repeatSeen);
    }
    // Never the same target twice in a row.
    Crsy_Circle* game = play(2);
    for (int i = 0; i < 200; ++i) {
        const int before = game->target();
        game->Rand_color();
        ASSERT_NE(game->target(), before);
        // Both marks ahead, or only one when the needle already lies inside.
        ASSERT_EQ(visibleMarks(game),
                  vaviv_urova::needleInSector(2, game->target(), game->angle()) ? 1 : 2);
    }
}

TEST_F(VavivUrovaTest, ATapCountsWithOneMarkLeftReversesAndEndsTheGameWithTwo) {
    // Easy, target 3: marks m2 (about 60 degrees) and m1 (180); the needle
    // turns clockwise from 0 at one degree a frame.
    Crsy_Circle* game = play(1);
    seconds(0.5);
    tapPlay();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_TRUE(game->panel()->isVisible());
    EXPECT_EQ(soundsPlayed("RoundCircleWrong1.mp3"), 1);
    EXPECT_THAT(hostCalls(), ElementsAre("vibrate 60", "vibrate 60"));  // opening, game over

    freshGame();
    game = play(1);
    while (game->mark(2)->isVisible()) frames(1);
    EXPECT_THAT(game->angle(), FloatNear(56, 6));
    tapPlay();
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->score(), 1);
    EXPECT_EQ(game->scoreLabel()->getString(), "1");
    EXPECT_TRUE(game->turnsBack());
    const float a = game->angle();
    frames(10);
    EXPECT_THAT(game->angle(), FloatNear(a - 10, 1e-3f));
}

// Every target of every difficulty, the needle one degree inside and outside
// each of its two marks, a turn further on and a turn back; and the first
// draw on Easy that repeats the sector the needle is in.
TEST_F(VavivUrovaTest, ATapCountsExactlyWhileTheNeedleLiesInsideTheTargetSector) {
    struct Case {
        const char* where;
        double offset;  // from the arc's start (0) or end (1), in degrees
        int end;
        bool counts;
    };
    const Case cases[] = {
        {"one degree inside the start", 1, 0, true},   {"one degree inside the end", -1, 1, true},
        {"one degree before the start", -1, 0, false}, {"one degree past the end", 1, 1, false},
        {"inside, a turn on", 360 + 1, 0, true},       {"inside, a turn back", -360 - 1, 1, true}};
    for (int code : {1, 3, 2}) {
        const int row = vaviv_urova::rowOf(code);
        for (int d = 1; d <= vaviv_urova::kCounts[row]; ++d) {
            for (const Case& c : cases) {
                SCOPED_TRACE("code " + std::to_string(code) + " target " + std::to_string(d) +
                             ", " + c.where);
                freshGame();
                Crsy_Circle* game = play(code);
                engine::random().seed(7);
                while (game->target() != d) game->Rand_color();
                const int score = game->score();
                const vaviv_urova::Arc arc = vaviv_urova::sectorArc(row, d);
                game->placeNeedle(static_cast<float>((c.end ? arc.to : arc.from) + c.offset));
                tapPlay();
                EXPECT_EQ(game->isGameOver(), !c.counts);
                EXPECT_EQ(game->score(), c.counts ? score + 1 : score);
            }
        }
    }

    // Easy opens on target 3 and remembers none, so a first draw may give 3
    // again while the needle stands in it: the tap there counts.
    Crsy_Circle* game = play(1);
    while (game->angle() < 120) frames(1);  // the middle of sector 3
    uint32_t seed = 1;
    for (;; ++seed) {
        engine::random().seed(seed);
        if (engine::random().next() % 3 == 2) break;  // the draw that gives 3
    }
    engine::random().seed(seed);
    tapPlay();
    ASSERT_EQ(game->target(), 3);
    EXPECT_FALSE(game->isGameOver());
    // Already inside: only the mark ahead of the turned-back needle shows.
    EXPECT_EQ(visibleMarks(game), 1);
    EXPECT_TRUE(game->mark(2)->isVisible());
    frames(5);
    tapPlay();
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->score(), 2);
}

TEST_F(VavivUrovaTest, LettingTheNeedleSweepThroughTheSectorEndsTheGame) {
    Crsy_Circle* game = play(1);
    seconds(2.9);  // m1 at 180 degrees is reached at three seconds
    EXPECT_FALSE(game->isGameOver());
    seconds(0.2);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->panelScoreLabel()->getString(), "0");
    const float a = game->angle();
    frames(5);
    EXPECT_EQ(game->angle(), a);
    tapOn(game->pauseMenu().pauseButton());
    EXPECT_FALSE(engine::Director::instance().isPaused());  // nothing once the game is over
    key(engine::kKeyBack);  // the back key still leaves, from the panel too
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 1"));
}

TEST_F(VavivUrovaTest, SpeedRisesAtItsMilestones) {
    Crsy_Circle* game = play(3);
    struct Step {
        int score;
        float speed;
    };
    for (Step s :
         {Step{9, 1.0f}, Step{10, 1.3f}, Step{49, 2.5f}, Step{50, 2.7f}, Step{150, 4.5f}}) {
        while (game->score() < s.score) game->Rand_color();
        EXPECT_THAT(speed(), FloatNear(s.speed, 1e-4f)) << s.score;
    }
}

TEST_F(VavivUrovaTest, TheBestIsKeptByDifficultyCodeOnlyWhenBeatenWithSparkles) {
    for (int score : {4, 5}) {
        SCOPED_TRACE(score);
        freshGame();
        engine::store().setInt("High_Score_3", 4);
        auto& store = dynamic_cast<engine::MemoryStore&>(engine::store());
        const int flushes = store.flushCount();
        Crsy_Circle* game = play(3);  // Medium
        EXPECT_EQ(game->bestLabel()->getString(), "4");
        while (game->score() < score) game->Rand_color();
        // Half a turn from the middle of the target: outside it, the tap ends the game.
        const vaviv_urova::Arc arc = vaviv_urova::sectorArc(1, game->target());
        game->placeNeedle(static_cast<float>((arc.from + arc.to) / 2 + 180));
        tapPlay();
        ASSERT_TRUE(game->isGameOver());
        const bool beaten = score > 4;
        EXPECT_EQ(engine::store().getInt("High_Score_3"), beaten ? 5 : 4);
        EXPECT_EQ(store.flushCount(), flushes + (beaten ? 1 : 0));
        EXPECT_EQ(game->panelBestLabel()->getString(), beaten ? "5" : "4");
        seconds(1.4);
        EXPECT_EQ(soundsPlayed("Sparkle 3.mp3"), beaten ? 1 : 0);  // at 0.5 + 0.75 s
        EXPECT_EQ(soundsPlayed("Sparkle 4.mp3"), 0);
        seconds(0.3);
        EXPECT_EQ(soundsPlayed("Sparkle 4.mp3"), beaten ? 1 : 0);
    }
}

TEST_F(VavivUrovaTest, PanelRetryAndHomeAndTheHomeButtonsLongLock) {
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        freshGame();
        Crsy_Circle* game = play(2);
        tapPlay();
        seconds(0.3);
        tapOn(retry ? game->retryButton() : game->panelHomeButton());
        seconds(0.35);
        EXPECT_TRUE(replaces.empty());  // the button's press first
        seconds(0.1);
        EXPECT_THAT(replaces,
                    ElementsAre(retry ? "Crsy_Circle fade 0.5" : "LevelScreenWhell fade 0.5"));
    }

    freshGame();
    Crsy_Circle* game = play(1);
    tapOn(game->homeButton());
    EXPECT_TRUE(game->isTapLocked());
    tapPlay();
    EXPECT_FALSE(game->isGameOver());  // the tap was locked out
    seconds(0.45);
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 0.5"));
}

TEST_F(VavivUrovaTest, PauseHoldsTheNeedleAcrossTheBackgroundAndTheBackKeyStillLeaves) {
    Crsy_Circle* game = play(2);
    seconds(0.3);
    tapOn(game->pauseMenu().pauseButton());
    const float a = game->angle();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    seconds(1);
    EXPECT_EQ(game->angle(), a);
    tapOn(game->pauseMenu().resumeButton());
    seconds(0.2);
    EXPECT_GT(game->angle(), a);

    tapOn(game->pauseMenu().pauseButton());
    key(engine::kKeyBack);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 1"));
    seconds(1.05);
    EXPECT_EQ(sceneName(), "LevelScreenWhell");
    EXPECT_EQ(soundsPlayed("RoundCircleWrong1.mp3"), 0);  // no sweep behind the fade
}

// The colour of the row's table the wheel picture shows under the needle.
int colourUnderNeedle(const Crsy_Circle* game, int row) {
    cairo_surface_t* s = game->wheel()->getPicture()->surface();
    cairo_surface_flush(s);
    const double a = game->angle() * M_PI / 180.0;
    const double c = cairo_image_surface_get_width(s) / 2.0;
    const int x = static_cast<int>(c + std::sin(a) * 200),
              y = static_cast<int>(c - std::cos(a) * 200);
    const uint32_t px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                          y * cairo_image_surface_get_stride(s))[x];
    for (int d = 1; d <= vaviv_urova::kCounts[row]; ++d) {
        const arcade::Rgb& w = vaviv_urova::kColours[row][d];
        if (std::abs(w.r - int((px >> 16) & 0xff)) < 8 &&
            std::abs(w.g - int((px >> 8) & 0xff)) < 8 && std::abs(w.b - int(px & 0xff)) < 8)
            return d;
    }
    return 0;  // a spoke between two sectors
}

TEST_F(VavivUrovaTest, APlayerWhoTapsOnceTheNeedleLiesOnTheTargetColourPassesThirty) {
    for (int code : {1, 3, 2}) {
        SCOPED_TRACE(code);
        freshGame();
        Crsy_Circle* game = play(code);
        const int row = vaviv_urova::rowOf(code);
        for (int frame = 0; game->score() < 32 && !game->isGameOver() && frame < 40000; ++frame) {
            frames(1);
            // What the child sees: the needle over the colour it is tinted with.
            if (colourUnderNeedle(game, row) == game->target()) tapPlay();
        }
        EXPECT_GE(game->score(), 32);
        EXPECT_FALSE(game->isGameOver());
    }
}

}  // namespace
}  // namespace mandap::testing
