// The puzzle's level select: pages of nine, locked levels dimmed and deaf,
// completion times in the timed mode, opening a level, and the ways back.

#include <gmock/gmock.h>

#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "puzzle_test.h"
#include "scenes/puzzle/level_select.h"
#include "scenes/puzzle/level_select_layout.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;

// Plays the level select by tapping at layout positions and stepping time with seconds() or
// frames(), then reads the outcome from the node tree, WhichLevel, the tap lock and the recorded
// scene changes and host calls. The helpers that look up buttons and arrows walk the children of
// screen, so a test must point screen at the running layer before it uses them. Waits are chosen
// around the lengths of the animations, so shortening or lengthening one can change which state a
// check sees.
class LevelSelectTest : public PuzzleTest {
  protected:
    // The mode is set before createScene, so the scene is built with it. The layer is returned,
    // not stored: the caller assigns it to screen.
    Levle_Screen* openSelect(bool timed) {
        timer_work = timed;
        engine::Director::instance().runWithScene(Levle_Screen::createScene());
        seconds(0.7);  // the first page pops in
        return runningLayer<Levle_Screen>();
    }
    // Level buttons by index, in the order they were added.
    std::vector<engine::Sprite*> buttons() {
        // Index i stands for level i + 1, which shown() and the lock checks rely on. Buttons of
        // hidden pages are in the list too.
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : screen->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n);
                s && s->getPictureFile() == "levelnuber_btn.png")
                out.push_back(s);
        return out;
    }
    // Gives the first match, or null when no child sprite has that picture.
    engine::Sprite* sprite(const std::string& picture) {
        for (engine::Node* n : screen->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getPictureFile() == picture)
                return s;
        return nullptr;
    }
    // The levels shown, as numbers.
    std::vector<int> shown() {
        // A hidden page's buttons stay in the tree, shrunk, so scale tells them apart from the
        // page on show. With the second page open, index 9 is the first past 0.5 and gives 10.
        // Call it once the pop-in has settled.
        std::vector<int> out;
        std::vector<engine::Sprite*> all = buttons();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->getScaleX() > 0.5f) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    // The labels under a button, their texts in order.
    static std::vector<std::string> labels(engine::Sprite* button) {
        // Looks at direct children only; a button without labels gives an empty list.
        std::vector<std::string> out;
        for (engine::Node* n : button->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) out.push_back(l->getString());
        return out;
    }
    void tapLevel(int number) {
        // Cells repeat on each page: with nine to a page, level 10 gives 9 % 9 = 0, the cell of
        // level 1. The tap doesn't turn pages, so the level's page must be showing already.
        const engine::Vec2 p = level_select::kGrid[(number - 1) % level_select::kPerPage];
        tap(p.x, p.y);
    }

    // Not owned. It has to be taken again after each new scene, as the tests do after freshGame().
    Levle_Screen* screen = nullptr;
};

TEST_F(LevelSelectTest, PagesWalkForwardAndBackWithTheArrowsDimmedAtTheEnds) {
    cornerKeys();
    screen = openSelect(false);
    engine::Sprite* next = sprite("NextBtn_Lv.png");
    engine::Sprite* previous = sprite("Prv_Btn_Lv.png");
    ASSERT_TRUE(next && previous);
    // The buttons of the three pages exist from the start: 9 + 9 + 2.
    EXPECT_EQ(buttons().size(), 20u);
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));

    struct Step {
        // Null checks the page as it stands, without a tap.
        engine::Sprite* arrow;
        int page;
        std::vector<int> levels;
        uint8_t next, previous;
    };
    const std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> second = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Each arrow is tapped once more than it has pages to turn: the fourth row taps next on the
    // last page and the last row taps previous on the first, and both must change nothing.
    const Step walk[] = {{nullptr, 0, first, 255, 150},   {next, 1, second, 255, 255},
                         {next, 2, {19, 20}, 150, 255},   {next, 2, {19, 20}, 150, 255},
                         {previous, 1, second, 255, 255}, {previous, 0, first, 255, 150},
                         {previous, 0, first, 255, 150}};
    for (const Step& s : walk) {
        SCOPED_TRACE("page " + std::to_string(s.page));
        if (s.arrow) {
            tap(s.arrow->getPositionX(), s.arrow->getPositionY());
            seconds(1.0);  // the arrow's press and the pop-in
        }
        EXPECT_EQ(screen->page(), s.page);
        EXPECT_EQ(shown(), s.levels);
        EXPECT_EQ(next->getOpacity(), s.next);
        EXPECT_EQ(previous->getOpacity(), s.previous);
    }
    // Levels 19 and 20 sit where 1 and 2 do.
    EXPECT_EQ(buttons()[18]->getPosition(), level_select::kGrid[0]);
    EXPECT_EQ(buttons()[19]->getPosition(), level_select::kGrid[1]);
    // Paging happens inside the scene, so no scene change is recorded.
    EXPECT_TRUE(replaces.empty());
}

TEST_F(LevelSelectTest, AnArrowAnswersAgainOnlyAfterItsPressAndSetsNoTapLock) {
    cornerKeys();
    screen = openSelect(false);
    engine::Sprite* next = sprite("NextBtn_Lv.png");
    tap(next->getPositionX(), next->getPositionY());
    EXPECT_EQ(screen->page(), 1);
    // Half a second is still within the arrow's press, so the next tap is dropped and the page
    // stays at 1.
    seconds(0.5);
    tap(next->getPositionX(), next->getPositionY());
    EXPECT_EQ(screen->page(), 1);
    // The refusal comes from the arrow itself; the scene-wide lock stays off while it is pressed.
    EXPECT_FALSE(screen->isTapLocked());
    seconds(0.5);
    tap(next->getPositionX(), next->getPositionY());
    EXPECT_EQ(screen->page(), 2);
}

// A tap on next while the first page is still popping in goes to levels 10-18.
TEST_F(LevelSelectTest, NextDuringTheFirstPopInStillShowsTheSecondPage) {
    cornerKeys();
    timer_work = false;
    engine::Director::instance().runWithScene(Levle_Screen::createScene());
    // One frame instead of openSelect(), whose 0.7 s wait would let the pop-in finish.
    frames(1);
    screen = runningLayer<Levle_Screen>();
    tap(level_select::kNext.x, level_select::kNext.y);
    seconds(0.7);
    EXPECT_EQ(shown(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(LevelSelectTest, LocksAndTimesFollowTheKeysOfEachMode) {
    // Level 3 won in the normal mode; levels 2 and 3 won in the timed one, in
    // 12 and 30.5 ticks; level 5 locked in the timed mode whatever its time says.
    engine::Store& store = engine::store();
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "normal");
        freshGame();
        cornerKeys();
        store.setInt(keys::Level_Open(1), 0);
        store.setInt(keys::Level_Open(2), 0);
        store.setInt(keys::Level_Open(3), 0);
        store.setInt(keys::Level_Open_Timer(1), 0);
        store.setInt(keys::Level_Open_Timer(2), 0);
        store.setFloat(keys::Level_complet_timer(1), 12);
        store.setFloat(keys::Level_complet_timer(2), 30.5f);
        store.setFloat(keys::Level_complet_timer(4), 9);
        screen = openSelect(timed);
        std::vector<engine::Sprite*> all = buttons();
        const int open = timed ? 3 : 4;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(all[i]->getOpacity(), i < open ? 255 : 150) << "level " << i + 1;
            // A padlock on each locked button, none on an open one.
            int locks = 0;
            for (engine::Node* n : all[i]->getChildren())
                if (auto* p = dynamic_cast<engine::Sprite*>(n);
                    p && p->getPictureFile() == level_select::kPadlockPicture && p->isVisible())
                    ++locks;
            EXPECT_EQ(locks, i < open ? 0 : 1) << "level " << i + 1;
        }
        EXPECT_THAT(labels(all[0]), ElementsAre("1"));
        if (timed) {
            EXPECT_THAT(labels(all[1]), ElementsAre("2", "12.00"));
            EXPECT_THAT(labels(all[2]), ElementsAre("3", "30.50"));
        } else {
            EXPECT_THAT(labels(all[1]), ElementsAre("2"));
        }
        EXPECT_THAT(labels(all[4]), ElementsAre("5"));
    }
}

TEST_F(LevelSelectTest, ALockedLevelIgnoresTapsAnOpenOneOpensTheBoard) {
    cornerKeys();
    screen = openSelect(true);
    tapLevel(2);
    // Longer than the 0.9 s an open level needs to leave, so an empty list means the tap was
    // ignored, not pending.
    seconds(1.5);
    EXPECT_TRUE(replaces.empty());
    EXPECT_EQ(WhichLevel, 1);

    engine::store().setInt(keys::Level_Open_Timer(5), 0);
    freshGame();
    engine::store().setInt(keys::Level_Open_Timer(5), 0);
    screen = openSelect(true);
    tapLevel(6);
    // The level is set by the tap itself, well before the scene changes.
    EXPECT_EQ(WhichLevel, 6);
    EXPECT_TRUE(screen->isTapLocked());
    // Locked: the home button and the arrows do nothing; the back key still works.
    tap(level_select::kNext.x, level_select::kNext.y);
    EXPECT_EQ(screen->page(), 0);
    // The change falls between 0.8 and 0.9 s after the taps, so these two waits bracket it.
    seconds(0.8);
    EXPECT_TRUE(replaces.empty());
    seconds(0.1);
    EXPECT_THAT(replaces, ElementsAre("HelloWorld slide-in-r 0.5"));
    // Outlasts the 0.5 s slide, after which the board is the running layer.
    seconds(0.6);
    HelloWorld* board = runningLayer<HelloWorld>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->levelNumber(), 6);
    EXPECT_NE(board->getChildByTag(50), nullptr);  // still timed
}

// Level 10 sits where level 1 does; only the button on the page shown answers.
TEST_F(LevelSelectTest, ATapOnTheSecondPageOpensItsLevelNotTheHiddenOneBeneath) {
    cornerKeys();
    // Opens level 10. Level 1 is open as well, so a hidden button that answered would show as
    // WhichLevel 1.
    engine::store().setInt(keys::Level_Open(9), 0);
    screen = openSelect(false);
    tap(level_select::kNext.x, level_select::kNext.y);
    seconds(1.0);
    ASSERT_EQ(screen->page(), 1);
    tapLevel(10);
    EXPECT_EQ(WhichLevel, 10);
    seconds(1.5);
    EXPECT_THAT(replaces, ElementsAre("HelloWorld slide-in-r 0.5"));
    HelloWorld* board = runningLayer<HelloWorld>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->levelNumber(), 10);
}

TEST_F(LevelSelectTest, HomeAndTheBackKeyGoToTheMiniGameCorner) {
    cornerKeys();
    screen = openSelect(false);
    // The home button grows in over its first second.
    seconds(0.5);
    tap(level_select::kHome.x, level_select::kHome.y);
    EXPECT_TRUE(screen->isTapLocked());
    // Level 1 is open, so the lock set by the home button is what stops this tap; otherwise a
    // second scene change would be recorded.
    tapLevel(1);
    seconds(1.0);
    EXPECT_THAT(replaces, ElementsAre("Main_Screen1 fade 0.5"));
    EXPECT_EQ(WhichLevel, 1);

    freshGame();
    cornerKeys();
    screen = openSelect(false);
    tapLevel(1);
    // The level tap has locked the screen and its board is still pending, yet the back key leaves
    // at once, with no wait before the check.
    key(engine::kKeyBack);
    EXPECT_THAT(replaces, ElementsAre("Main_Screen1 fade 0.5"));
}

}  // namespace
}  // namespace mandap::testing
