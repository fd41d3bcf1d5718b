// The mehndi around its reveal: the design panel and its pages, choosing a
// design, the cone picked up and put back, the next and home buttons and the
// back key, in both views.
#include <gmock/gmock.h>

#include <string>

#include "engine/nodes/layer.h"
#include "engine/runtime/event_listener.h"
#include "scenes/wedding/mehndi.h"
#include "scenes/wedding/mehndi_layout.h"
#include "tests/scenes/game_test.h"
#include "tests/scenes/scene_nodes.h"

namespace mandap::testing {
namespace {

namespace L = mehndi_layout;

// Drives the mehndi scene with simulated touches and keys and checks what the layer and the
// globals show afterwards. open() resets the game, sets choise_mhedi_View and runs the scene, and
// SetUp() leaves the hands view open, so a test for the feet calls open(false) itself. The touch
// helpers run a frame after each event, and tests then pass time with seconds() until a tap lock,
// a panel move or a scene change is over. view() reads the same global that open() sets, so
// expected positions and file names follow the view on screen.
class MehndiTest : public GameTest {
  protected:
    void open(bool hands) {
        freshGame();
        choise_mhedi_View = hands;
        engine::Director::instance().runWithScene(Lag_Mhedi::createScene());
        frames(1);
        mehndi = runningLayer<Lag_Mhedi>();
        // A failed ASSERT returns from open() alone, not from the test that called it.
        ASSERT_NE(mehndi, nullptr);
    }
    void SetUp() override {
        GameTest::SetUp();
        open(true);
    }

    static void down(LayoutPoint p) {
        touch(engine::TouchPhase::BEGAN, p.x, p.y);
        frames(1);
    }
    // One event at the target and one frame: the finger jumps there, with no points in between.
    static void move(LayoutPoint p) {
        touch(engine::TouchPhase::MOVED, p.x, p.y);
        frames(1);
    }
    static void up(LayoutPoint p) {
        touch(engine::TouchPhase::ENDED, p.x, p.y);
        frames(1);
    }
    // A tap, then long enough for any tap lock it set.
    static void tapAndSettle(LayoutPoint p, double settle = 1.6) {
        tap(p.x, p.y);
        seconds(settle);
    }
    const L::View& view() const { return L::view(choise_mhedi_View); }
    // Designs count from 1, as in the picture names, and the lookup goes by file name, so it fails
    // if a thumbnail's picture is changed.
    engine::Sprite* thumb(int n) const {
        return spriteShowing(mehndi, view().thumbPrefix + std::to_string(n) + ".png");
    }
    // Entry n - 1 belongs to design n. Each thumbnail has to exist, because the result of thumb()
    // is used without a check.
    std::vector<float> thumbScales() const {
        std::vector<float> s;
        for (int n = 1; n <= L::kDesignCount; ++n) s.push_back(thumb(n)->getScale());
        return s;
    }

    // Not owned. Each open() points it at a new layer, and it must not be used once the scene has
    // been left.
    Lag_Mhedi* mehndi = nullptr;
};

TEST_F(MehndiTest, BothViewsShowTheirOwnLimbAndStartWithDesignOne) {
    for (bool hands : {true, false}) {
        SCOPED_TRACE(hands);
        open(hands);
        EXPECT_EQ(maintan, hands ? 2 : 3);
        EXPECT_NE(spriteShowing(mehndi, view().limb), nullptr);
        EXPECT_EQ(mehndi->designPicture()->getPictureFile(),
                  std::string(view().designPrefix) + "1.png");
        EXPECT_EQ(mehndi->designPicture()->getPosition(),
                  engine::Vec2(view().designAt.x, view().designAt.y));
        // Nothing is chosen yet, so the number is 0 although the picture already shows design 1.
        EXPECT_EQ(mehndi->chosenDesign(), 0);
        // The left hand's nails are the right one's mirrored; the feet have one hem.
        int decorations = 0;
        for (engine::Node* n : mehndi->getChildren()) {
            auto* d = dynamic_cast<engine::Sprite*>(n);
            if (!d || d->getPictureFile() != view().decoration) continue;
            ++decorations;
            // A negative x scale is the mirroring: it is expected left of x = 384 and nowhere
            // else.
            EXPECT_EQ(d->getScaleX() < 0, d->getPositionX() < 384);
        }
        EXPECT_EQ(decorations, hands ? 2 : 1);
    }
}

TEST_F(MehndiTest, DrawingWithoutChoosingRevealsDesignOne) {
    down(L::kConeTrigger);
    EXPECT_TRUE(mehndi->isDrawing());
    move(L::kHandCheckpoints[4]);
    move(L::kHandCheckpoints[5]);
    up(L::kHandCheckpoints[5]);
    EXPECT_EQ(mehndi->designPicture()->getPictureFile(), "hand_mhedi_Used_1.png");
    EXPECT_GT(mehndi->checkpointMarkers().reached(), 0);
}

TEST_F(MehndiTest, AThumbnailThenAMoveRefillsChangesTheDesignAndSendsThePanelAway) {
    // Draw a little with design 1 first, so the refill has something to undo.
    down(L::kConeTrigger);
    // Any point will do for this stroke; it has to count as drawing, not reach a checkpoint.
    move({150, 450});
    up({150, 450});
    seconds(1.3);
    tapAndSettle(L::kDesignButton);
    EXPECT_EQ(mehndi->designPanel()->getPosition(), engine::Vec2(0, 0));
    tapAndSettle(L::kThumbEven, 0.5);  // design 2
    // Choosing only marks the design as pending. The picture stays on design 1 until the cone next
    // draws.
    EXPECT_TRUE(mehndi->isDesignPending());
    EXPECT_EQ(mehndi->chosenDesign(), 2);
    EXPECT_EQ(mehndi->designPicture()->getPictureFile(), "hand_mhedi_Used_1.png");

    down(L::kConeTrigger);
    // The first drawing move applies the pending design: the picture changes within that frame,
    // while the panel needs the following 0.3 s to slide up to y = 300.
    move({600, 300});
    EXPECT_FALSE(mehndi->isDesignPending());
    EXPECT_EQ(mehndi->designPicture()->getPictureFile(), "hand_mhedi_Used_2.png");
    seconds(0.3);
    EXPECT_EQ(mehndi->designPanel()->getPosition(), engine::Vec2(0, 300));
    up({600, 300});
}

TEST_F(MehndiTest, PagesOfThePanel) {
    tapAndSettle(L::kDesignButton);
    using Scales = std::vector<float>;
    // Page p shows designs 2p + 1 and 2p + 2 at scale 1 and holds the rest at 0, so page 0 shows
    // the first two entries.
    EXPECT_EQ(thumbScales(), (Scales{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The previous arrow is dead on the first page.
    tapAndSettle(L::kPrevArrow);
    EXPECT_EQ(mehndi->page(), 0);
    for (int page = 1; page <= 4; ++page) {
        tapAndSettle(L::kNextArrow, 1.1);
        EXPECT_EQ(mehndi->page(), page);
    }
    // Ten entries to match kDesignCount, since vectors of different lengths never compare equal.
    // Page 4 shows designs 9 and 10, at indexes 8 and 9.
    Scales last(10, 0.0f);
    last[8] = last[9] = 1;
    EXPECT_EQ(thumbScales(), last);
    // The next arrow is dead on the last page; the previous one works again.
    tapAndSettle(L::kNextArrow, 1.1);
    EXPECT_EQ(mehndi->page(), 4);
    tapAndSettle(L::kPrevArrow, 1.1);
    EXPECT_EQ(mehndi->page(), 3);
    Scales third(10, 0.0f);
    third[6] = third[7] = 1;
    EXPECT_EQ(thumbScales(), third);
}

TEST_F(MehndiTest, OnlyTheCurrentPagesThumbnailsTakeATap) {
    tapAndSettle(L::kDesignButton);
    tapAndSettle(L::kNextArrow, 1.1);  // page 1: designs 3 and 4
    // The same spot serves a different design on each page: the odd thumbnail is design 1 on page
    // 0 and design 3 here.
    tapAndSettle(L::kThumbOdd, 0.5);
    EXPECT_EQ(mehndi->chosenDesign(), 3);
    // With the panel up, its thumbnails are off screen: a tap where they
    // would be chooses nothing.
    down(L::kConeTrigger);
    move({300, 500});
    up({300, 500});
    seconds(1.3);
    // Without this check the tap below could land on a panel still in place, and the test would
    // fail for the wrong reason.
    ASSERT_EQ(mehndi->designPanel()->getPosition(), engine::Vec2(0, 300));
    tapAndSettle(L::kThumbEven, 0.5);
    // A tap that got through would have chosen design 4, the even thumbnail of page 1, and made it
    // pending.
    EXPECT_EQ(mehndi->chosenDesign(), 3);
    EXPECT_FALSE(mehndi->isDesignPending());
}

TEST_F(MehndiTest, TheConeGoesBackWhenTheFingerLifts) {
    engine::Sprite* cone = nullptr;
    for (engine::Node* n : mehndi->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(n);
            s && s->getPictureFile() == "Lag_kone.png" && s->getOpacity() == 255)
            cone = s;
    engine::Sprite* inHand = spriteShowing(mehndi, "Used_kone.png");
    ASSERT_NE(cone, nullptr);
    ASSERT_NE(inHand, nullptr);
    down(L::kConeTrigger);
    // The resting cone is hidden by scale and the one in the hand by visibility, so the two are
    // checked differently.
    EXPECT_EQ(cone->getScale(), 0.0f);
    EXPECT_TRUE(inHand->isVisible());
    move({400, 500});
    EXPECT_EQ(inHand->getPosition(), engine::Vec2(400, 500));
    up({400, 500});
    // Lifting the finger does not end the drawing at once; the cone is still on its way back, and
    // the state clears within the next 0.35 s.
    EXPECT_TRUE(mehndi->isDrawing());
    seconds(0.35);
    EXPECT_FALSE(mehndi->isDrawing());
    EXPECT_FALSE(inHand->isVisible());
    EXPECT_EQ(cone->getScale(), 1.0f);
    EXPECT_EQ(inHand->getPosition(), engine::Vec2(L::kCone.x, L::kCone.y));
    // A drag that does not start on the cone draws nothing and moves no cone.
    down({400, 400});
    move({420, 420});
    EXPECT_FALSE(inHand->isVisible());
}

TEST_F(MehndiTest, NextLeadsOnOnlyAfterCompletion) {
    for (bool hands : {true, false}) {
        SCOPED_TRACE(hands);
        open(hands);
        // Cleared first, so that a true value further down can only come from the next button.
        TapNext = false;
        tapAndSettle(view().nextAt);
        EXPECT_EQ(sceneName(), "Lag_Mhedi");
        EXPECT_FALSE(TapNext);
        // Over every checkpoint, the reach square centred on each.
        down(L::kConeTrigger);
        for (int k = 0; k < view().checkpointCount; ++k) {
            const LayoutPoint p = view().checkpoints[k];
            // The reach square starts at the finger plus kReachCorner and is kReachSize wide.
            // Taking off the corner and half the size puts the square's centre, not the finger, on
            // the checkpoint.
            move({p.x - L::kReachCorner.x - L::kReachSize / 2,
                  p.y - L::kReachCorner.y - L::kReachSize / 2});
        }
        // The finger is still down here: the last checkpoint brings the button, not the end of the
        // stroke.
        EXPECT_TRUE(mehndi->isNextShown());
        EXPECT_THAT(audio().events(), ::testing::Contains("sound particle 1.mp3"));
        up({300, 300});
        seconds(1.3);
        tap(view().nextAt.x, view().nextAt.y);
        EXPECT_TRUE(TapNext);
        seconds(1.2);
        EXPECT_EQ(sceneName(), "LoadingScreen");
    }
}

TEST_F(MehndiTest, HomeLocksTheSceneAndLeavesAfterASecond) {
    // Starts as true so that the false below proves the home button wrote it.
    TapNext = true;
    tap(L::kHome.x, L::kHome.y);
    EXPECT_FALSE(TapNext);
    // The cone would normally be picked up here; during the wait for the scene change it must not
    // be.
    down(L::kConeTrigger);
    EXPECT_FALSE(mehndi->isDrawing());
    up(L::kConeTrigger);
    seconds(0.8);
    EXPECT_EQ(sceneName(), "Lag_Mhedi");
    seconds(0.4);
    EXPECT_EQ(sceneName(), "LoadingScreen");
}

TEST_F(MehndiTest, TheBackKeyKeepsTapNext) {
    // Unlike the home button, the back key must leave this value alone, so it is set to true and
    // checked again after the scene has changed.
    TapNext = true;
    key(engine::kKeyBack);
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    seconds(1.1);
    EXPECT_EQ(sceneName(), "LoadingScreen");
    EXPECT_TRUE(TapNext);
}

}  // namespace
}  // namespace mandap::testing
