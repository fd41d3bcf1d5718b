// The groom's haldi around its reveal: the bowl that starts a stroke and
// shrinks, the home and next buttons with their lock, the back key, blinking.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/nodes/particle_system.h"
#include "engine/runtime/event_listener.h"

#include "scenes/wedding/groom_haldi.h"
#include "scenes/wedding/groom_haldi_layout.h"
#include "tests/scenes/game_test.h"
#include "tests/scenes/scene_nodes.h"

namespace mandap::testing {
namespace {

namespace L = haldi_layout;
using ::testing::Contains;
using ::testing::Not;

// Drives the groom's haldi scene with queued touches and keys and checks what can be seen from
// outside: the bowl's scale, the hand's position, the sounds, the running scene and TapNext. Each
// test starts with the scene already open and one frame run, so its nodes can be looked up by
// picture. A stroke is a press on the bowl, moves over the checkpoints and a lift, with a frame
// after each. Reaching the last checkpoint opens the next button, which the later tests use as
// their sign of completion.
class GroomHaldiTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Director::instance().runWithScene(Boy_haldi::createScene());
        frames(1);
        haldi = runningLayer<Boy_haldi>();
        // A fatal failure here makes gtest skip the test body, so the tests use haldi and bowl
        // without checking them for null.
        ASSERT_NE(haldi, nullptr);
        bowl = spriteShowing(haldi, "Boy_haldi_Bowl.png");
        ASSERT_NE(bowl, nullptr);
    }

    // touch only queues the event; the frame after it lets the scene handle it, so a caller can
    // check the result straight away.
    static void down(float x, float y) {
        touch(engine::TouchPhase::BEGAN, x, y);
        frames(1);
    }
    static void move(float x, float y) {
        touch(engine::TouchPhase::MOVED, x, y);
        frames(1);
    }
    static void up(float x, float y) {
        touch(engine::TouchPhase::ENDED, x, y);
        frames(1);
    }
    // One stroke from the bowl over every checkpoint.
    static void smearEverything() {
        // The press has to land on the bowl, because moves without a stroke reach no checkpoint.
        down(L::kBowl.x, L::kBowl.y);
        for (const LayoutPoint& p : L::kCheckpoints) move(p.x, p.y);
        up(L::kHandRest.x, L::kHandRest.y);
    }
    // Matches the whole event text, so "sound Tap Button SFX.mp3" is not counted.
    long tapSounds() const {
        return std::count(audio().events().begin(), audio().events().end(), "sound TapButton.mp3");
    }

    // Both nodes belong to the scene opened in SetUp and are only borrowed here; don't use them
    // once another scene has replaced it.
    Boy_haldi* haldi = nullptr;
    engine::Sprite* bowl = nullptr;
};

TEST_F(GroomHaldiTest, EachStrokeShrinksTheBowlDownToHalfAndATapDuringAStrokeDoesNothing) {
    down(L::kBowl.x, L::kBowl.y);
    EXPECT_TRUE(haldi->isStrokeOn());
    EXPECT_EQ(tapSounds(), 1);
    // A lost touch leaves the stroke on: the bowl then takes no new press.
    touch(engine::TouchPhase::CANCELLED, L::kBowl.x, L::kBowl.y);
    frames(1);
    // The tap animation runs for half a second, swelling the bowl before it settles a tenth
    // smaller, so the scale is read only after that.
    seconds(0.5);
    EXPECT_FLOAT_EQ(bowl->getScale(), 0.9f);
    down(L::kBowl.x, L::kBowl.y);
    seconds(0.5);
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_FLOAT_EQ(bowl->getScale(), 0.9f);
    // The lift ends the stroke that the cancelled touch left on, though the second press was
    // ignored.
    up(L::kBowl.x, L::kBowl.y);
    EXPECT_FALSE(haldi->isStrokeOn());

    // The first press already took the bowl from 1.0 to 0.9, so these presses continue at 0.8;
    // from 0.5, half the built scale, it shrinks no further.
    const float expected[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f};
    for (float s : expected) {
        down(L::kBowl.x, L::kBowl.y);
        up(L::kBowl.x, L::kBowl.y);
        seconds(0.5);
        EXPECT_NEAR(bowl->getScale(), s, 1e-5f);
    }
}

TEST_F(GroomHaldiTest, TheHandFollowsAStrokeAndGoesBackToTheBowl) {
    engine::Sprite* hand = spriteShowing(haldi, "Boy_haldi_Hand.png");
    ASSERT_NE(hand, nullptr);
    down(L::kBowl.x, L::kBowl.y);
    move(500, 500);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(500, 500));
    EXPECT_TRUE(hand->isVisible());
    up(500, 500);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(L::kHandRest.x, L::kHandRest.y));
    // Without a stroke the hand stays put.
    down(300, 300);
    move(320, 300);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(L::kHandRest.x, L::kHandRest.y));
}

TEST_F(GroomHaldiTest, HomeLocksEveryOtherTapAndLeavesAfterASecond) {
    // Set to the opposite of what home writes, so that the false below can only come from the tap.
    TapNext = true;
    tap(L::kHome.x, L::kHome.y);
    EXPECT_FALSE(TapNext);
    EXPECT_EQ(tapSounds(), 1);
    // Within the lock the bowl takes nothing.
    down(L::kBowl.x, L::kBowl.y);
    EXPECT_FALSE(haldi->isStrokeOn());
    up(L::kBowl.x, L::kBowl.y);
    EXPECT_EQ(tapSounds(), 1);
    // With the four frames spent on the touches, this is just under a second after the tap; the
    // further 0.4 s goes past it.
    seconds(0.8);
    EXPECT_EQ(sceneName(), "Boy_haldi");
    seconds(0.4);
    EXPECT_EQ(sceneName(), "LoadingScreen");
}

TEST_F(GroomHaldiTest, NextWorksOnlyOnceTheHaldiIsDone) {
    // Starts false because a working next button sets it to true; a tap before completion must
    // leave it alone.
    TapNext = false;
    tap(L::kNext.x, L::kNext.y);
    seconds(1.5);
    EXPECT_EQ(sceneName(), "Boy_haldi");
    EXPECT_FALSE(TapNext);

    smearEverything();
    ASSERT_TRUE(haldi->isNextShown());
    seconds(0.5);  // the pulse has grown it
    tap(L::kNext.x, L::kNext.y);
    EXPECT_TRUE(TapNext);
    seconds(1.2);
    EXPECT_EQ(sceneName(), "LoadingScreen");
}

TEST_F(GroomHaldiTest, TheLastCheckpointPlaysTheToolCompleteEffectOnTheGroomOnce) {
    // Searches the children afresh at each call, since the particle system is added in the middle
    // of the stroke.
    auto bursts = [this] {
        std::vector<const engine::ParticleSystem*> found;
        for (const engine::Node* n : haldi->getChildren())
            if (auto* p = dynamic_cast<const engine::ParticleSystem*>(n)) found.push_back(p);
        return found;
    };
    down(L::kBowl.x, L::kBowl.y);
    for (const LayoutPoint& p : L::kCheckpoints) {
        // It comes with the move that reaches the last checkpoint, not before.
        EXPECT_EQ(bursts().empty(), !haldi->isNextShown());
        move(p.x, p.y);
    }
    ASSERT_TRUE(haldi->isNextShown());
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getPosition(), engine::Vec2(L::kGroom.x, L::kGroom.y));
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
    // Going on over the groom does not start it again.
    move(L::kCheckpoints[0].x, L::kCheckpoints[0].y);
    up(L::kHandRest.x, L::kHandRest.y);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
}

TEST_F(GroomHaldiTest, AfterCompletionTheHandStartsOverFromTheBowl) {
    smearEverything();
    ASSERT_TRUE(haldi->isNextShown());
    engine::Sprite* hand = spriteShowing(haldi, "Boy_haldi_Hand.png");
    EXPECT_FALSE(hand->isVisible());
    // A new stroke shows the hand again; the count goes on from zero.
    down(L::kBowl.x, L::kBowl.y);
    move(L::kCheckpoints[0].x, L::kCheckpoints[0].y);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_TRUE(haldi->isStrokeOn());
    // The hand reaches a square around the finger that may hold neighbouring checkpoints too, so
    // the count is bounded rather than exact.
    EXPECT_GT(haldi->reachedCount(), 0);
    EXPECT_LT(haldi->reachedCount(), L::kMarkerCount);
}

TEST_F(GroomHaldiTest, TheGroomBlinksUntilTheHaldiIsDone) {
    engine::Sprite* eyes = spriteShowing(haldi, "Boy_haldi_Eb.png");
    ASSERT_NE(eyes, nullptr);
    EXPECT_FALSE(eyes->isVisible());
    int shutFrames = 0, blinks = 0;
    bool wasShut = false;
    // Long enough for two blinks at the slowest: a 5 s wait, 0.2 s shut and another 5 s wait make
    // 10.2 s.
    for (int f = 0; f < engine::secondsToFrames(10.5); ++f) {
        frames(1);
        shutFrames += eyes->isVisible();
        // Counts only the change from open to shut, so a blink of 12 frames adds 12 to shutFrames
        // but 1 here.
        blinks += eyes->isVisible() && !wasShut;
        wasShut = eyes->isVisible();
    }
    // Every 1 to 5 s, for 0.2 s.
    EXPECT_GE(blinks, 2);
    // At 60 frames a second 0.2 s is 12 frames, with one frame of slack per blink: three blinks
    // may take 33 to 39.
    EXPECT_NEAR(shutFrames, blinks * 12, blinks);

    smearEverything();
    // Lets a blink already under way at completion finish; the 6 s watched next outlast the
    // longest wait of 5 s, so a blink still scheduled would show.
    frames(engine::secondsToFrames(0.3));
    for (int f = 0; f < engine::secondsToFrames(6); ++f) {
        frames(1);
        ASSERT_FALSE(eyes->isVisible());
    }
}

TEST_F(GroomHaldiTest, TheBackKeyGoesToTheLoadingSceneWithTapNextAsItWas) {
    for (bool tapNext : {true, false}) {
        SCOPED_TRACE(tapNext);
        // Clears the sounds and globals of the previous case, so TapNext has to be set after it.
        // The scene is then opened anew, and haldi from SetUp is not used in this loop.
        freshGame();
        engine::Director::instance().runWithScene(Boy_haldi::createScene());
        frames(1);
        TapNext = tapNext;
        key(engine::kKeyBack);
        // Input is already off one frame after the key, while the change of scene is still to
        // come.
        EXPECT_FALSE(engine::Director::instance().isInputEnabled());
        seconds(1.1);
        EXPECT_EQ(sceneName(), "LoadingScreen");
        EXPECT_EQ(TapNext, tapNext);
        EXPECT_THAT(audio().events(), Not(Contains("sound TapButton.mp3")));
    }
}

}  // namespace
}  // namespace mandap::testing
