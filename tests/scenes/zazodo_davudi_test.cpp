// Zazodo Davudi: the still ring before the first touch, turning while held,
// the sector tags, the bounces and their speed-ups, the miss, the popup's
// record, pause and the back key, and a whole game played by the picture.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/memory_store.h"
#include "engine/services/picture_cache.h"
#include "game_test.h"
#include "scenes/arcade/zazodo_davudi.h"
#include "scenes/arcade/zazodo_davudi_layout.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Every hold and launch below uses this height, so only x decides which way the ring turns.
constexpr float kLowY = 300;

// The helpers let a test open a level, force a landing with a known outcome and find what the
// landing produced, without steering the ring by touch.
class ZazodoDavudiTest : public GameTest {
  protected:
    // The level is a global, so it has to be set before the scene is opened.
    WhellPlayArea* play(int level) {
        WhichLevel = level;
        return open<WhellPlayArea>();
    }
    // Forces a landing at once by tagging the ring and calling the landing handler directly. For a
    // miss the next colour in the cycle is used, which differs from the dot's whenever n is above
    // 1: with n = 4, colour 2 gives 3 and colour 4 wraps to 1.
    static void land(WhellPlayArea* game, bool match) {
        const int n = game->colourCount();
        game->ring()->setTag(match ? game->dotColour() : game->dotColour() % n + 1);
        game->Dot_Action();
    }
    // Null means that the popup has not been opened yet, which the timing checks rely on.
    static WhellGameOverPopup* popupOf(WhellPlayArea* game) {
        for (engine::Node* n : game->getChildren()) {
            if (auto* p = dynamic_cast<WhellGameOverPopup*>(n)) return p;
        }
        return nullptr;
    }
    // Counts hits and misses together, so a test about timing need not care which colour was under
    // the dot.
    static int landings() {
        return soundsPlayed("RoundCircle.mp3") + soundsPlayed("RoundCircleWrong.mp3");
    }
};

TEST_F(ZazodoDavudiTest, TheFirstTouchLaunchesTheDotAndHoldingTurnsTheRingByEightAFrame) {
    WhellPlayArea* game = play(1);
    // Longer than the 1.2 s drop, so a dot that fell without a touch would be noticed.
    seconds(2);
    EXPECT_EQ(game->ring()->getRotation(), 0);
    EXPECT_EQ(game->dot()->getPosition(), engine::Vec2(384, 512));
    EXPECT_TRUE(game->isWaiting());

    touch(engine::TouchPhase::BEGAN, 100, kLowY);
    frames(1);  // from 0 the first step wraps to 360
    EXPECT_EQ(game->ring()->getRotation(), 360);
    EXPECT_FALSE(game->isWaiting());
    frames(1);  // the tag follows a frame later: sector 3 of Easy
    EXPECT_EQ(game->ring()->getTag(), 3);
    // Sixteen frames held so far: the first gave 360 and the other fifteen took off 8 each, 360 -
    // 120 = 240. The tag still belongs to the previous angle.
    frames(14);
    EXPECT_EQ(game->ring()->getRotation(), 240);
    EXPECT_EQ(game->ring()->getTag(), 3);  // from 248
    touch(engine::TouchPhase::ENDED, 100, kLowY);
    // The angle stays put after the release while the tag catches up with it, moving from sector 3
    // to sector 2.
    frames(5);
    EXPECT_EQ(game->ring()->getRotation(), 240);
    EXPECT_EQ(game->ring()->getTag(), 2);
    // The dot drops 180 in 1.2 s onto the ring's lower edge, then lands.
    EXPECT_EQ(landings(), 0);
    // The 21 frames since the touch are 0.35 s, so this brings the total to 1.25 s, just past the
    // landing.
    seconds(0.9);
    EXPECT_EQ(landings(), 1);
}

TEST_F(ZazodoDavudiTest, TheHalvesMeetAt384AndACancelledTouchStopsTheRing) {
    struct Case {
        float x;
        bool cancel;
        float after3;  // rotation after three frames held
    };
    // Three frames at 384 go 360, 352, 344, and at 385 they go 8, 16, 24. A touch at 384.5 falls
    // between the halves and turns nothing. The cancelled one keeps the single step it made.
    const Case cases[] = {{384, false, 344}, {384.5f, false, 0}, {385, false, 24}, {700, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        freshGame();
        WhellPlayArea* game = play(2);
        touch(engine::TouchPhase::BEGAN, c.x, kLowY);
        frames(c.cancel ? 1 : 3);
        if (c.cancel) {
            touch(engine::TouchPhase::CANCELLED, c.x, kLowY);
            // Had the hold survived the cancel, these frames would have carried the ring on from 8
            // to 48.
            frames(5);
        }
        EXPECT_EQ(game->ring()->getRotation(), c.after3);
    }
}

TEST_F(ZazodoDavudiTest, SpeedUpsShowAndShortenTheBounce) {
    struct Case {
        int before;
        float bounce;
        bool label;
    };
    // The landing adds one point, so these reach 9, 10, 60 and 180. Only 9 is not a milestone, and
    // it keeps the 1.5 s bounce with no label.
    const Case cases[] = {{8, 1.5f, false}, {9, 1.3f, true}, {59, 0.9f, true}, {179, 0.68f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        freshGame();
        WhellPlayArea* game = play(3);
        Var_Counter = c.before;
        land(game, true);
        EXPECT_EQ(game->scoreLabel()->getString(), std::to_string(c.before + 1));
        EXPECT_EQ(game->speedUpLabel()->getNumberOfRunningActions(), c.label ? 1u : 0u);
        // Read after the forced landing, which plays a sound of its own.
        const int before = landings();
        // The squash takes 0.05 s, then one jump of the bounce time.
        seconds(0.05 + c.bounce - 0.04);
        EXPECT_EQ(landings(), before);
        // The two waits bracket the landing: for a bounce of 1.5 s it is due at 1.55 s, and the
        // checks fall at 1.51 s and 1.57 s.
        seconds(0.06);
        EXPECT_EQ(landings(), before + 1);
    }
}

// Successive matches toggle the flash background, the first bringing it to full opacity and the
// second back to none.
TEST_F(ZazodoDavudiTest, AMatchFlashesTheBackgroundAndAMissBurstsTheDotAndLocksInput) {
    WhellPlayArea* game = play(2);
    land(game, true);
    seconds(0.5);
    EXPECT_EQ(game->flashBackground()->getOpacity(), 255);
    land(game, true);
    seconds(0.5);
    EXPECT_EQ(game->flashBackground()->getOpacity(), 0);

    // Colour and position are taken before the miss, because the burst must match the dot as it
    // was when it landed.
    const int colour = game->dotColour();
    const engine::Vec2 at = game->dot()->getPosition();
    land(game, false);
    // The single entry also shows that neither opening the scene nor the two matches vibrated.
    EXPECT_THAT(hostCalls(), ElementsAre("vibrate 60"));
    EXPECT_EQ(game->dot()->getTag(), 2);
    EXPECT_FALSE(game->dot()->isVisible());
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    bool burst = false;
    for (engine::Node* n : game->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) {
            burst = true;
            EXPECT_EQ(p->getPictureFile(), "PlayareaParti_" + std::to_string(colour) + ".png");
            EXPECT_EQ(p->getPosition(), at + engine::Vec2(0, 22));
        }
    }
    EXPECT_TRUE(burst);
    // The popup is absent at 0.65 s and present at 0.75 s after the miss.
    seconds(0.65);
    EXPECT_EQ(popupOf(game), nullptr);
    seconds(0.1);
    ASSERT_NE(popupOf(game), nullptr);
    EXPECT_EQ(popupOf(game)->getLocalZOrder(), 1000);
    seconds(0.8);  // input back at 1.5 s; the scene ignores touches (dot tag 2)
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    const float r = game->ring()->getRotation();
    touch(engine::TouchPhase::BEGAN, 100, kLowY);
    frames(3);
    touch(engine::TouchPhase::ENDED, 100, kLowY);
    EXPECT_EQ(game->ring()->getRotation(), r);
}

TEST_F(ZazodoDavudiTest, ThePopupKeepsOnlyAStrictlyBeatenRecord) {
    // Seven only equals the stored record and must leave it alone; eight beats it.
    for (int score : {7, 8}) {
        SCOPED_TRACE(score);
        freshGame();
        engine::store().setInt("key22", 7);
        auto& store = dynamic_cast<engine::MemoryStore&>(engine::store());
        // Counted after the record is stored, so only flushes made by the game itself show up in
        // the difference.
        const int flushes = store.flushCount();
        WhellPlayArea* game = play(2);
        EXPECT_EQ(game->bestLabel()->getString(), "7");
        Var_Counter = score;
        land(game, false);
        seconds(0.75);
        WhellGameOverPopup* popup = popupOf(game);
        ASSERT_NE(popup, nullptr);
        const bool beaten = score > 7;
        EXPECT_EQ(engine::store().getInt("key22"), beaten ? 8 : 7);
        EXPECT_EQ(store.flushCount(), flushes + (beaten ? 1 : 0));
        EXPECT_EQ(popup->bestLabel()->getString(), beaten ? "8" : "7");
        int sparkles = 0;
        for (engine::Node* n : popup->getChildren())
            sparkles += n->getDescription().find("sparkel") != std::string::npos ? 1 : 0;
        EXPECT_EQ(sparkles, beaten ? 4 : 0);
        // The popup's own lock runs 0.7 s from when it opened, and input
        // comes back 1.5 s after the miss.
        tapOn(popup->retryButton());
        EXPECT_THAT(replaces, IsEmpty());
        seconds(0.75);
        tapOn(popup->retryButton());
        EXPECT_THAT(replaces, ElementsAre("WhellPlayArea fade 1"));
        seconds(0.2);  // the fourth sparkle chimes 1.0 s after the popup opened
        EXPECT_EQ(soundsPlayed("Sparkle 4.mp3"), beaten ? 1 : 0);
    }
}

TEST_F(ZazodoDavudiTest, PausedStaysPausedAcrossTheBackgroundAndTheBackKeyStillLeaves) {
    WhellPlayArea* game = play(1);
    tap(600, kLowY);
    seconds(0.5);
    // Any nonzero score will do; it makes the reset by the back key visible.
    Var_Counter = 3;
    tapOn(game->pauseMenu().pauseButton());
    EXPECT_TRUE(engine::Director::instance().isPaused());
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    frames(5);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    key(engine::kKeyBack);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_EQ(Var_Counter, 0);
    seconds(1.05);
    EXPECT_EQ(sceneName(), "LevelScreenWhell");
    // The dot had about 0.7 s left to fall, less than the fade lasts, so a game still running
    // behind the fade would have landed it.
    EXPECT_EQ(landings(), 0);
}

TEST_F(ZazodoDavudiTest, TheBackKeyOverThePopupLeavesThroughTheGameBeneath) {
    WhellPlayArea* game = play(2);
    Var_Counter = 4;
    land(game, false);
    seconds(1.6);  // the popup is up and input is back
    ASSERT_NE(popupOf(game), nullptr);
    key(engine::kKeyBack);
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 1"));
    // Input is locked again while the fade runs and returns with the level screen.
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    EXPECT_EQ(Var_Counter, 0);
    seconds(1.05);
    EXPECT_EQ(sceneName(), "LevelScreenWhell");
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
}

// The colour of the table the ring picture shows under the landing point.
int colourAtLanding(const engine::Sprite* ring) {
    cairo_surface_t* s = ring->getPicture()->surface();
    cairo_surface_flush(s);
    // Bearings run clockwise from the top of the picture. The landing point is straight below the
    // centre, at 180, and turning the ring clockwise moves an earlier bearing there: at rotation
    // 90 the picture's 90 is at the bottom.
    const double bearing = (180.0 - ring->getRotation()) * M_PI / 180.0;
    const double c = cairo_image_surface_get_width(s) / 2.0, r = zazodo_davudi::kLandingDrop;
    const int x = static_cast<int>(c + std::sin(bearing) * r);
    // Rows count downwards, so the cosine is subtracted: at rotation 0 it is -1 and y becomes c +
    // r.
    const int y = static_cast<int>(c - std::cos(bearing) * r);
    // The stride is in bytes, so the row is found before the cast and x then counts whole pixels.
    const uint32_t px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                          y * cairo_image_surface_get_stride(s))[x];
    for (int k = 1; k <= 6; ++k) {
        const arcade::Rgb& w = zazodo_davudi::kColours[k];
        if (std::abs(w.r - int((px >> 16) & 0xff)) < 8 &&
            std::abs(w.g - int((px >> 8) & 0xff)) < 8 && std::abs(w.b - int(px & 0xff)) < 8)
            return k;
    }
    // No table colour is near enough, as on a blended edge. The player below never wants 0, so it
    // keeps turning.
    return 0;
}

TEST_F(ZazodoDavudiTest, APlayerWhoHoldsTheRingUntilItsPictureShowsTheDotsColourPassesThirty) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        freshGame();
        WhellPlayArea* game = play(level);
        ASSERT_NE(game->ring()->getPicture(), nullptr);
        bool holding = false;
        tap(600, kLowY);  // launches the dot
        // A miss changes the dot's tag from 1 and ends the loop; the frame limit stops a game that
        // makes no progress from hanging the test.
        for (int frame = 0; Var_Counter < 32 && game->dot()->getTag() == 1 && frame < 20000;
             ++frame) {
            int want = 0;
            for (int k = 1; k <= game->colourCount(); ++k)
                if (arcade::tint(zazodo_davudi::kColours[k]) == game->dot()->getColor()) want = k;
            ASSERT_NE(want, 0);
            const bool there = colourAtLanding(game->ring()) == want;
            // Touches are sent only when the hold has to change, so one press lasts until the
            // wanted colour arrives and one release follows it.
            if (!there && !holding) touch(engine::TouchPhase::BEGAN, 600, kLowY);
            if (there && holding) touch(engine::TouchPhase::ENDED, 600, kLowY);
            holding = !there;
            frames(1);
        }
        EXPECT_GE(Var_Counter, 32);
        EXPECT_EQ(soundsPlayed("RoundCircleWrong.mp3"), 0);
    }
}

}  // namespace
}  // namespace mandap::testing
