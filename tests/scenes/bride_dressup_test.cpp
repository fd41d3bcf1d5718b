// The bride dress-up: the bride built from the selection globals (the
// makeup's choices included), the two-page category panel, the dress's
// shorter item pages, choosing and taking off, and the next button.

#include <gmock/gmock.h>

#include <algorithm>

#include "dressup_fixture.h"
#include "engine/runtime/event_listener.h"
#include "scenes/wedding/bride_dressup.h"

namespace mandap::testing {
namespace {

using namespace bride_dressup_layout;
using ::testing::ElementsAre;

// Plays the bride dress-up by tapping its category panel, item pages and arrows, then checks the
// pictures on her, the selection globals and the way out. A tap on an item stores its index plus
// one in that category's global and changes the matching part; a second tap stores -1 and restores
// the plain look. The globals outlive the scene, so choices made in the makeup appear when she is
// built. Panels animate and ignore quick repeats, so the tests let time pass between taps.
constexpr engine::Color3B kGrey{150, 150, 150};

class BrideDressupTest : public DressupTest {
  protected:
    // Looks the layer up on each call, so the helper still works after a test has started a new
    // game and opened the scene again.
    Dressup_View* view() { return runningLayer<Dressup_View>(); }
    // Categories 0 to 2 are on the upper page and 3 to 5 on the lower. An arrow whose page is
    // already showing does nothing, so this can be called for neighbouring categories in a row.
    // Each half second lets the page turn or the tapped thumb settle before the next touch.
    void openCategory(int c) {
        tapOn(c < 3 ? view()->categoryUpArrow() : view()->categoryDownArrow());
        seconds(0.5);
        tapOn(view()->categoryThumb(c));
        seconds(0.5);
    }
};

TEST_F(BrideDressupTest, WithEveryGlobalUnsetSheWearsThePlainLook) {
    Dressup_View* v = open<Dressup_View>();
    EXPECT_EQ(maintan, 7);
    struct Case {
        Part part;
        const char* picture;
        bool visible;
    };
    // Most parts have a plain picture to fall back on, but the necklace, blush and eye shadow have
    // none and are hidden until chosen.
    const Case cases[] = {
        {kDress, "DressUp_1_Body.png", true},
        {kHair, "Dressup_hair_D.png", true},
        {kBindi, "Dressp_used_bindi_1.png", true},
        {kEarrings, "Dressp_used_Eyering_1.png", true},
        {kNoseRing, "Dressp_used_Nosering_1.png", true},
        {kNecklace, "Dressp_used_Necklace_1.png", false},
        {kBlush, "Dressp_used_Blsh_1.png", false},
        {kEyeShadow, "Dressp_used_Eyeshedow_1.png", false},
        {kLashes, "Dressp_used_Eyelash_11.png", true},
        {kLips, "Dressup_Lip.png.png", true},
        {kEyeballs, "Dressup_EyeBall.png", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v->part(c.part)->getPictureFile(), c.picture);
        EXPECT_EQ(v->part(c.part)->isVisible(), c.visible) << c.picture;
        EXPECT_EQ(v->part(c.part)->getPosition(), kParts[c.part].position) << c.picture;
    }
    // Neither category arrow is dim at first, although a page is showing; dimming starts with the
    // first arrow tap. The item up arrow is dim at once because the item pages start at the first
    // one.
    EXPECT_EQ(v->categoryDownArrow()->getOpacity(), 255);
    EXPECT_EQ(v->categoryUpArrow()->getOpacity(), 255);
    EXPECT_EQ(v->itemUpArrow()->getOpacity(), 150);
    EXPECT_FLOAT_EQ(v->next()->getScaleX(), 0);
    EXPECT_EQ(v->itemThumb(4, 0)->getPictureFile(), "Dressp_Nexklace_thumb_1.png");
}

TEST_F(BrideDressupTest, TheMakeupsChoicesAreOnHerFaceAndHerFirstTapChoosesAgain) {
    eye_ball = 3;
    Eye_Lash = 2;
    lips_stick = 4;
    Blush = 5;
    Eye_Sahdow = 6;
    Hair = 7;
    Eye_Ring = 8;
    Neck_Less = 9;
    Nose_Ring = 10;
    // Her own bindi is kept in Tikoo, which is unset here, so the picture below stays number 1.
    bindi = 2;  // the makeup's bindi is not the bride's
    Dressup_View* v = open<Dressup_View>();
    EXPECT_EQ(v->part(kEyeballs)->getPictureFile(), "Dressp_used_Eyeball_3.png");
    EXPECT_EQ(v->part(kLashes)->getPictureFile(), "Dressp_used_Eyelash_2.png");
    EXPECT_EQ(v->part(kLips)->getPictureFile(), "Dressp_used_Lips_4.png");
    EXPECT_EQ(v->part(kBlush)->getPictureFile(), "Dressp_used_Blsh_5.png");
    EXPECT_TRUE(v->part(kBlush)->isVisible());
    EXPECT_EQ(v->part(kEyeShadow)->getPictureFile(), "Dressp_used_Eyeshedow_6.png");
    EXPECT_TRUE(v->part(kEyeShadow)->isVisible());
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Dressp_used_Hair_7.png");
    EXPECT_EQ(v->part(kEarrings)->getPictureFile(), "Dressp_used_Eyering_8.png");
    EXPECT_EQ(v->part(kNecklace)->getPictureFile(), "Dressp_used_Necklace_9.png");
    EXPECT_TRUE(v->part(kNecklace)->isVisible());
    EXPECT_EQ(v->part(kNoseRing)->getPictureFile(), "Dressp_used_Nosering_10.png");
    EXPECT_EQ(v->part(kBindi)->getPictureFile(), "Dressp_used_bindi_1.png");

    openCategory(3);
    // Index 6 is item 7, the hair she already wears from the makeup. The global alone does not
    // count as a selection in this scene, so the first tap selects the item and greys its thumb
    // instead of taking the hair off.
    tapItem(3, 6);
    EXPECT_EQ(Hair, 7);
    EXPECT_EQ(v->selectedItem(3), 6);
    EXPECT_EQ(v->itemThumb(3, 6)->getColor(), kGrey);
    // Now the item is selected, so the same tap removes it.
    tapItem(3, 6);
    EXPECT_EQ(Hair, -1);
    EXPECT_EQ(v->part(kHair)->getPictureFile(), "Dressup_hair_D.png");
}

TEST_F(BrideDressupTest, EveryCategoryPutsOnItsPartAndTakesItOffToItsPlainLook) {
    // The pointer lets one loop read a different selection global for each category.
    struct Case {
        int category;
        int* global;
        Part part;
        const char* worn;   // item 2
        const char* plain;  // nullptr: hidden once taken off
    };
    const Case cases[] = {
        {0, &Tikoo, kBindi, "Dressp_used_bindi_2.png", "Dressp_used_bindi_1.png"},
        {1, &Dress_M, kDress, "Dressp_used_Dress_2.png", "DressUp_1_Body.png"},
        {2, &Eye_Ring, kEarrings, "Dressp_used_Eyering_2.png", "Dressp_used_Eyering_1.png"},
        {3, &Hair, kHair, "Dressp_used_Hair_2.png", "Dressup_hair_D.png"},
        {4, &Neck_Less, kNecklace, "Dressp_used_Necklace_2.png", nullptr},
        {5, &Nose_Ring, kNoseRing, "Dressp_used_Nosering_2.png", "Dressp_used_Nosering_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        freshGame();
        Dressup_View* v = open<Dressup_View>();
        openCategory(c.category);
        EXPECT_EQ(v->currentCategory(), c.category);
        tapItem(c.category, 1);
        EXPECT_EQ(*c.global, 2);
        EXPECT_EQ(v->part(c.part)->getPictureFile(), c.worn);
        EXPECT_TRUE(v->part(c.part)->isVisible());
        // Counted before the item is taken off, so it covers opening the category, which is
        // silent, and putting the item on.
        EXPECT_EQ(soundsPlayed("particle 1.mp3"), 1);
        tapItem(c.category, 1);
        EXPECT_EQ(*c.global, -1);
        // Without a plain picture the part must be hidden; with one it stays visible and only its
        // picture changes.
        EXPECT_EQ(v->part(c.part)->isVisible(), c.plain != nullptr);
        if (c.plain) {
            EXPECT_EQ(v->part(c.part)->getPictureFile(), c.plain);
        }
    }
}

TEST_F(BrideDressupTest, TheCategoryArrowsShowEitherPageAndDimTheirOwn) {
    Dressup_View* v = open<Dressup_View>();
    tapOn(v->categoryUpArrow());
    seconds(0.5);
    EXPECT_EQ(v->categoryUpArrow()->getOpacity(), 150);
    EXPECT_EQ(v->categoryDownArrow()->getOpacity(), 255);
    // The comparison turns into 1 or 0, the expected scale: thumbs of the showing page are full
    // size and the others are shrunk to nothing.
    for (int j = 0; j < kCategories; ++j) EXPECT_FLOAT_EQ(v->categoryThumb(j)->getScale(), j < 3);
    tapOn(v->categoryDownArrow());
    seconds(0.5);
    EXPECT_EQ(v->categoryDownArrow()->getOpacity(), 150);
    EXPECT_EQ(v->categoryUpArrow()->getOpacity(), 255);
    for (int j = 0; j < kCategories; ++j) EXPECT_FLOAT_EQ(v->categoryThumb(j)->getScale(), j >= 3);
    tapOn(v->categoryDownArrow());  // dim: nothing
    seconds(0.5);
    EXPECT_FLOAT_EQ(v->categoryThumb(3)->getScale(), 1);
}

TEST_F(BrideDressupTest, ATappedCategoryStillPulsingStaysOffTheOtherPage) {
    Dressup_View* v = open<Dressup_View>();
    tapOn(v->categoryThumb(2));
    // Three frames leave the thumb in the middle of its pulse when the page turns. A pulse that
    // ran on would bring it back to full size over the other page.
    frames(3);
    tapOn(v->categoryDownArrow());
    seconds(0.6);
    EXPECT_FLOAT_EQ(v->categoryThumb(2)->getScale(), 0);
    EXPECT_FLOAT_EQ(v->categoryThumb(5)->getScale(), 1);
}

TEST_F(BrideDressupTest, TheDressStopsAtPageTwoTheOthersAtPageThree) {
    for (int c : {1, 4}) {
        SCOPED_TRACE(c);
        freshGame();
        Dressup_View* v = open<Dressup_View>();
        openCategory(c);
        const int last = c == kDressCategory ? 2 : 3;
        // Three taps are enough for the longest category and one too many for the dress, whose
        // third tap must leave it on page 2.
        for (int page = 1; page <= 3; ++page) {
            tapOn(v->itemDownArrow());
            seconds(0.5);
        }
        EXPECT_EQ(v->sidePage(), last);
        EXPECT_EQ(v->itemDownArrow()->getOpacity(), 180);
        // Pages hold three items and count from 0, so page 2 shows indexes 6 to 8 and page 3
        // starts at 9.
        for (int k = 0; k < kItems; ++k)
            EXPECT_FLOAT_EQ(v->itemThumb(c, k)->getScale(), k / 3 == last ? 1 : 0) << k;
    }
}

TEST_F(BrideDressupTest, AQuickSecondTapOnAnItemOrArrowIsIgnored) {
    Dressup_View* v = open<Dressup_View>();
    tapOn(v->itemThumb(0, 0));
    tapOn(v->itemThumb(0, 0));
    seconds(0.5);
    // A second tap that counted would have taken the item off and left -1. No category was opened
    // first, because the bindi items are already showing when the scene starts.
    EXPECT_EQ(Tikoo, 1);
    tapOn(v->itemDownArrow());
    tapOn(v->itemDownArrow());
    seconds(0.5);
    EXPECT_EQ(v->sidePage(), 1);
}

TEST_F(BrideDressupTest, NextPulsesAfterEveryCategoryAndLeavesWithTapNext) {
    Dressup_View* v = open<Dressup_View>();
    for (int c = 0; c < kCategories; ++c) {
        // Checked before each choice, so next is still idle after all categories but the last have
        // been used.
        EXPECT_EQ(v->next()->getNumberOfRunningActions(), 0u) << c;
        openCategory(c);
        tapItem(c, 0);
    }
    // Starts above any scale the pulse reaches. The loop keeps the minimum because the frame on
    // which the pulse is smallest is not fixed.
    float lowest = 2;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        lowest = std::min(lowest, v->next()->getScaleX());
    }
    EXPECT_NEAR(lowest, 0.8, 0.01);
    tapOn(v->next());
    // Set at the tap itself, while the change of scene is only checked after a further second.
    EXPECT_TRUE(TapNext);
    EXPECT_EQ(soundsPlayed("particle 1.mp3"), kCategories);  // no sparkle for next
    seconds(1.05);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.1"));
}

TEST_F(BrideDressupTest, BackKeyKeepsTheSoundsAndTapNext) {
    // Set beforehand so that the last check can tell a flag left alone from one that was cleared.
    // Leaving by the key also fades for 1 s, against 0.1 s for next.
    TapNext = true;
    open<Dressup_View>();
    key(engine::kKeyBack);
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    EXPECT_THAT(audio().events(), ::testing::Not(::testing::Contains("sound-stop-all")));
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 1"));
    EXPECT_TRUE(TapNext);
}

}  // namespace
}  // namespace mandap::testing
