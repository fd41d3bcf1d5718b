// Dizid Evar: turning the wheel, the falls and their speed-ups, the miss with
// its best score and celebration, pause and the back keys, the popup, and a
// whole game played by reading the ball and the wheel picture.

#include <gmock/gmock.h>

#include <cmath>

#include "app/clock_hold.h"
#include "app/host_callbacks.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/memory_store.h"
#include "engine/services/picture_cache.h"
#include "game_test.h"
#include "scenes/arcade/dizid_evar.h"
#include "scenes/arcade/dizid_evar_layout.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Below the score band, either side; the layer's squeeze keeps y 300 low.
constexpr float kLeftX = 200, kRightX = 600, kLowY = 300;
// The ball's fall, from above the top edge into the wheel's top sector.
constexpr float kFallHeight = dizid_evar::kBallStartY - dizid_evar::kBallLandY;
constexpr float kHalfWayY = (dizid_evar::kBallStartY + dizid_evar::kBallLandY) / 2;

class DizidEvarTest : public GameTest {
  protected:
    PlayArea* play(int level) {
        WhichLevel = level;
        return open<PlayArea>();
    }

    // Lands the ball now on a wheel that matches it or not.
    static void land(PlayArea* game, bool match) {
        const int n = game->colourCount();
        game->wheel()->setTag(match ? game->currentColour() : game->currentColour() % n + 1);
        game->Check_GameStatus();
    }

    static std::vector<engine::Node*> childrenNamed(engine::Node* parent, const std::string& what) {
        std::vector<engine::Node*> out;
        for (engine::Node* n : parent->getChildren()) {
            if (n->getDescription().find(what) != std::string::npos) out.push_back(n);
        }
        return out;
    }

    static GameOverPopup* popupOf(PlayArea* game) {
        for (engine::Node* n : game->getChildren()) {
            if (auto* p = dynamic_cast<GameOverPopup*>(n)) return p;
        }
        return nullptr;
    }
};

TEST_F(DizidEvarTest, TapsOnTheHalvesTurnTheWheelASectorAndTheTagWraps) {
    struct Case {
        int level;
        std::vector<float> taps;  // x of each tap
        std::vector<int> tags;
        float rotation;
    };
    const Case cases[] = {
        {1, {kRightX}, {2}, 180},
        {1, {kLeftX}, {2}, -180},
        {1, {kRightX, kRightX}, {2, 1}, 360},
        {2, {kRightX, kRightX, kRightX, kRightX}, {2, 3, 4, 1}, 360},
        {2, {kLeftX, kLeftX, kRightX}, {4, 3, 4}, -90},
        {3, {kLeftX, 384}, {6, 5}, -120},  // x = 384 is the left half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        freshGame();
        PlayArea* game = play(c.level);
        EXPECT_EQ(game->wheel()->getTag(), 1);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            tap(c.taps[i], kLowY);
            EXPECT_EQ(game->wheel()->getTag(), c.tags[i]) << i;
        }
        frames(2);
        EXPECT_THAT(game->wheel()->getRotation(), FloatNear(c.rotation, 1e-3f));
    }
}

TEST_F(DizidEvarTest, TapsInsideTheLockOrTheScoreBandDoNotTurnIt) {
    PlayArea* game = play(2);
    // A second tap one frame after the first is inside the 0.032 s lock.
    touch(engine::TouchPhase::BEGAN, kRightX, kLowY);
    frames(1);
    touch(engine::TouchPhase::ENDED, kRightX, kLowY);
    touch(engine::TouchPhase::BEGAN, kRightX, kLowY);
    frames(1);
    touch(engine::TouchPhase::ENDED, kRightX, kLowY);
    frames(1);
    EXPECT_EQ(game->wheel()->getTag(), 2);
    // Two frames later the lock is over.
    tap(kRightX, kLowY);
    EXPECT_EQ(game->wheel()->getTag(), 3);

    // The band starts at 762 in the layer, 712 on the squeezed screen.
    tap(kRightX, 713);
    tap(kLeftX, 1000);
    EXPECT_EQ(game->wheel()->getTag(), 3);
    tap(kRightX, 711);
    EXPECT_EQ(game->wheel()->getTag(), 4);
}

TEST_F(DizidEvarTest, TheFirstBallFallsForThreeSecondsAfterASecondAndTheNextIsPreviewed) {
    PlayArea* game = play(2);
    EXPECT_EQ(game->ball()->getPosition(),
              engine::Vec2(dizid_evar::kBallX, dizid_evar::kBallStartY));
    EXPECT_EQ(game->ball()->getColor(), arcade::tint(dizid_evar::kColours[game->currentColour()]));
    EXPECT_EQ(game->preview()->getColor(), arcade::tint(dizid_evar::kColours[game->nextColour()]));
    seconds(2.5);  // half-way down
    EXPECT_THAT(game->ball()->getPositionY(), FloatNear(kHalfWayY, 6));
    // Turn to the ball, then see the match take the preview's colour.
    while (game->wheel()->getTag() != game->currentColour()) tap(kRightX, kLowY);
    const engine::Color3B previewed = game->preview()->getColor();
    seconds(1.55);
    EXPECT_EQ(var_ScoreCounter, 1);
    EXPECT_EQ(game->scoreLabel()->getString(), "1");
    EXPECT_EQ(game->ball()->getColor(), previewed);
    EXPECT_EQ(soundsPlayed("RoundCircle.mp3"), 1);
}

TEST_F(DizidEvarTest, ScoreMilestonesShortenTheFallAndSomeShowSpeedUp) {
    struct Case {
        int before;
        float fall;
        bool label;
    };
    // The rule's own fall times and milestones, kept here rather than read from the scene.
    const Case cases[] = {{8, 2.7f, false}, {9, 2.2f, true},  {14, 1.8f, true}, {19, 1.4f, true},
                          {29, 1.3f, true}, {39, 1.2f, true}, {49, 1.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        freshGame();
        PlayArea* game = play(2);
        var_ScoreCounter = c.before;
        land(game, true);
        EXPECT_EQ(var_ScoreCounter, c.before + 1);
        EXPECT_FALSE(game->ball()->isVisible());
        EXPECT_EQ(childrenNamed(game, "\"Speed Up\"").size(), c.label ? 1u : 0u);
        // 0.2 s hidden, then the fall: half-way at half its time.
        seconds(0.2 + c.fall / 2);
        EXPECT_TRUE(game->ball()->isVisible());
        // Within a frame and a half of its fall, which tells each time from the next.
        EXPECT_THAT(game->ball()->getPositionY(),
                    FloatNear(kHalfWayY, kFallHeight / (c.fall * 60) * 1.5f));
    }
}

TEST_F(DizidEvarTest, AMissBurstsTheBallAndOpensThePopupAfterAMoment) {
    PlayArea* game = play(3);
    var_ScoreCounter = 4;
    engine::store().setInt("key3", 9);
    const int colour = game->currentColour();
    land(game, false);
    EXPECT_FALSE(game->ball()->isVisible());
    EXPECT_FALSE(game->pauseMenu().pauseButton()->isEnabled());
    EXPECT_EQ(soundsPlayed("RoundCircleWrong.mp3"), 1);
    EXPECT_THAT(hostCalls(), ElementsAre("vibrate 60"));
    std::vector<engine::Node*> bursts = childrenNamed(game, "Fruit_CuttingNew.plist");
    ASSERT_EQ(bursts.size(), 1u);
    auto* burst = static_cast<engine::ParticleSystem*>(bursts[0]);
    EXPECT_EQ(burst->getPictureFile(), "Particle_Obj_" + std::to_string(colour) + ".png");
    EXPECT_EQ(burst->getLocalZOrder(), 15);
    EXPECT_TRUE(game->isTapLocked());

    seconds(0.55);
    EXPECT_EQ(popupOf(game), nullptr);
    seconds(0.1);
    GameOverPopup* popup = popupOf(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100000);
    EXPECT_EQ(popup->scoreLabel()->getString(), "4");
    EXPECT_EQ(popup->bestLabel()->getString(), "9");
    EXPECT_EQ(engine::store().getInt("key3"), 9);
    // The popup swallows: a tap on the wheel's half no longer turns it.
    seconds(0.3);
    const int tag = game->wheel()->getTag();
    tap(kRightX, kLowY);
    EXPECT_EQ(game->wheel()->getTag(), tag);
}

TEST_F(DizidEvarTest, OnlyAStrictlyBeatenBestIsStoredAndCelebrated) {
    for (int score : {5, 6}) {
        SCOPED_TRACE(score);
        freshGame();
        engine::store().setInt("key2", 5);
        auto& store = dynamic_cast<engine::MemoryStore&>(engine::store());
        const int flushes = store.flushCount();
        PlayArea* game = play(2);
        var_ScoreCounter = score;
        land(game, false);
        const bool beaten = score > 5;
        EXPECT_EQ(engine::store().getInt("key2"), beaten ? 6 : 5);
        EXPECT_EQ(store.flushCount(), flushes + (beaten ? 1 : 0));
        EXPECT_EQ(game->bestLabel()->getString(), beaten ? "6" : "5");
        seconds(0.85);
        std::vector<engine::Node*> sparkles = childrenNamed(game, "sparkel");
        ASSERT_EQ(sparkles.size(), beaten ? 4u : 0u);
        if (beaten) {
            EXPECT_EQ(sparkles[0]->getLocalZOrder(), 10000000);
            EXPECT_EQ(popupOf(game)->bestLabel()->getString(), "6");
        }
        seconds(1.0);  // the fourth restarts at 0.8 + 1.0 s
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(soundsPlayed("Sparkle " + std::to_string(k) + ".mp3"), beaten ? 1 : 0) << k;
    }
}

TEST_F(DizidEvarTest, PauseStopsTheClockEvenAcrossTheBackgroundUntilResume) {
    PlayArea* game = play(1);
    seconds(1.5);
    tapOn(game->pauseMenu().pauseButton());
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_THAT(game->pauseMenu().overlay()->getScale(), FloatNear(1.6f, 1e-6f));
    EXPECT_EQ(game->pauseMenu().resumeButton()->getScale(), 1);
    EXPECT_FALSE(game->pauseMenu().pauseButton()->isEnabled());
    const float y = game->ball()->getPositionY();

    // The overlay takes the touches meant for the wheel.
    tap(kRightX, kLowY);
    app.applicationDidEnterBackground();
    frames(10);
    app.applicationWillEnterForeground();
    Resume();  // the host's own resume after an ad
    seconds(1);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_EQ(game->ball()->getPositionY(), y);
    EXPECT_EQ(game->wheel()->getTag(), 1);

    tapOn(game->pauseMenu().resumeButton());
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_FALSE(isClockHeld());
    EXPECT_EQ(game->pauseMenu().overlay()->getScale(), 0);
    EXPECT_TRUE(game->pauseMenu().pauseButton()->isEnabled());
    EXPECT_EQ(soundsPlayed("Tap Button SFX.mp3"), 2);
    seconds(0.2);
    EXPECT_LT(game->ball()->getPositionY(), y);
}

TEST_F(DizidEvarTest, TheBackKeyLeavesForTheDifficultyScreenWhilePlayingPausedOrOverThePopup) {
    for (const char* when : {"playing", "paused", "popup"}) {
        SCOPED_TRACE(when);
        freshGame();
        PlayArea* game = play(2);
        seconds(0.5);
        if (std::string(when) == "paused") tapOn(game->pauseMenu().pauseButton());
        if (std::string(when) == "popup") {
            land(game, false);
            seconds(0.7);
            ASSERT_NE(popupOf(game), nullptr);
        }
        audio().clearEvents();
        key(engine::kKeyBack);
        EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 1"));
        EXPECT_FALSE(engine::Director::instance().isPaused());
        EXPECT_FALSE(engine::Director::instance().isInputEnabled());
        // The game stops where it is: no ball lands behind the fade.
        seconds(1.05);
        EXPECT_EQ(sceneName(), "LevelScreenWhell");
        EXPECT_TRUE(engine::Director::instance().isInputEnabled());
        EXPECT_EQ(soundsPlayed("RoundCircleWrong.mp3") + soundsPlayed("RoundCircle.mp3"), 0);
    }
}

TEST_F(DizidEvarTest, HomeLeavesWithoutTheBallLanding) {
    PlayArea* game = play(1);
    seconds(3.5);
    tapOn(game->homeButton());
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 1"));
    EXPECT_EQ(soundsPlayed("Tap Button SFX.mp3"), 1);
    seconds(1.1);
    EXPECT_EQ(sceneName(), "LevelScreenWhell");
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));  // no vibration: no miss
}

TEST_F(DizidEvarTest, PopupIgnoresTapsAtFirstThenRetriesOrGoesHome) {
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        freshGame();
        PlayArea* game = play(3);
        land(game, false);
        seconds(0.6);
        GameOverPopup* popup = popupOf(game);
        ASSERT_NE(popup, nullptr);
        engine::Node* button =
            retry ? static_cast<engine::Node*>(popup->retryButton()) : popup->homeButton();
        tapOn(button);  // inside the popup's 0.2 s
        EXPECT_THAT(replaces, IsEmpty());
        seconds(0.2);
        tapOn(button);
        EXPECT_THAT(replaces, ElementsAre(retry ? "PlayArea fade 1" : "LevelScreenWhell fade 1"));
        seconds(1.05);
        EXPECT_EQ(sceneName(), retry ? "PlayArea" : "LevelScreenWhell");
        EXPECT_EQ(WhichLevel, 3);
        if (retry) {
            EXPECT_EQ(var_ScoreCounter, 0);
        }
    }
}

// Which colour of the table the picture shows at the top of the wheel: the
// wheel picture's pixel at the sector band, turned by the wheel's rotation.
int colourOnTop(const engine::Sprite* wheel) {
    cairo_surface_t* s = wheel->getPicture()->surface();
    cairo_surface_flush(s);
    const double a = -wheel->getRotation() * M_PI / 180.0;  // picture bearing now on top
    const double c = cairo_image_surface_get_width(s) / 2.0, r = dizid_evar::kWheelRadius * 0.6;
    const int x = static_cast<int>(c + std::sin(a) * r), y = static_cast<int>(c - std::cos(a) * r);
    const uint32_t px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                          y * cairo_image_surface_get_stride(s))[x];
    const int red = (px >> 16) & 0xff, green = (px >> 8) & 0xff, blue = px & 0xff;
    for (int k = 1; k <= 6; ++k) {
        const arcade::Rgb& want = dizid_evar::kColours[k];
        if (std::abs(want.r - red) < 8 && std::abs(want.g - green) < 8 &&
            std::abs(want.b - blue) < 8)
            return k;
    }
    return 0;
}

int colourOf(const engine::Color3B& tint) {
    for (int k = 1; k <= 6; ++k) {
        if (arcade::tint(dizid_evar::kColours[k]) == tint) return k;
    }
    return 0;
}

TEST_F(DizidEvarTest, APlayerWhoTurnsTheWheelPictureToTheBallPassesFiftyOnMedium) {
    PlayArea* game = play(2);
    ASSERT_NE(game->wheel()->getPicture(), nullptr);
    frames(3);
    // Always the shorter way round; the picture, not the tag, says what is on top.
    while (var_ScoreCounter < 55 && soundsPlayed("RoundCircleWrong.mp3") == 0) {
        const int want = colourOf(game->ball()->getColor());
        ASSERT_NE(want, 0);
        const int top = colourOnTop(game->wheel());
        ASSERT_NE(top, 0) << "rotation " << game->wheel()->getRotation();
        if (top == want) {
            frames(1);
            continue;
        }
        // Sector k + 1 sits counter-clockwise of k, so a clockwise turn brings it up.
        const int clockwise = (want - top + 4) % 4;
        tap(clockwise <= 2 ? kRightX : kLeftX, kLowY);
        frames(1);  // the turn takes 0.03 s
    }
    EXPECT_GE(var_ScoreCounter, 55);
    EXPECT_EQ(soundsPlayed("RoundCircleWrong.mp3"), 0);
    EXPECT_THAT(hostCalls(), IsEmpty());
}

}  // namespace
}  // namespace mandap::testing
