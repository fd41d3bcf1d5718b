// The mini-game corner: the puzzle keys made on the first visit only, the two
// modes and timer_work, the arcade button that works through the tap lock, the
// lock itself, home through the loading scene, and the back key.

#include <gmock/gmock.h>

#include "app/keys.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "menus_test.h"
#include "scenes/menus/minigame_corner.h"
#include "scenes/menus/minigame_corner_layout.h"

namespace mandap::testing {
namespace {

namespace mc = minigame_corner;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MinigameCornerTest : public MenusTest {
  protected:
    // The corner with its buttons grown in (they start at scale 0).
    Main_Screen1* openCorner() {
        corner = open<Main_Screen1>();
        seconds(1.0);
        return corner;
    }

    Main_Screen1* corner = nullptr;
};

TEST_F(MinigameCornerTest, TheFirstVisitOpensTheFirstPuzzleLevelInBothModes) {
    openCorner();
    engine::Store& store = engine::store();
    EXPECT_TRUE(store.getBool(keys::fist_time));
    for (int i = 0; i < mc::kPuzzleLevels; ++i) {
        SCOPED_TRACE(i);
        const int expected = i == 0 ? 0 : 500;
        EXPECT_TRUE(store.has(keys::Level_Open(i)));
        EXPECT_EQ(store.getInt(keys::Level_Open(i)), expected);
        EXPECT_EQ(store.getInt(keys::Level_Open_Timer(i)), expected);
        EXPECT_EQ(store.getFloat(keys::Level_complet_timer(i)), 500.0f);
    }
    EXPECT_FALSE(store.has(keys::Level_Open(mc::kPuzzleLevels)));

    // A later visit leaves what the puzzle has written since.
    store.setInt(keys::Level_Open(1), 0);
    store.setFloat(keys::Level_complet_timer(0), 42.5f);
    const size_t keysBefore = store.entries().size();
    openCorner();
    EXPECT_EQ(store.getInt(keys::Level_Open(1)), 0);
    EXPECT_EQ(store.getFloat(keys::Level_complet_timer(0)), 42.5f);
    EXPECT_EQ(store.entries().size(), keysBefore);
}

TEST_F(MinigameCornerTest, TheModesChooseTheTimerAndLeaveForTheLevelSelect) {
    struct Case {
        const char* what;
        bool master;
    };
    for (const Case c : {Case{"normal", false}, Case{"master", true}}) {
        SCOPED_TRACE(c.what);
        freshGame();
        timer_work = !c.master;  // what the last visit chose
        openCorner();
        EXPECT_FALSE(timer_work);  // every visit starts in normal mode
        tapOn(c.master ? corner->masterModeButton() : corner->normalModeButton());
        EXPECT_EQ(timer_work, c.master);
        EXPECT_FALSE(engine::Director::instance().isInputEnabled());
        EXPECT_EQ(soundsAsked.asked.back(), "Tap Button SFX.mp3 once 1 0 1");
        seconds(0.8);
        EXPECT_THAT(replaces, IsEmpty());
        seconds(0.2);
        EXPECT_THAT(replaces, ElementsAre("Levle_Screen fade 0.5"));
        seconds(0.6);
        EXPECT_EQ(sceneName(), "Levle_Screen");
        EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    }
}

TEST_F(MinigameCornerTest, TheTapLockHoldsTheModesButNotTheArcade) {
    openCorner();
    tapOn(corner->homeButton());
    seconds(0.3);
    // Within the home button's bounce: the modes do nothing.
    tapOn(corner->masterModeButton());
    EXPECT_FALSE(timer_work);
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    // The arcade button answers, and the home button's bounce does not cut the
    // arcade menu short when it ends.
    tapOn(corner->arcadeButton());
    EXPECT_THAT(replaces, ElementsAre("MainLevleScreen fade 1"));
    seconds(2.0);
    EXPECT_THAT(replaces, ElementsAre("MainLevleScreen fade 1"));
    EXPECT_EQ(sceneName(), "MainLevleScreen");
}

TEST_F(MinigameCornerTest, HomeGoesThroughTheLoadingSceneToWhereTheDispatcherSends) {
    MainSCreenShow = true;
    openCorner();
    tapOn(corner->homeButton());
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    seconds(1.0);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.5"));
    seconds(5.8);
    // TapNext is still false from launch: the chooser.
    EXPECT_EQ(sceneName(), "Level_Screen");
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));
}

TEST_F(MinigameCornerTest, TheBackKeyGoesToTheChooser) {
    openCorner();
    key(42);
    EXPECT_THAT(replaces, IsEmpty());
    key(engine::kKeyBack);
    EXPECT_THAT(replaces, ElementsAre("Level_Screen fade 1"));
    seconds(1.1);
    EXPECT_EQ(sceneName(), "Level_Screen");
}

TEST_F(MinigameCornerTest, TheLayerIsSqueezedAndItsBackgroundStretchedBack) {
    openCorner();
    EXPECT_EQ(corner->getScaleY(), mc::kLayerScaleY);
    EXPECT_EQ(corner->tapLockNode(), nullptr);
    // The arcade button, at 1050 in the layer, shows on screen at 942.
    EXPECT_NEAR(onScreen(corner->arcadeButton()).y, 512 + (1050 - 512) * 0.8f, 0.01f);
    tap(300, 112);  // 12 in the layer
    EXPECT_THAT(logLines, ::testing::Contains("Vec2(300, 12)"));
}

}  // namespace
}  // namespace mandap::testing
