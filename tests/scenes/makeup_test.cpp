// The makeup: the portrait built from the selection globals, the two paged
// panels with their dim arrows, choosing, replacing and taking off an item,
// the next button once every category was used, and the ways out.

#include <gmock/gmock.h>

#include "dressup_fixture.h"
#include "engine/runtime/event_listener.h"
#include "scenes/wedding/makeup.h"

namespace mandap::testing {
namespace {

using namespace makeup_layout;
using ::testing::ElementsAre;

// Runs the makeup scene through taps on its two panels, the bottom one for categories and the side
// one for items, and checks that the portrait, the thumbnails and the selection globals agree. A
// choice travels from the item thumbnail to the category's global and to the picture of its part
// on the face. The globals outlive the scene and are set before open() to imitate an earlier
// visit, while the selected item and the grey mark start afresh with each view. Thumbnails and
// arrows ignore taps while they animate, so the tests wait between taps unless that refusal is the
// point.
constexpr engine::Color3B kWhite{255, 255, 255};
// The tint of the chosen item's thumbnail; the others are white.
constexpr engine::Color3B kGrey{150, 150, 150};

class MakeupTest : public DressupTest {
  protected:
    // Looked up on each call, so it follows a scene opened after freshGame().
    Makup_view* view() { return runningLayer<Makup_view>(); }

    // Turns the bottom panel to category c's page and opens it, as a player
    // would, letting each animation settle.
    void openCategory(int c) {
        // Three categories to a page: category 5 is on page 1, category 9 alone on page 3. It only
        // turns forward, so the panel must not be past that page already. The wait in the loop
        // lets the arrow finish its pulse; a tap during it would be lost.
        while (view()->mainPage() < c / 3) {
            tapOn(view()->mainNextArrow());
            seconds(0.5);
        }
        tapOn(view()->categoryThumb(c));
        seconds(0.5);
    }
};

TEST_F(MakeupTest, StartsWithThePlainPortraitTheFirstPagesAndNoNextButton) {
    Makup_view* v = open<Makup_view>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(maintan, 4);
    for (int p = 0; p < kPartCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(v->part(Part(p))->getPictureFile(), kParts[p].start);
        EXPECT_EQ(v->part(Part(p))->getPosition(), kParts[p].position);
        // These three have no plain picture, so an unworn one is hidden rather than swapped.
        const bool hidden = p == kEyeShadow || p == kBlush || p == kNecklace;
        EXPECT_EQ(v->part(Part(p))->isVisible(), !hidden);
    }
    // Thumbnails of other pages are present at scale 0, so scale is what shows the current page.
    for (int i = 0; i < kCategories; ++i)
        EXPECT_FLOAT_EQ(v->categoryThumb(i)->getScale(), i < 3 ? 1 : 0) << i;
    for (int c = 0; c < kCategories; ++c)
        for (int k = 0; k < kItems; ++k)
            EXPECT_FLOAT_EQ(v->itemThumb(c, k)->getScale(), c == 0 && k < 3 ? 1 : 0);
    // Items are indexed from 0, their pictures numbered from 1.
    EXPECT_EQ(v->itemThumb(3, 4)->getPictureFile(), "Makup_Side_Panle_eyerlash_5.png");
    EXPECT_EQ(v->mainBackArrow()->getOpacity(), 150);
    EXPECT_EQ(v->itemUpArrow()->getOpacity(), 150);
    EXPECT_FLOAT_EQ(v->next()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(v->home()->getScaleY(), 0.8f);

    // The hidden next button takes no tap.
    tap(kNextButton.x, kNextButton.y);
    // A working next button leaves about a second after its tap, so this wait would expose one.
    seconds(1.5);
    EXPECT_FALSE(TapNext);
    EXPECT_EQ(sceneName(), "Makup_view");
}

TEST_F(MakeupTest, ChoosingReplacingAndTakingOffMoveTheGreyMark) {
    Makup_view* v = open<Makup_view>();
    tapItem(0, 0);
    // The global holds the item's index plus 1.
    EXPECT_EQ(Hair, 1);
    EXPECT_EQ(v->selectedItem(0), 0);
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Makup_used_hair_1.png");
    EXPECT_EQ(v->itemThumb(0, 0)->getColor(), kGrey);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);

    tapItem(0, 2);
    EXPECT_EQ(Hair, 3);
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Makup_used_hair_3.png");
    EXPECT_EQ(v->itemThumb(0, 0)->getColor(), kWhite);
    EXPECT_EQ(v->itemThumb(0, 2)->getColor(), kGrey);

    // Tapping the chosen item again takes it off: the global goes to -1 and the part returns to
    // its plain picture.
    tapItem(0, 2);
    EXPECT_EQ(Hair, -1);
    EXPECT_EQ(v->selectedItem(0), ItemChoiceLayer::kNone);
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Makup_used_hair_11.png");
    EXPECT_EQ(v->itemThumb(0, 2)->getColor(), kWhite);
    // Taking off makes no sparkle.
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 2);
    // Taking an item off doesn't undo the category's used mark, on which the next button depends.
    EXPECT_TRUE(v->categoryUsed(0));
}

TEST_F(MakeupTest, EveryCategoryPutsOnItsPartAndTakesItOffToItsPlainLook) {
    struct Case {
        int category;
        // A pointer, so the check reads the global's value after the tap.
        int* global;
        Part part;
        const char* worn;   // item 5 (value 5)
        const char* plain;  // nullptr: hidden once taken off
    };
    const Case cases[] = {
        {0, &Hair, kHair, "Makup_used_hair_5.png", "Makup_used_hair_11.png"},
        {1, &bindi, kBindi, "Makup_used_Bindi_5.png", "Makup_used_Bindi_11.png"},
        {2, &eye_ball, kEyeballs, "Makup_used_Eyeball_5.png", "Makeup_EyeBall.png"},
        {3, &Eye_Lash, kLashes, "Makup_used_Eyelash_5.png", "Makup_used_Eyelash_1.png"},
        {4, &Blush, kBlush, "Makup_used_Blush_5.png", nullptr},
        {5, &Eye_Sahdow, kEyeShadow, "Makup_used_EyeShedow_5.png", nullptr},
        {6, &lips_stick, kLips, "Makup_used_lips_5.png", "Makup_used_lips_11.png"},
        {7, &Nose_Ring, kNoseRing, "Makup_used_Nosering_5.png", "Makup_used_Nosering_1.png"},
        {8, &Eye_Ring, kEarrings, "Makup_used_Earring_5.png", "Makup_used_Earring_1.png"},
        {9, &Neck_Less, kNecklace, "Makup_used_Necklace_5.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        freshGame();
        Makup_view* v = open<Makup_view>();
        openCategory(c.category);
        EXPECT_EQ(v->currentCategory(), c.category);
        // Index 4 is the fifth item, hence 5 in the global and in the picture's name. It sits on
        // side page 1.
        tapItem(c.category, 4);
        EXPECT_EQ(*c.global, 5);
        EXPECT_TRUE(v->part(c.part)->isVisible());
        EXPECT_EQ(v->part(c.part)->getPictureFile(), c.worn);
        tapItem(c.category, 4);
        EXPECT_EQ(*c.global, -1);
        // A category either returns to a plain picture, its part still visible, or hides the part.
        if (c.plain) {
            EXPECT_TRUE(v->part(c.part)->isVisible());
            EXPECT_EQ(v->part(c.part)->getPictureFile(), c.plain);
        } else {
            EXPECT_FALSE(v->part(c.part)->isVisible());
        }
    }
}

TEST_F(MakeupTest, AnEarlierVisitsChoiceShowsAndItsFirstTapChoosesItAgain) {
    // Set before the scene is opened, because the portrait is built from the globals.
    Hair = 3;
    Blush = 2;
    Neck_Less = 10;
    Makup_view* v = open<Makup_view>();
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Makup_used_hair_3.png");
    EXPECT_TRUE(v->part(kBlush)->isVisible());
    EXPECT_EQ(v->part(kBlush)->getPictureFile(), "Makup_used_Blush_2.png");
    EXPECT_EQ(v->part(kNecklace)->getPictureFile(), "Makup_used_Necklace_10.png");
    // The face wears hair 3, but nothing has been chosen in this visit, so no thumbnail is grey.
    EXPECT_EQ(v->itemThumb(0, 2)->getColor(), kWhite);

    // With no selection yet this tap counts as choosing, not taking off, so Hair stays 3 instead
    // of becoming -1.
    tapItem(0, 2);
    EXPECT_EQ(Hair, 3);
    EXPECT_EQ(v->selectedItem(0), 2);
    EXPECT_EQ(v->itemThumb(0, 2)->getColor(), kGrey);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
}

TEST_F(MakeupTest, AGlobalNamingNoItemLeavesThePartInItsStartLook) {
    eye_ball = 0;  // the load value, before launch has run
    // One past 10, the value of the last item.
    Blush = 11;
    Makup_view* v = open<Makup_view>();
    EXPECT_EQ(v->part(kEyeballs)->getPictureFile(), "Makeup_EyeBall.png");
    EXPECT_FALSE(v->part(kBlush)->isVisible());
}

TEST_F(MakeupTest, ArrowsAreDimAndDeadAtBothEndsOfBothPanels) {
    Makup_view* v = open<Makup_view>();
    // Both panels start on page 0, where these two arrows have nowhere to go.
    tapOn(v->itemUpArrow());
    tapOn(v->mainBackArrow());
    seconds(0.5);
    EXPECT_EQ(v->sidePage(), 0);
    EXPECT_EQ(v->mainPage(), 0);

    // Ten entries at three to a page make pages 0 to 3, so three turns reach the end of both
    // panels.
    for (int page = 1; page <= 3; ++page) {
        tapOn(v->itemDownArrow());
        seconds(0.5);
        tapOn(v->mainNextArrow());
        seconds(0.5);
        EXPECT_EQ(v->sidePage(), page);
        EXPECT_EQ(v->mainPage(), page);
        EXPECT_EQ(v->itemUpArrow()->getOpacity(), 255);
        EXPECT_EQ(v->mainBackArrow()->getOpacity(), 255);
    }
    // The two panels dim their arrows differently: 180 here, 150 for the category arrow.
    EXPECT_EQ(v->itemDownArrow()->getOpacity(), 180);
    EXPECT_EQ(v->mainNextArrow()->getOpacity(), 150);
    // The last page holds a single entry, index 9.
    for (int k = 0; k < kItems; ++k)
        EXPECT_FLOAT_EQ(v->itemThumb(0, k)->getScale(), k == 9 ? 1 : 0) << k;
    for (int i = 0; i < kCategories; ++i)
        EXPECT_FLOAT_EQ(v->categoryThumb(i)->getScale(), i == 9 ? 1 : 0) << i;
    tapOn(v->itemDownArrow());
    tapOn(v->mainNextArrow());
    seconds(0.5);
    EXPECT_EQ(v->sidePage(), 3);
    EXPECT_EQ(v->mainPage(), 3);

    // Back to the first page of each panel.
    for (int page = 2; page >= 0; --page) {
        tapOn(v->itemUpArrow());
        tapOn(v->mainBackArrow());
        // One wait serves both arrows, since each is held up only by its own pulse.
        seconds(0.5);
    }
    EXPECT_EQ(v->sidePage(), 0);
    EXPECT_EQ(v->mainPage(), 0);
    EXPECT_EQ(v->itemUpArrow()->getOpacity(), 150);
    EXPECT_EQ(v->mainBackArrow()->getOpacity(), 150);
}

TEST_F(MakeupTest, ACategoryOpensOnItsFirstPageWhateverPageWasShown) {
    Makup_view* v = open<Makup_view>();
    // Item 7 is on page 7 / 3 = 2, so the side panel is away from its first page when the category
    // changes.
    tapItem(0, 7);  // side page 2
    tapOn(v->categoryThumb(1));
    seconds(0.5);
    EXPECT_EQ(v->currentCategory(), 1);
    EXPECT_EQ(v->sidePage(), 0);
    EXPECT_EQ(v->itemUpArrow()->getOpacity(), 150);
    EXPECT_EQ(v->itemDownArrow()->getOpacity(), 255);
    // The new category shows items 0 to 2, and the old one's thumbnails must be gone, those of
    // page 2 included.
    for (int k = 0; k < kItems; ++k) {
        EXPECT_FLOAT_EQ(v->itemThumb(1, k)->getScale(), k < 3 ? 1 : 0);
        EXPECT_FLOAT_EQ(v->itemThumb(0, k)->getScale(), 0);
    }
}

TEST_F(MakeupTest, ASecondTapWhileAThumbnailTintsOrGrowsIsIgnored) {
    Makup_view* v = open<Makup_view>();
    tapOn(v->itemThumb(0, 1));
    tapOn(v->itemThumb(0, 1));  // two frames later: still pulsing and tinting
    seconds(0.5);
    // Had the second tap counted, it would have taken the item off and left -1.
    EXPECT_EQ(Hair, 2);

    // Right after a page turn the new category thumbnails are still growing.
    tapOn(v->mainNextArrow());
    frames(3);
    // Category 3 is the first on page 1. It is tapped at its layout position while its thumbnail
    // is still small.
    tap(kCategoryThumbs[3].x, kCategoryThumbs[3].y);
    seconds(0.5);
    EXPECT_EQ(v->currentCategory(), 0);
    // And the arrow itself is still pulsing from its tap.
    tapOn(v->mainNextArrow());
    frames(2);
    tapOn(v->mainNextArrow());
    seconds(0.5);
    // The panel was on page 1 and one of the two taps counted; both together would have reached
    // page 3.
    EXPECT_EQ(v->mainPage(), 2);
}

TEST_F(MakeupTest, APageTurnedWhileTheTintsRunLeavesTheGreyMarkOnTheChoiceAlone) {
    Makup_view* v = open<Makup_view>();
    tapItem(0, 0);
    // Item 2 replaces item 0 and the page turns while both tints still run.
    tapOn(v->itemThumb(0, 2));
    // No wait before this tap: item 0 is still fading to white and item 2 to grey when their page
    // is hidden.
    tapOn(v->itemDownArrow());
    seconds(0.5);
    tapOn(v->itemUpArrow());
    seconds(0.5);
    EXPECT_EQ(Hair, 3);
    // Both tints must end at their final colours, even though the thumbnails were off the page
    // meanwhile.
    EXPECT_EQ(v->itemThumb(0, 0)->getColor(), kWhite);
    EXPECT_EQ(v->itemThumb(0, 2)->getColor(), kGrey);
}

TEST_F(MakeupTest, NextPulsesOnceEveryCategoryWasUsedTakingOffIncluded) {
    Makup_view* v = open<Makup_view>();
    for (int c = 0; c < kCategories; ++c) {
        // Checked before each category is used, so nine used ones are still not enough to start
        // the pulse.
        EXPECT_EQ(v->next()->getNumberOfRunningActions(), 0u) << c;
        openCategory(c);
        tapItem(c, 0);
        if (c == 4) tapItem(c, 0);  // taken off again: still counts as used
    }
    EXPECT_EQ(Blush, -1);
    // It pulses between full size and four fifths of its height.
    float lowest = 2, highest = 0;
    // Sampled frame by frame, since the two ends of the pulse are reached only briefly. The width
    // must stay at 1 throughout.
    for (int f = 0; f < 30; ++f) {
        frames(1);
        EXPECT_NEAR(v->next()->getScaleX(), 1, 1e-3);
        lowest = std::min(lowest, v->next()->getScaleY());
        highest = std::max(highest, v->next()->getScaleY());
    }
    EXPECT_NEAR(lowest, 0.8, 0.01);
    EXPECT_NEAR(highest, 1, 0.01);

    tapOn(v->next());
    EXPECT_TRUE(TapNext);
    EXPECT_EQ(soundsPlayed("TapButton.mp3"), 1);
    // The scene change comes between 0.9 and 1.1 s after the tap.
    seconds(0.9);
    EXPECT_TRUE(replaces.empty());
    seconds(0.2);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.1"));
}

TEST_F(MakeupTest, HomeLocksTheSceneAndLeavesASecondLater) {
    // Starts true so that the home button's reset to false can be seen.
    TapNext = true;
    Makup_view* v = open<Makup_view>();
    tapOn(v->home());
    EXPECT_FALSE(TapNext);
    EXPECT_EQ(soundsPlayed("TapButton.mp3"), 1);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
    // Locked: an item tap now does nothing.
    tapOn(v->itemThumb(0, 0));
    // Still the value for nothing chosen.
    EXPECT_EQ(Hair, -1);
    seconds(1.0);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.1"));
}

TEST_F(MakeupTest, BackKeySilencesInputAndEffectsAndKeepsTapNext) {
    TapNext = true;
    open<Makup_view>();
    key(engine::kKeyBack);
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    EXPECT_THAT(audio().events(), ::testing::Contains("sound-stop-all"));
    // Recorded with no wait after the key, and with a fade of 1 where home and next use 0.1.
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 1"));
    // Unlike the home button, the back key leaves this flag as it was.
    EXPECT_TRUE(TapNext);
}

}  // namespace
}  // namespace mandap::testing
