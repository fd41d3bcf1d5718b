// The spa: its first two seconds, the panel pages, picking up and dropping
// tools, every treatment with what completes it, the completion effects, the
// snapshot canvas's pixels and the ways out.

#include <cairo.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/nodes/canvas.h"
#include "engine/nodes/sprite.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/renderer.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scenes/wedding/spa_view.h"
#include "scenes/wedding/spa_view_layout.h"

namespace mandap::testing {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using namespace spa_layout;

// The layer is squeezed about the screen centre; tests touch the screen.
Vec2 squeezed(float x, float y) {
    return {x, 512 + (y - 512) * kLayerSqueeze};
}

class SpaViewTest : public GameTest {
  protected:
    void freshGame() override {
        GameTest::freshGame();
        engine::installCanvasRendering();
        isIphone5 = true;  // as after every launch
    }

    Spa_View* open(bool waitForTouches = true) {
        engine::Director::instance().runWithScene(Spa_View::createScene());
        frames(1);
        if (waitForTouches) seconds(2.0);
        return spa();
    }
    static Spa_View* spa() { return runningLayer<Spa_View>(); }

    static Vec2 screenOf(const engine::Node* n) {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    static engine::Sprite* child(const std::string& picture, int nth = 0) {
        engine::Sprite* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (engine::Node* c : n->getChildren()) {
                auto* s = dynamic_cast<engine::Sprite*>(c);
                if (s && s->getPictureFile() == picture && nth-- == 0 && !found) found = s;
                walk(c);
            }
        };
        walk(spa());
        return found;
    }
    // A finger's stroke, a frame between events.
    static void down(Vec2 p) {
        touch(TouchPhase::BEGAN, p.x, p.y);
        frames(1);
    }
    static void move(Vec2 p) {
        touch(TouchPhase::MOVED, p.x, p.y);
        frames(1);
    }
    static void up(Vec2 p) {
        touch(TouchPhase::ENDED, p.x, p.y);
        frames(1);
    }
    static void moveLayer(float x, float y) { move(squeezed(x, y)); }
    // Pick up whatever lies on `item`'s panel picture, by its centre on screen.
    void grab(const std::string& picture) { down(screenOf(child(picture))); }
    void tapArrow(bool next) {
        tap(screenOf(child(next ? "Panel_Next.png" : "Panel_Prev.png")).x,
            screenOf(child(next ? "Panel_Next.png" : "Panel_Prev.png")).y);
        frames(12);  // the arrow's pulse
    }
    void toPage(int page) {
        while (spa()->getPanelPage() < page) tapArrow(true);
    }

    int count(const std::string& sound) const {
        return static_cast<int>(
            std::count(soundsAsked.asked.begin(), soundsAsked.asked.end(), sound + " once 1 0 1"));
    }
    int toolEffects() const { return count("particle 1.mp3"); }
    int phaseEffects() const { return count("PARTICLE.mp3"); }

    // The canvas pixel's alpha under screen point p.
    int canvasAlpha(Vec2 p) {
        cairo_surface_t* s = engine::canvasSurface(*spa()->getSnapshotCanvas());
        cairo_surface_flush(s);
        const int h = cairo_image_surface_get_height(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) +
            (h - 1 - static_cast<int>(p.y)) * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[static_cast<int>(p.x)] >> 24;
    }

    // The whole scrub: a move over every marker, and one more, since each
    // move tests the markers where its stroke ended (its previous point).
    void scrubAll(Vec2 offset) {
        for (const Point& m : kMarkers) move({m.x - offset.x, m.y - offset.y});
        move({300, 300});
    }
    // The shower held still over the face until the rinse ends.
    void rinseStill() {
        moveLayer(450, 400);
        frames(260);
    }
    // The towel over every drop.
    void dryAll() {
        for (const Point& d : kWaterDrops) moveLayer(d.x, d.y - 200);
    }
    void rub(int moves, float lift) {
        for (int i = 0; i < moves; ++i) moveLayer(380 + (i % 2), 550 - lift);
    }
};

TEST_F(SpaViewTest, NothingAnswersInTheFirstTwoSeconds) {
    open(false);
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getToolKind(), 0);
    up({0, 0});
    key(engine::kKeyBack);
    frames(70);
    EXPECT_EQ(sceneName(), "Spa_View");
    seconds(2.0);
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getToolKind(), spa::kFoam);
}

TEST_F(SpaViewTest, ArrowsAreDimAtTheEndsAndAPageChangeResetsOnlyTheScrub) {
    open();
    tapArrow(false);
    EXPECT_EQ(spa()->getPanelPage(), 0) << "the previous arrow is dim at page 0";
    // Scrub a little foam on, then turn the page.
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({300, 300});
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoam));
    EXPECT_EQ(child("Spa_Dirt.png")->getScale(), 0);
    EXPECT_TRUE(child("Spa_Bubble.png")->isVisible());
    tapArrow(true);
    EXPECT_EQ(spa()->getPanelPage(), 1);
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible()) << "the unrinsed foam goes";
    EXPECT_FALSE(spa()->isSnapshotTaken());
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoam)) << "done flags stay";
    EXPECT_EQ(child("Spa_Dirt.png")->getScale(), 0) << "the dirt does not come back";
    EXPECT_EQ(child("Spa_PanelItem_1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_PanelItem_4.png")->getScale(), 1);
    tapArrow(true);
    EXPECT_EQ(child("Thride_Mask.png")->getPictureFile(), "Thride_Mask.png");
    toPage(5);
    EXPECT_EQ(child("Panel_Next.png")->getOpacity(), 150);
    tapArrow(true);
    EXPECT_EQ(spa()->getPanelPage(), 5) << "the next arrow is dim at page 5";
}

TEST_F(SpaViewTest, AnArrowStillPulsingIgnoresATap) {
    open();
    const Vec2 arrow = screenOf(child("Panel_Next.png"));
    tap(arrow.x, arrow.y);
    tap(arrow.x, arrow.y);
    EXPECT_EQ(spa()->getPanelPage(), 1);
}

TEST_F(SpaViewTest, ScrubErasesTheSnapshotAlongTheStrokeOnly) {
    open();
    grab("Spa_PanelItem_1.png");
    ASSERT_TRUE(spa()->isSnapshotTaken());
    ASSERT_TRUE(child("Spa_Bubble.png")->isVisible());
    // The snapshot covers the face exactly: the nose is opaque in the canvas.
    const Vec2 cheek = squeezed(250, 470), chin = squeezed(380, 330);
    EXPECT_EQ(canvasAlpha(cheek), 255);
    EXPECT_EQ(canvasAlpha(chin), 255);
    // A stroke across the cheek, finger 20 right and 80 below the stamps.
    const Vec2 offset(kFoamStampOffset.x, kFoamStampOffset.y);
    move(Vec2(200, 470) - offset);
    move(Vec2(300, 470) - offset);
    EXPECT_EQ(canvasAlpha(squeezed(250, 470)), 0) << "foam shows along the stroke";
    EXPECT_EQ(canvasAlpha(chin), 255) << "and nowhere else";
    // Lifting the finger keeps the erased part; the tool goes back.
    up({300, 300});
    EXPECT_EQ(spa()->getToolKind(), 0);
    EXPECT_EQ(canvasAlpha(squeezed(250, 470)), 0);
    EXPECT_EQ(child("Spa_UseItem_1.png")->getScale(), 1);
}

TEST_F(SpaViewTest, ScrubCountsMarkersUnderTheBrushEvenOnAZeroLengthMove) {
    open();
    grab("Spa_PanelItem_1.png");
    const Vec2 offset(kFoamStampOffset.x, kFoamStampOffset.y);
    const Point m = kMarkers[13];  // (205, 535), alone on the left cheek
    move({m.x - offset.x, m.y - offset.y});
    move({m.x - offset.x, m.y - offset.y + 1});  // ends its stroke at the marker
    const int covered = spa()->getCoveredMarkers();
    EXPECT_GE(covered, 1);
    move({m.x - offset.x, m.y - offset.y + 1});  // zero length: no stamp, same test
    EXPECT_EQ(spa()->getCoveredMarkers(), covered) << "a covered marker counts once";
    // Progress survives lifting the finger.
    up({0, 0});
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getCoveredMarkers(), covered);
}

TEST_F(SpaViewTest, FoamRinseTowelChainAndASecondScrubPlaysNoEffect) {
    open();
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    EXPECT_EQ(toolEffects(), 1);
    EXPECT_EQ(spa()->getToolKind(), 0) << "completing puts the tool away mid-drag";
    up({0, 0});
    // Scrubbing again before the rinse completes again, silently.
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({0, 0});
    EXPECT_EQ(toolEffects(), 1);
    EXPECT_EQ(spa()->getToolKind(), 0);

    // The towel does nothing while no water has come.
    grab("Spa_PanelItem_2.png");
    dryAll();
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kFoamTowel));
    up({0, 0});

    // The shower held still rinses in 250 frames and counts like a moving one.
    grab("Spa_PanelItem_3.png");
    EXPECT_EQ(count("shower.mp3"), 0);
    moveLayer(450, 400);
    EXPECT_EQ(count("shower.mp3"), 1);
    frames(240);
    EXPECT_TRUE(child("Spa_Bubble.png")->isVisible());
    frames(20);
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible());
    EXPECT_EQ(child("Spa_Bubble.png")->getOpacity(), 255);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamRinse));
    EXPECT_EQ(toolEffects(), 2);
    EXPECT_THAT(audio().events(), ::testing::Contains("sound-stop"));
    EXPECT_EQ(spa()->getToolKind(), 0);
    EXPECT_FALSE(spa()->isSnapshotTaken());
    EXPECT_EQ(child("Spa Water Drops.png")->getOpacity(), 255);
    up({0, 0});

    // Now the towel wipes drop by drop and completes on the last.
    grab("Spa_PanelItem_2.png");
    moveLayer(kWaterDrops[0].x, kWaterDrops[0].y - 200);
    EXPECT_EQ(child("Spa Water Drops.png")->getOpacity(), 0);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kFoamTowel));
    dryAll();
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamTowel));
    EXPECT_EQ(child("Spa_PanelItem_2.png")->getScale(), 1);
    EXPECT_EQ(toolEffects(), 3);
}

TEST_F(SpaViewTest, MovingRinseEndsInAMoveWithItsEffect) {
    open();
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({0, 0});
    grab("Spa_PanelItem_3.png");
    // Two steps a frame: one from the move, one from the frame.
    for (int i = 0; i < 200 && spa()->getToolKind() != 0; ++i) moveLayer(450 + (i % 3), 400);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamRinse));
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible());
    EXPECT_EQ(toolEffects(), 2);
}

TEST_F(SpaViewTest, CucumberSlicesFillEachEyeOnceAndTheirShowerNeedsTheLeftOne) {
    open();
    toPage(3);
    // The shower over bare eyes does nothing.
    grab("Spa_PanelItem_8.png");
    moveLayer(kCucumberLeft.x + 50, kCucumberLeft.y + 150);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSliceShower));
    up({0, 0});
    // A slice dropped off the eyes goes back to the plate.
    grab("Spa_UseItem_4.png");
    EXPECT_EQ(spa()->getToolKind(), spa::kCucumber);
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 0);
    moveLayer(384, 800);
    up({0, 0});
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 1);
    // Slice A on the right eye, slice B on the left.
    grab("Spa_UseItem_4.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);
    EXPECT_EQ(child("Spa_Cucumber.png", 1)->getScale(), 1);
    EXPECT_EQ(spa()->getToolInHand(), nullptr);
    up({0, 0});
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 0) << "a placed slice leaves the plate";
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kCucumber));
    grab("Spa_UseItem_3.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);  // taken: nothing
    EXPECT_NE(spa()->getToolInHand(), nullptr);
    moveLayer(kCucumberLeft.x, kCucumberLeft.y - kToolLift);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kCucumber));
    EXPECT_EQ(toolEffects(), 1);
    up({0, 0});
    // Now the shower washes them off with the shadows under the eyes.
    grab("Spa_PanelItem_8.png");
    moveLayer(kCucumberLeft.x + 50, kCucumberLeft.y + 150);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kSliceShower));
    EXPECT_EQ(child("Spa_Cucumber.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_EyeDirt1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 1);
    EXPECT_EQ(toolEffects(), 2);
}

TEST_F(SpaViewTest, PimplesPoppingAreSkippedAndTheTenthPopCompletes) {
    open();
    toPage(4);
    grab("Spa_PanelItem_10.png");
    auto over = [](const Point& p) { moveLayer(p.x + 80, p.y - 95); };
    over(kPimples[0]);
    over(kPimples[0]);  // still popping: skipped
    EXPECT_EQ(spa()->getPoppedPimples(), 1);
    frames(20);
    over(kPimples[0]);  // popped: skipped
    EXPECT_EQ(spa()->getPoppedPimples(), 1);
    up({0, 0});
    grab("Spa_PanelItem_10.png");
    for (size_t i = 1; i < kPimples.size(); ++i) over(kPimples[i]);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kPimpleRemover));
    EXPECT_EQ(child("Spa_PanelItem_10.png")->getScale(), 1);
}

TEST_F(SpaViewTest, EyebrowToolPlucksOneHairAtATime) {
    open();
    toPage(4);
    grab("Spa_PanelItem_11.png");
    auto over = [](const Point& p) { moveLayer(p.x + 120, p.y - 80); };
    // Hairs 0, 1 and 2 lie within a few points: a move plucks one of them.
    over(kBrowHairs[0]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_EyeBrowLeft_3.png")->getScale(), 1);
    EXPECT_EQ(spa()->getToolInHand()->getPictureFile(), "EyebrowToolUse2.png");
    over(kBrowHairs[1]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_2.png")->getScale(), 1) << "the tweezers are busy";
    frames(20);
    over(kBrowHairs[1]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_2.png")->getScale(), 0);
    for (const Point& h : kBrowHairs) {
        frames(20);
        over(h);
    }
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kEyebrowTool));
}

TEST_F(SpaViewTest, RubbingNeedsAHundredMovesInOneDrag) {
    open();
    toPage(4);
    grab("Spa_PanelItem_9.png");
    rub(99, 150);
    EXPECT_EQ(spa()->getRubCount(), 99);
    up({0, 0});
    EXPECT_EQ(spa()->getRubCount(), 0) << "lifting the finger starts the count again";
    grab("Spa_PanelItem_9.png");
    rub(99, 150);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSteamer));
    rub(1, 150);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kSteamer));
    EXPECT_EQ(spa()->getRubCount(), 0);
    // Off the face the moves do not count.
    toPage(5);
    grab("Spa_PanelItem_12.png");
    for (int i = 0; i < 5; ++i) moveLayer(700, 1000);
    EXPECT_EQ(spa()->getRubCount(), 0);
}

TEST_F(SpaViewTest, TheThirteenthTreatmentPlaysThePhaseEffectOnce) {
    open();
    const Vec2 foamOffset(kFoamStampOffset.x, kFoamStampOffset.y);
    const Vec2 maskOffset(kMaskStampOffset.x, kMaskStampOffset.y);
    auto chain = [&](const char* brush, Vec2 offset, const char* shower, const char* towel) {
        grab(brush);
        scrubAll(offset);
        up({0, 0});
        grab(shower);
        rinseStill();
        up({0, 0});
        grab(towel);
        dryAll();
        up({0, 0});
    };
    chain("Spa_PanelItem_1.png", foamOffset, "Spa_PanelItem_3.png", "Spa_PanelItem_2.png");
    tapArrow(true);
    chain("Spa_PanelItem_4.png", maskOffset, "Spa_PanelItem_6.png", "Spa_PanelItem_5.png");
    EXPECT_EQ(child("Spa_Injury.png")->getScale(), 0);
    tapArrow(true);
    tapArrow(true);
    grab("Spa_UseItem_4.png");
    moveLayer(kCucumberLeft.x, kCucumberLeft.y - kToolLift);
    up({0, 0});
    grab("Spa_UseItem_3.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);
    up({0, 0});
    grab("Spa_PanelItem_8.png");
    moveLayer(kCucumberLeft.x + 50, kCucumberLeft.y + 150);
    up({0, 0});
    tapArrow(true);
    grab("Spa_PanelItem_9.png");
    rub(100, 150);
    up({0, 0});
    grab("Spa_PanelItem_10.png");
    for (const Point& p : kPimples) moveLayer(p.x + 80, p.y - 95);
    up({0, 0});
    grab("Spa_PanelItem_11.png");
    for (const Point& h : kBrowHairs) {
        moveLayer(h.x + 120, h.y - 80);
        frames(20);
    }
    up({0, 0});
    tapArrow(true);
    grab("Spa_PanelItem_12.png");
    rub(100, 50);
    up({0, 0});
    EXPECT_EQ(phaseEffects(), 0);
    grab("Spa_PanelItem_13.png");
    rub(100, 50);
    up({0, 0});
    for (int k = 1; k <= 13; ++k) EXPECT_TRUE(spa()->isTreatmentDone(k)) << "kind " << k;
    EXPECT_EQ(toolEffects(), 13);
    EXPECT_EQ(phaseEffects(), 1);
    // Completing one again plays nothing more.
    grab("Spa_PanelItem_13.png");
    rub(100, 50);
    EXPECT_EQ(toolEffects(), 13);
    EXPECT_EQ(phaseEffects(), 1);
}

TEST_F(SpaViewTest, AWideWindowSqueezesAcrossAndKeepsTheSnapshotInPlace) {
    ASSERT_TRUE(launch(1136, 640));
    engine::Director::instance().replaceScene(Spa_View::createScene());
    frames(1);
    seconds(2.0);
    Spa_View* layer = spa();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getScaleX(), kLayerSqueeze);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1);
    EXPECT_EQ(child("PlayArea_BG.png")->getPosition(), Vec2(512, 384));
    EXPECT_EQ(child("Setting_Btn_next.png")->getPosition(), Vec2(964, 708 + kTallYOffset));
    EXPECT_EQ(layer->getSnapshotCanvas()->getContentSize(), engine::Size(1024, 768));
    // The foam is picked up where it shows, and the snapshot lies on the face.
    grab("Spa_PanelItem_1.png");
    ASSERT_EQ(layer->getToolKind(), spa::kFoam);
    const Vec2 nose = layer->convertToWorldSpace(Vec2(379, 470));
    EXPECT_EQ(canvasAlpha(nose), 255);
}

struct Leaving {
    const char* button;
    bool tapNext;
    bool mehndiHands;
    float fade;
};

TEST_F(SpaViewTest, HomeNextAndBackLeaveThroughTheLoadingScene) {
    const Leaving cases[] = {{"menu.png", false, false, 1.0f},
                             {"Setting_Btn_next.png", true, true, 0.1f},
                             {nullptr, false, false, 1.0f}};
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        freshGame();
        open();
        if (c.button) {
            const Vec2 p = screenOf(child(c.button));
            tap(p.x, p.y);
            frames(30);
        } else {
            key(engine::kKeyBack);
        }
        EXPECT_THAT(replaces,
                    ::testing::ElementsAre("LoadingScreen fade " + engine::numberText(c.fade)));
        EXPECT_EQ(TapNext, c.tapNext);
        EXPECT_EQ(choise_mhedi_View, c.mehndiHands);
        frames(120);
        EXPECT_EQ(sceneName(), "LoadingScreen");
    }
}

}  // namespace
}  // namespace mandap::testing
