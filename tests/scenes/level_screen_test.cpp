// The activity chooser: every activity opens from its page, a locked one asks
// for a video and opens once the video is watched, a drag glides onto a card
// without opening, the arrows page it, the page it opens on, its first-visit demonstration, home,
// the mini-game corner and the back key.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "app/host_callbacks.h"
#include "app/keys.h"
#include "engine/nodes/scroll_view.h"
#include "engine/runtime/event_listener.h"
#include "menus_test.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/level_screen_layout.h"
#include "scenes/wedding/mehndi.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// The tests open the chooser, drive it by taps and drags at screen points, then compare the
// strip's offset, the scenes asked for in replaces, the calls to the host and the globals
// WhichLevel and ScrollMainten.
class LevelScreenTest : public MenusTest {
  protected:
    // The chooser as a returning player sees it, on activity n's page.
    Level_Screen* openOn(int n) {
        // Both values must be in place before the scene is built: the flag skips the scrolling
        // demonstration, and ScrollMainten picks the page it opens on.
        engine::store().setBool(keys::isScrollfirst, true);
        ScrollMainten = engine::Vec2(level_screen::pageOffset(n), 0);
        chooser = open<Level_Screen>();
        return chooser;
    }
    // Zero on the first page and more negative further on, -768 for page 2 and -4608 for page 7 in
    // portrait. It reads through chooser, so a scene must be open first.
    float offset() const { return chooser->scrollView()->getContentOffset().x; }

    // Set by openOn or by the test itself, and set again after each freshGame in the looping
    // tests.
    Level_Screen* chooser = nullptr;
};

TEST_F(LevelScreenTest, EachActivityOpensFromItsPage) {
    struct Case {
        int n;
        const char* scene;
    };
    const Case cases[] = {{1, "Spa_View"},    {2, "Boy_haldi"},  {3, "Lag_Mhedi"},
                          {4, "Lag_Mhedi"},   {5, "Makup_view"}, {6, "Dressup_View"},
                          {7, "Dress_up_boy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        freshGame();
        choise_mhedi_View = c.n == 4;  // the opposite of what the mehndi needs
        openOn(c.n);
        EXPECT_EQ(chooser->page(), c.n);
        EXPECT_FALSE(chooser->lockButton(c.n)->isVisible());
        tap(384, 512);
        EXPECT_THAT(replaces, ElementsAre(std::string(c.scene) + " fade 1"));
        EXPECT_EQ(WhichLevel, c.n);
        EXPECT_EQ(ScrollMainten, engine::Vec2(level_screen::pageOffset(c.n), 0));
        // The flag started at the wrong value for both mehndi pages, so this passes only if the
        // tap itself wrote it: true for 3, false for 4.
        if (c.n == 3 || c.n == 4) {
            EXPECT_EQ(choise_mhedi_View, c.n == 3);
        }
        EXPECT_EQ(soundsAsked.asked.back(), "Tap Button SFX.mp3 once 1 0 1");
        EXPECT_THAT(hostCalls(), IsEmpty());
    }
}

TEST_F(LevelScreenTest, ALockedActivityAsksForAVideoAndOpensOnceItIsWatched) {
    // A count above 0 under this key locks the activity; watching the video brings it back to 0.
    engine::store().setInt(keys::LVVedio(5), 1);
    openOn(5);
    EXPECT_TRUE(chooser->lockButton(5)->isVisible());
    EXPECT_FALSE(chooser->lockButton(4)->isVisible());
    // On the lock, then on the card beside it: both ask.
    tapOn(chooser->lockButton(5));
    tap(384, 300);
    EXPECT_THAT(hostCalls(), ElementsAre("ShowRewardedVideo", "ShowRewardedVideo"));
    EXPECT_EQ(WhichLevel, 5);
    EXPECT_THAT(replaces, IsEmpty());

    // The callback alone changes nothing on screen. The lock is still up right after it and goes
    // only once a frame has run.
    VideoDone();
    EXPECT_TRUE(chooser->lockButton(5)->isVisible());
    frames(1);
    EXPECT_FALSE(chooser->lockButton(5)->isVisible());
    EXPECT_EQ(engine::store().getInt(keys::LVVedio(5)), 0);
    seconds(0.5);
    tap(384, 512);
    EXPECT_THAT(replaces, ElementsAre("Makup_view fade 1"));
}

TEST_F(LevelScreenTest, AVideoThatFailsLeavesTheActivityLocked) {
    engine::store().setInt(keys::LVVedio(2), 3);
    openOn(2);
    tap(384, 512);
    // The failure too is looked at after a frame has run; the player gets a message and the lock
    // stays.
    VideoFail();
    frames(1);
    EXPECT_THAT(platform().messages, ElementsAre("Video Ads not available!"));
    EXPECT_TRUE(chooser->lockButton(2)->isVisible());
    EXPECT_THAT(replaces, IsEmpty());
}

TEST_F(LevelScreenTest, TappingALockedActivityShrinksItButNeverBelowHalf) {
    engine::store().setInt(keys::LVVedio(3), 1);
    openOn(3);
    engine::Button* lock = chooser->lockButton(3);
    tapOn(lock);
    // Leaves the shrink time to finish, so that the scale read is the settled one.
    seconds(0.5);
    EXPECT_THAT(lock->getScale(), FloatNear(0.9f, 1e-4f));
    // Thirteen taps in all are enough to reach the floor: at 0.1 less a tap 0.5 comes after five,
    // and at a factor of 0.9 the seventh would already give 0.48.
    for (int i = 0; i < 12; ++i) {
        tapOn(lock);
        seconds(0.5);
    }
    EXPECT_THAT(lock->getScale(), FloatNear(0.5f, 1e-4f));
    // Still there to be tapped.
    const size_t asked = hostCalls().size();
    tapOn(lock);
    EXPECT_EQ(hostCalls().size(), asked + 1);
}

TEST_F(LevelScreenTest, ALetGoDragGlidesOntoTheNearestCardAndRemembersIt) {
    struct Case {
        const char* what;
        int from;
        float startX, endX;
        int steps;
        int settles;
    };
    // Both distance and speed decide the card. Half a card is 384, so a slow pull of 450 pages on
    // and one of 300 goes back. The quick pull covers only 200, but at about 17 a step against
    // fewer than 6 for the slow ones, and still pages. At either end the strip stays on its last
    // card.
    const Case cases[] = {
        {"a slow short pull springs back", 1, 500, 400, 30, 1},
        {"a quick pull pages on", 1, 500, 300, 12, 2},
        {"a slow pull past half a card", 3, 650, 200, 80, 4},
        {"a slow pull short of half a card", 3, 550, 250, 80, 3},
        {"a quick push back", 4, 200, 450, 10, 3},
        {"past the first card", 1, 200, 600, 12, 1},
        {"past the last card", 7, 600, 150, 12, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        openOn(c.from);
        // Start on the card and let go on it: the drag opens nothing.
        drag(engine::Vec2(c.startX, 512), engine::Vec2(c.endX, 512), c.steps);
        const float card = level_screen::pageOffset(c.settles);
        const float letGo = offset();
        EXPECT_EQ(chooser->targetPage(), c.settles);
        seconds(0.1);
        // A drag can end with the strip already exactly on its card, and then there is no glide to
        // catch half-way.
        if (letGo != card) {
            EXPECT_NE(offset(), card) << "not there yet";
        }
        // The glide is still under way after 0.1 s and must have landed by 0.2 s, exactly on the
        // card.
        seconds(0.1);
        EXPECT_EQ(offset(), card);
        // A further second shows that nothing moves the strip once it has settled.
        seconds(1.0);
        EXPECT_EQ(offset(), card);
        EXPECT_EQ(chooser->page(), c.settles);
        EXPECT_THAT(replaces, IsEmpty());
        EXPECT_EQ(ScrollMainten, engine::Vec2(card, 0));
    }
}

TEST_F(LevelScreenTest, ATapThatStopsAGlideStillLeavesTheStripOnACard) {
    openOn(2);
    tapOn(chooser->nextArrow());
    frames(4);
    // Offsets fall as pages rise, so being between the cards means below -768 and above -1536.
    // Without this check the tap might not meet a moving strip.
    ASSERT_LT(offset(), level_screen::pageOffset(2));
    ASSERT_GT(offset(), level_screen::pageOffset(3));
    tap(384, 60);  // below the cards, on the strip
    seconds(0.3);
    // Either neighbouring card will do, as long as the strip rests on a whole page. The remainder
    // of a negative offset can be -0.0, which still compares equal to 0.
    EXPECT_EQ(std::fmod(offset(), level_screen::kPageStep), 0.0f);
    EXPECT_EQ(ScrollMainten, engine::Vec2(offset(), 0));
}

TEST_F(LevelScreenTest, TheArrowsPageTheStripACardATimeAndHideAtItsEnds) {
    openOn(1);
    engine::Button* previous = chooser->previousArrow();
    engine::Button* next = chooser->nextArrow();
    EXPECT_FALSE(previous->isVisible());
    EXPECT_TRUE(next->isVisible());
    // Taken once and reused, because the test later taps the same point while the arrow there is
    // hidden.
    const engine::Vec2 nextAt = onScreen(next), previousAt = onScreen(previous);
    EXPECT_LT(previousAt.x, 384 - level_screen::kCardW / 2);
    EXPECT_GT(nextAt.x, 384 + level_screen::kCardW / 2);

    tap(nextAt.x, nextAt.y);
    EXPECT_EQ(soundsAsked.asked.back(), "Tap Button SFX.mp3 once 1 0 1");
    EXPECT_TRUE(previous->isVisible());
    seconds(0.2);
    EXPECT_EQ(offset(), level_screen::pageOffset(2));
    EXPECT_EQ(ScrollMainten, engine::Vec2(level_screen::pageOffset(2), 0));

    // Quick taps each count, from the card the strip is gliding to.
    for (int i = 0; i < 5; ++i) tap(nextAt.x, nextAt.y);
    // Five taps from page 2 make page 7. The arrow hides as soon as that target is set, before the
    // strip gets there.
    EXPECT_FALSE(next->isVisible());
    seconds(0.2);
    EXPECT_EQ(chooser->page(), 7);
    EXPECT_EQ(ScrollMainten, engine::Vec2(level_screen::pageOffset(7), 0));
    // One tap earlier and five quick ones: each tap that counted sounded once.
    EXPECT_EQ(soundsPlayed("Tap Button SFX.mp3"), 6);
    // A hidden arrow is not there to tap: the strip stays, nothing sounds.
    tap(nextAt.x, nextAt.y);
    seconds(0.3);
    EXPECT_EQ(chooser->page(), 7);
    EXPECT_EQ(soundsPlayed("Tap Button SFX.mp3"), 6);

    tap(previousAt.x, previousAt.y);
    seconds(0.2);
    EXPECT_EQ(chooser->page(), 6);
    EXPECT_TRUE(next->isVisible());
    EXPECT_THAT(replaces, IsEmpty());
    // And the card it brought in opens as a tap on it does.
    tap(384, 512);
    EXPECT_THAT(replaces, ElementsAre("Dressup_View fade 1"));
}

TEST_F(LevelScreenTest, ItOpensOnTheRememberedPageKeptOnTheStrip) {
    struct Case {
        float stored;
        int page;
    };
    // -5376 is one page past the last, as an older dispatcher left it.
    for (const Case c : {Case{0, 1}, Case{-768, 2}, Case{-4608, 7}, Case{-5376, 7}, Case{-90000, 7},
                         Case{500, 1}}) {
        SCOPED_TRACE(c.stored);
        freshGame();
        engine::store().setBool(keys::isScrollfirst, true);
        ScrollMainten = engine::Vec2(c.stored, 0);
        chooser = open<Level_Screen>();
        // The page shown is held between 1 and 7: -5376 is seven steps of 768, which would be page
        // 8, and a positive offset lies before page 1.
        EXPECT_EQ(chooser->page(), c.page);
        // Opening corrects only the strip; the remembered value stays as it was stored, even when
        // out of range.
        EXPECT_EQ(ScrollMainten, engine::Vec2(c.stored, 0));
    }
}

TEST_F(LevelScreenTest, HeldSidewaysAPageIsTheWideScreensWidth) {
    // The design size has to change before the scene is opened, since the page width is read from
    // the scene built under it.
    engine::Director::instance().setDesignSize(1024, 768);
    engine::store().setBool(keys::isScrollfirst, true);
    ScrollMainten = engine::Vec2(level_screen::pageOffset(3), 0);
    chooser = open<Level_Screen>();
    EXPECT_EQ(chooser->pageStep(), level_screen::kWidePageStep);
    // Page 3 is remembered as -1536, two portrait steps of 768, and shown two wide steps of 1024
    // along.
    EXPECT_EQ(offset(), -2048.0f);
    EXPECT_EQ(chooser->activityButton(3)->getPosition(), engine::Vec2(512 + 2048, 384));
    // The arrows page by the wide card; what is remembered counts portrait pages.
    const engine::Vec2 nextAt = onScreen(chooser->nextArrow());
    EXPECT_EQ(nextAt, engine::Vec2(512 + level_screen::kArrowDX, 384));
    tap(nextAt.x, nextAt.y);
    seconds(0.2);
    EXPECT_EQ(offset(), -3072.0f);
    // The strip stands at -3072, three wide steps, while the remembered value is the portrait
    // -2304 for the same page 4.
    EXPECT_EQ(ScrollMainten, engine::Vec2(level_screen::pageOffset(4), 0));
    tap(512, 384);
    EXPECT_THAT(replaces, ElementsAre("Lag_Mhedi fade 1"));
}

TEST_F(LevelScreenTest, TheFirstVisitShowsTheStripScrollingOnce) {
    chooser = open<Level_Screen>();
    // The flag is already set on opening, not when the demonstration ends, so leaving early does
    // not bring it back.
    EXPECT_TRUE(engine::store().getBool(keys::isScrollfirst));
    // The strip rests at the first page until about 1.5 s, is at its far end by 1.55 s and is back
    // at the start by 3.7 s.
    seconds(1.45);
    EXPECT_EQ(offset(), 0.0f);
    seconds(0.1);
    EXPECT_EQ(offset(), chooser->scrollView()->minOffsetX());
    seconds(0.55 + 1.6);
    EXPECT_THAT(offset(), FloatNear(0.0f, 0.5f));

    // The next visit goes straight to the remembered page.
    freshGame();
    engine::store().setBool(keys::isScrollfirst, true);
    chooser = open<Level_Screen>();
    seconds(2.0);
    EXPECT_EQ(offset(), 0.0f);
    // An unmoved strip alone could hide a demonstration still waiting to start; no running action
    // on this node rules that out.
    EXPECT_EQ(chooser->tapLockNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelScreenTest, HomeMiniGamesAndTheBackKey) {
    struct Case {
        const char* what;
        std::function<void(Level_Screen*)> act;
        const char* replace;
        bool stopsSounds;
    };
    const Case cases[] = {
        {"home", [](Level_Screen* l) { tapOn(l->homeButton()); }, "Main_Screen fade 1", false},
        {"mini-games", [](Level_Screen* l) { tapOn(l->miniGameButton()); }, "Main_Screen1 fade 1",
         false},
        {"back", [](Level_Screen*) { key(engine::kKeyBack); }, "Main_Screen fade 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        openOn(4);
        c.act(chooser);
        EXPECT_THAT(replaces, ElementsAre(c.replace));
        // The chooser was opened on page 4, so a 1 here shows that leaving does not take the page
        // shown as the chosen level.
        EXPECT_EQ(WhichLevel, 1);
        const auto& events = audio().events();
        // The two ways out differ in sound: the back key stops all sounds and plays no tap, while
        // the buttons play one tap and stop nothing.
        EXPECT_EQ(std::count(events.begin(), events.end(), "sound-stop-all"),
                  c.stopsSounds ? 1 : 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "sound Tap Button SFX.mp3"),
                  c.stopsSounds ? 0 : 1);
    }
}

}  // namespace
}  // namespace mandap::testing
