// The groom dress-up: the sliding panels and their 1.2 s locks, item pages
// and their dim arrows, items put on at once, the home button that pulses
// only after every category, the blink and the ways out.

#include <gmock/gmock.h>

#include <algorithm>

#include "app/globals.h"
#include "dressup_fixture.h"
#include "engine/nodes/layer.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/wedding/groom_dressup.h"

namespace mandap::testing {
namespace {

using namespace groom_dressup_layout;
using ::testing::ElementsAre;

// Taps the dress-up scene at layout points or on its nodes, lets scene time run, then reads panel
// positions, pictures, scales, sounds and scene changes. openGroom() waits for the first slide to
// end, and openCategory() and turnPage() wait 1.3 s after their tap, just past the lock, so
// whatever a test taps next is accepted. Tests of the lock itself tap directly and keep their own
// shorter waits. The layer is looked up in the running scene on every use, so the helpers still
// work after freshGame() has replaced it.
class GroomDressupTest : public DressupTest {
  protected:
    Dress_up_boy* groom() { return runningLayer<Dress_up_boy>(); }
    Dress_up_boy* openGroom() {
        Dress_up_boy* g = open<Dress_up_boy>();
        seconds(0.3);  // the category panel slides in
        return g;
    }
    // A category opened and its lock waited out.
    void openCategory(int c) {
        tap(kCategoryThumbs[c].x, kCategoryThumbs[c].y);
        seconds(1.3);
    }
    void turnPage(bool down) {
        // The arrow is tapped even when it is dim, so a call at either end leaves the page where
        // it was.
        tapOn(down ? groom()->itemDownArrow() : groom()->itemUpArrow());
        seconds(1.3);
    }
    static bool shownAt(const engine::Layer* panel, engine::Vec2 at) {
        // The comparison is exact, so it holds only while the panel rests at that spot and fails
        // in the middle of a slide.
        return panel->getPosition() == at;
    }
};

TEST_F(GroomDressupTest, StartsInHisFirstClothesWithTheCategoryPanelSlidingIn) {
    Dress_up_boy* g = open<Dress_up_boy>();
    EXPECT_EQ(maintan, 6);
    EXPECT_TRUE(shownAt(g->itemPanel(), kPanelHidden));
    // Right after opening, the panel is still to the right of its resting place; 0.3 s later it
    // has to be exactly there.
    EXPECT_GT(g->categoryPanel()->getPosition().x, 0);
    seconds(0.3);
    EXPECT_TRUE(shownAt(g->categoryPanel(), engine::Vec2::ZERO));
    const char* worn[] = {"main_Dressup_1.png", "main_Necklace_1.png", "main_sehra_1.png"};
    for (int c = 0; c < kCategories; ++c) {
        EXPECT_EQ(g->worn(c)->getPictureFile(), worn[c]);
        EXPECT_EQ(g->worn(c)->getPosition(), kWorn[c]);
        EXPECT_EQ(str[c], kThumbPrefix[c]);
    }
    // Items count from 0 and picture files from 1, so item 9 shows picture 10.
    EXPECT_EQ(g->itemThumb(2, 9)->getPictureFile(), "Boy_Sehra_Thmub_10.png");
    EXPECT_FLOAT_EQ(g->home()->getScaleY(), 0.8f);
    EXPECT_FALSE(g->blink()->isVisible());
}

TEST_F(GroomDressupTest, StartingItemsFollowTheirGlobals) {
    // The globals are read while the scene opens, so they are set first. They count from 0: 4
    // gives picture 5 and 9 gives picture 10.
    Dressup_boy = 4;
    Neckless_boy = 9;
    Shafa_boy = 12;  // names no picture: he keeps the first
    Dress_up_boy* g = open<Dress_up_boy>();
    EXPECT_EQ(g->worn(0)->getPictureFile(), "main_Dressup_5.png");
    EXPECT_EQ(g->worn(1)->getPictureFile(), "main_Necklace_10.png");
    EXPECT_EQ(g->worn(2)->getPictureFile(), "main_sehra_1.png");
}

TEST_F(GroomDressupTest, ACategoryOpensOnPageZeroAndItsItemsGoOnAtOnce) {
    Dress_up_boy* g = openGroom();
    openCategory(1);
    EXPECT_EQ(g->currentCategory(), 1);
    EXPECT_EQ(g->sidePage(), 0);
    EXPECT_TRUE(shownAt(g->categoryPanel(), kPanelHidden));
    EXPECT_TRUE(shownAt(g->itemPanel(), engine::Vec2::ZERO));
    for (int k = 0; k < kItems; ++k) {
        // Items off the current page are scaled to 0 and not removed. Page 0 holds items 0 to 2,
        // so only those have scale 1, and the other categories stay at 0.
        EXPECT_FLOAT_EQ(g->itemThumb(1, k)->getScale(), k < 3 ? 1 : 0) << k;
        EXPECT_FLOAT_EQ(g->itemThumb(0, k)->getScale(), 0) << k;
    }
    tapOn(g->itemThumb(1, 2));
    EXPECT_EQ(g->worn(1)->getPictureFile(), "main_Necklace_3.png");
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
    EXPECT_TRUE(g->categoryUsed(1));
    // No mark on the thumbnail, no global written.
    EXPECT_EQ(g->itemThumb(1, 2)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(Neckless_boy, 0);

    // The item already worn goes on again with its effect.
    seconds(0.5);
    tapOn(g->itemThumb(1, 2));
    EXPECT_EQ(g->worn(1)->getPictureFile(), "main_Necklace_3.png");
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 2);

    // Page 2 of the necklaces, closed, then the sehras open on their page 0.
    turnPage(true);
    // Three items make a page, so two turns lead to items 6 to 8.
    turnPage(true);
    EXPECT_EQ(g->sidePage(), 2);
    // The first slot now holds item 6.
    tapOn(g->itemThumb(1, 6));
    EXPECT_EQ(g->worn(1)->getPictureFile(), "main_Necklace_7.png");
    tap(kCloseArrow.x, kCloseArrow.y);
    seconds(1.3);
    EXPECT_TRUE(shownAt(g->categoryPanel(), engine::Vec2::ZERO));
    EXPECT_TRUE(shownAt(g->itemPanel(), kPanelHidden));
    // Closing the panel keeps the page number; it is opening a category that sets it back to 0.
    EXPECT_EQ(g->sidePage(), 2);
    openCategory(2);
    EXPECT_EQ(g->sidePage(), 0);
    EXPECT_EQ(g->itemUpArrow()->getOpacity(), 150);
    EXPECT_EQ(g->itemDownArrow()->getOpacity(), 255);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(g->itemThumb(2, k)->getScale(), 1);
    // The necklaces left showing on page 2 must be scaled away too, or they would lie over the
    // sehras.
    for (int k = 6; k < 9; ++k) EXPECT_FLOAT_EQ(g->itemThumb(1, k)->getScale(), 0);
}

TEST_F(GroomDressupTest, ArrowsAreDimAndDeadAtBothEndsForEveryCategory) {
    for (int c = 0; c < kCategories; ++c) {
        SCOPED_TRACE(c);
        // Each category gets a new game, so no page or worn item carries over, and the layer
        // pointer has to be fetched again.
        freshGame();
        Dress_up_boy* g = openGroom();
        openCategory(c);
        turnPage(false);  // dim up arrow on page 0
        EXPECT_EQ(g->sidePage(), 0);
        // Ten items at three to a page fill pages 0 to 3, and the last page holds item 9 alone.
        for (int page = 1; page <= 3; ++page) turnPage(true);
        EXPECT_EQ(g->sidePage(), 3);
        EXPECT_EQ(g->itemDownArrow()->getOpacity(), 150);
        for (int k = 0; k < kItems; ++k)
            EXPECT_FLOAT_EQ(g->itemThumb(c, k)->getScale(), k == 9 ? 1 : 0) << k;
        turnPage(true);
        EXPECT_EQ(g->sidePage(), 3);
        tapOn(g->itemThumb(c, 9));
        EXPECT_EQ(g->worn(c)->getPictureFile(), std::string(kWornPrefix[c]) + "10.png");
    }
}

TEST_F(GroomDressupTest, TapsWithinTheLockAfterAPanelMoveAreClaimedButDoNothing) {
    Dress_up_boy* g = openGroom();
    tap(kCategoryThumbs[0].x, kCategoryThumbs[0].y);
    seconds(0.5);
    // Only 0.5 s after the category opened, the tap falls within the 1.2 s lock, so he keeps his
    // first clothes.
    tapOn(g->itemThumb(0, 1));
    EXPECT_EQ(g->worn(0)->getPictureFile(), "main_Dressup_1.png");
    seconds(0.8);
    // By now 0.5 + 0.8 = 1.3 s have passed since the panel move, so this tap turns the page and
    // starts a new lock.
    tapOn(g->itemDownArrow());
    seconds(0.3);
    // This second tap comes 0.3 s into the new lock. Were it accepted, the page below would be 2
    // and not 1.
    tapOn(g->itemDownArrow());
    seconds(1.0);
    EXPECT_EQ(g->sidePage(), 1);
    tap(kCloseArrow.x, kCloseArrow.y);
    seconds(0.5);
    tap(kCategoryThumbs[2].x, kCategoryThumbs[2].y);
    seconds(1.0);
    // The tap on category 2 came 0.5 s after closing and was dropped, so category 0 is still
    // current and the category panel stays in view.
    EXPECT_EQ(g->currentCategory(), 0);
    EXPECT_TRUE(shownAt(g->categoryPanel(), engine::Vec2::ZERO));
}

TEST_F(GroomDressupTest, TheHiddenItemPanelTakesNoTap) {
    Dress_up_boy* g = openGroom();
    // This is where the down arrow sits once the item panel has slid in. While the panel is away,
    // the point must not turn a page or put anything on.
    tap(kItemDown.x, kItemDown.y);
    seconds(1.3);
    EXPECT_EQ(g->sidePage(), 0);
    EXPECT_EQ(g->worn(0)->getPictureFile(), "main_Dressup_1.png");
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 0);
}

TEST_F(GroomDressupTest, HomePulsesOnlyAfterSomethingOfEveryCategoryWasWorn) {
    Dress_up_boy* g = openGroom();
    openCategory(0);
    // He wears item 0 from the start, yet choosing it still counts as using the category.
    tapOn(g->itemThumb(0, 0));
    tap(kCloseArrow.x, kCloseArrow.y);
    seconds(1.3);
    openCategory(1);  // opened, nothing chosen
    tap(kCloseArrow.x, kCloseArrow.y);
    seconds(1.3);
    openCategory(2);
    tapOn(g->itemThumb(2, 1));
    seconds(0.5);
    // Categories 0 and 2 are used and 1 was only opened, so the button must still be at rest.
    EXPECT_EQ(g->home()->getNumberOfRunningActions(), 0u);
    tap(kCloseArrow.x, kCloseArrow.y);
    seconds(1.3);
    openCategory(1);
    tapOn(g->itemThumb(1, 0));
    frames(2);
    EXPECT_EQ(g->home()->getNumberOfRunningActions(), 1u);
    // Both start outside the range the scale can take, so the first frame sampled replaces them.
    float lowest = 2, highest = 0;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        lowest = std::min(lowest, g->home()->getScaleY());
        highest = std::max(highest, g->home()->getScaleY());
    }
    EXPECT_NEAR(lowest, 0.8, 0.01);
    EXPECT_NEAR(highest, 1, 0.01);
}

TEST_F(GroomDressupTest, BlinksForAFifthOfASecondAtAFixedIntervalDrawnOnce) {
    std::vector<int> intervals;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        freshGame();
        engine::random().seed(seed);
        // A second generator with the same seed foretells the scene's draw. This holds only while
        // the blink interval is the first number the scene takes from the shared generator, so an
        // earlier draw in the scene would break the test.
        const int expected = engine::Random(seed).next() % 5 + 1;
        Dress_up_boy* g = open<Dress_up_boy>();
        EXPECT_EQ(g->blinkSeconds(), expected);
        intervals.push_back(expected);
        // Shut from d to d + 0.2 s, then again from 2d.
        for (double wait : {expected - 0.1, expected - 0.35}) {
            // With an interval of 3 s, the first round looks at 2.9, 3.05 and 3.25 s. The second
            // waits 3 - 0.35 = 2.65 s more and looks at 5.9, 6.05 and 6.25 s, around the blink at
            // 6 s.
            seconds(wait);
            EXPECT_FALSE(g->blink()->isVisible());
            seconds(0.15);
            EXPECT_TRUE(g->blink()->isVisible());
            seconds(0.2);
            EXPECT_FALSE(g->blink()->isVisible());
        }
    }
    std::sort(intervals.begin(), intervals.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. More than one
    // value left shows that the interval varies with the seed.
    EXPECT_GT(std::unique(intervals.begin(), intervals.end()) - intervals.begin(), 1);
}

TEST_F(GroomDressupTest, HomeAndBackKeyLeaveForTheLoadingSceneKeepingTapNext) {
    TapNext = true;
    Dress_up_boy* g = openGroom();
    tapOn(g->home());
    EXPECT_TRUE(TapNext);
    EXPECT_EQ(soundsPlayed("TapButton.mp3"), 1);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
    tap(kCategoryThumbs[0].x, kCategoryThumbs[0].y);  // locked now
    seconds(1.0);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.1"));
    // Category 0 is also the value before any choice, so the hidden item panel below is what shows
    // that the tap opened nothing.
    EXPECT_EQ(g->currentCategory(), 0);
    EXPECT_TRUE(shownAt(g->itemPanel(), kPanelHidden));

    freshGame();
    TapNext = false;
    open<Dress_up_boy>();
    key(engine::kKeyBack);
    // The back key switches off input for the whole director at once, before the scene change is
    // over.
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 1"));
    EXPECT_FALSE(TapNext);
}

}  // namespace
}  // namespace mandap::testing
