// The loading scene: what it shows, that nothing leaves it early, where its
// first run leads, and the activity dispatcher of every later run.

#include <gmock/gmock.h>

#include "app/keys.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scenes/menus/loading_screen.h"
#include "scenes/menus/loading_screen_layout.h"
#include "scenes/wedding/mehndi.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using ::testing::Not;

class LoadingScreenTest : public GameTest {
  protected:
    // A loading scene after the first of the process, as the activities and
    // the title screen's play button reach it.
    void runLater() {
        MainSCreenShow = true;
        engine::Director::instance().runWithScene(LoadingScreen::createScene());
    }
    static std::vector<engine::Sprite*> sprites() {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : runningLayer<LoadingScreen>()->getChildren()) {
            out.push_back(dynamic_cast<engine::Sprite*>(n));
        }
        return out;
    }
    // Whether the loading scene's key listeners would hear the back key.
    static bool keysEnabled() {
        auto listeners =
            engine::Director::instance().getEventDispatcher().orderedListeners(/*touch=*/false);
        bool any = false;
        for (engine::EventListener* l : listeners) any = any || l->isEnabled();
        return any;
    }
};

TEST_F(LoadingScreenTest, ShowsTheBackgroundNineLettersAndTheTimerInOrder) {
    ASSERT_TRUE(launch());
    std::vector<engine::Sprite*> all = sprites();
    ASSERT_EQ(all.size(), 11u);
    for (engine::Sprite* s : all) ASSERT_NE(s, nullptr);

    EXPECT_EQ(all[0]->getPictureFile(), "lumo_loading_bg.png");
    EXPECT_EQ(all[0]->getPosition(), engine::Vec2(384, 512));
    const char* letters[] = {"1", "2", "3", "4", "5", "6", "7", "8", "4"};
    // What a player reads: nine letters left to right on one line, evenly
    // spaced, the word centred where the backdrop's ribbon is.
    using namespace loading_screen;
    float step = all[2]->getPositionX() - all[1]->getPositionX();
    EXPECT_GT(step, 0);
    for (int k = 0; k < kLetterCount; ++k) {
        engine::Sprite* l = all[1 + k];
        EXPECT_EQ(l->getPictureFile(), std::string("lumo_loading_bg") + letters[k] + ".png");
        EXPECT_FLOAT_EQ(l->getPositionY(), kLetterY) << k;
        EXPECT_FLOAT_EQ(l->getPositionX(), all[1]->getPositionX() + step * k) << k;
        EXPECT_FLOAT_EQ(l->getScale(), kLetterScale);
        EXPECT_EQ(l->getNumberOfRunningActions(), 1u);
    }
    EXPECT_FLOAT_EQ((all[1]->getPositionX() + all[9]->getPositionX()) / 2, kWordCentreX);
    // The whole word fits on the screen, scaled letters included.
    EXPECT_GT(engine::worldBoundingBox(all[1]).getMinX(), 0);
    EXPECT_LT(engine::worldBoundingBox(all[9]).getMaxX(), 768);
    EXPECT_EQ(all[10]->getPictureFile(), "lumo_loading_timer1.png");
    EXPECT_EQ(all[10]->getPosition(), engine::Vec2(kTimerX, kTimerY));
    EXPECT_EQ(all[10]->getNumberOfRunningActions(), 2u);
    for (engine::Sprite* s : all) EXPECT_EQ(s->getLocalZOrder(), 0);
}

TEST_F(LoadingScreenTest, WideWindowCentresTheBackgroundInTheWideDesign) {
    ASSERT_TRUE(launch(1024, 768));
    EXPECT_EQ(sprites()[0]->getPosition(), engine::Vec2(512, 384));
}

TEST_F(LoadingScreenTest, LettersJumpAsAWaveAndTheTimerTicksAndSpins) {
    ASSERT_TRUE(launch());
    std::vector<engine::Sprite*> all = sprites();
    // Letter 0 waits 0.2 s and peaks 0.25 s into its jump; letter 8 waits
    // 0.36 s, so it is still low then.
    seconds(0.45);
    const float rest = loading_screen::kLetterY, top = rest + 50;
    EXPECT_THAT(all[1]->getPositionY(), FloatNear(top, 1.0f));
    EXPECT_LT(all[9]->getPositionY(), top - 16);
    seconds(0.3);
    EXPECT_THAT(all[1]->getPositionY(), FloatNear(rest, 1e-3f));
    EXPECT_FLOAT_EQ(all[1]->getPositionX(), loading_screen::letterX(0));
    // Frames change every 0.2 s: the fifth shows from 0.8 s.
    seconds(0.1);  // 0.85 s
    EXPECT_EQ(all[10]->getPictureFile(), "lumo_loading_timer5.png");
    // Letter 0 rests 0.36 s after its jump, waits its 0.2 s again and jumps
    // from 1.26 s: still down at 1.2 s, at the top at 1.51 s.
    seconds(0.35);  // 1.2 s
    EXPECT_THAT(all[1]->getPositionY(), FloatNear(rest, 1e-3f));
    seconds(0.3);  // 1.5 s
    EXPECT_THAT(all[1]->getPositionY(), FloatNear(top, 1.0f));
    seconds(0.2);  // 1.7 s: half-way through the first turn
    EXPECT_THAT(all[10]->getRotation(), FloatNear(-180, 6.0f));
    seconds(1.6);  // 3.3 s: the frames loop
    EXPECT_EQ(all[10]->getPictureFile(), "lumo_loading_timer1.png");
    // The second turn: rotate again after another 1.6 s of rest.
    seconds(0.1);  // 3.4 s
    EXPECT_THAT(all[10]->getRotation(), FloatNear(-360, 6.0f));
    seconds(0.1);  // 3.5 s
    EXPECT_THAT(all[10]->getRotation(), FloatNear(-540, 6.0f));
}

TEST_F(LoadingScreenTest, BackKeyAndTouchesNeverLeaveIt) {
    ASSERT_TRUE(launch());
    seconds(0.5);
    EXPECT_FALSE(keysEnabled());
    key(engine::kKeyBack);
    seconds(0.6);
    EXPECT_TRUE(keysEnabled());
    key(engine::kKeyBack);
    tap(384, 512);
    seconds(2.0);
    key(engine::kKeyBack);
    EXPECT_EQ(sceneName(), "LoadingScreen");
    EXPECT_THAT(replaces, IsEmpty());
    EXPECT_THAT(hostCalls(), IsEmpty());
    EXPECT_EQ(runningLayer<LoadingScreen>()->lastTouchPoint(), engine::Vec2(384, 512));
}

TEST_F(LoadingScreenTest, SwitchesInputBackOnWhenReachedWithoutAFade) {
    engine::Director::instance().setInputEnabled(false);
    runLater();
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
}

TEST_F(LoadingScreenTest, FirstOfTheProcessOpensTheTitleScreenWithoutAnAd) {
    ASSERT_TRUE(launch());
    EXPECT_TRUE(MainSCreenShow);
    seconds(5.05);
    EXPECT_EQ(sceneName(), "LoadingScreen");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "Main_Screen");
    EXPECT_THAT(replaces, ElementsAre("Main_Screen none 0"));
    EXPECT_THAT(hostCalls(), IsEmpty());
    EXPECT_TRUE(MainSCreenShow);
}

TEST_F(LoadingScreenTest, LaterOnesAskForAnAdThenDispatchATenthOfASecondLater) {
    runLater();
    seconds(4.95);
    EXPECT_THAT(hostCalls(), IsEmpty());
    seconds(0.1);
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));
    EXPECT_EQ(sceneName(), "LoadingScreen");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "Level_Screen");
}

TEST_F(LoadingScreenTest, Dispatcher) {
    struct Case {
        const char* what;
        bool tapNext;
        int whichLevel;
        int lockedActivity;  // 0: none
        const char* scene;
        const char* transition;
        int whichLevelAfter;
        float scrollAfter;
    };
    const Case cases[] = {
        {"home", false, 3, 0, "Level_Screen", "none", 3, 0},
        {"next from the spa", true, 1, 0, "Boy_haldi", "fade", 2, -768},
        {"next to a locked activity", true, 2, 3, "Level_Screen", "none", 2, -1536},
        {"a lock further on does not matter", true, 2, 4, "Lag_Mhedi", "fade", 3, -1536},
        {"next from the hands", true, 3, 0, "Lag_Mhedi", "fade", 4, -2304},
        {"next from makeup", true, 5, 0, "Dressup_View", "fade", 6, -3840},
        // The end of the chain stays on the last page of the strip, not one past it.
        {"next from the groom's dress-up", true, 7, 0, "Level_Screen", "none", 8, -4608},
        {"next from level 0", true, 0, 0, "Spa_View", "fade", 1, 0},
        {"left at a puzzle level", true, 12, 0, "Level_Screen", "none", 13, -4608},
        {"left below the chain", true, -3, 0, "Level_Screen", "none", -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        TapNext = c.tapNext;
        WhichLevel = c.whichLevel;
        if (c.lockedActivity) engine::store().setInt(keys::LVVedio(c.lockedActivity), 1);

        runLater();
        seconds(5.2);

        EXPECT_EQ(sceneName(), c.scene);
        ASSERT_EQ(replaces.size(), 1u);
        EXPECT_EQ(replaces[0], std::string(c.scene) + " " + c.transition + " 0");
        EXPECT_EQ(WhichLevel, c.whichLevelAfter);
        EXPECT_EQ(ScrollMainten, engine::Vec2(c.scrollAfter, 0));
        EXPECT_EQ(TapNext, c.tapNext);
        EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));
    }
}

TEST_F(LoadingScreenTest, DispatcherPicksTheMehndiView) {
    for (int from : {2, 3}) {
        SCOPED_TRACE(from);
        freshGame();
        choise_mhedi_View = from == 3;  // the opposite of what it needs
        TapNext = true;
        WhichLevel = from;
        runLater();
        seconds(5.2);
        ASSERT_NE(runningLayer<Lag_Mhedi>(), nullptr);
        EXPECT_EQ(choise_mhedi_View, from == 2);
    }
}

TEST_F(LoadingScreenTest, LockedSecondActivityFromAnEarlierRunSendsTheSpasNextToTheChooser) {
    engine::store().setBool(keys::VedioAdShow, true);
    engine::store().setInt(keys::LVVedio(2), 1);
    ASSERT_TRUE(launch());
    seconds(5.2);
    ASSERT_EQ(sceneName(), "Main_Screen");

    TapNext = true;
    WhichLevel = 1;
    engine::Director::instance().replaceScene(LoadingScreen::createScene());
    seconds(5.3);
    EXPECT_EQ(sceneName(), "Level_Screen");
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial"));
}

TEST_F(LoadingScreenTest, WalkingTheChainWithNextAndBack) {
    ASSERT_TRUE(launch());
    seconds(6.4);
    tap(661, 870);  // the poster's close button (the title screen stands at 0.91 of its height)
    seconds(1.5);
    tap(630, 600);  // play
    seconds(5.5);
    ASSERT_EQ(sceneName(), "Level_Screen");
    tap(384, 512);  // the spa
    seconds(1.1);
    ASSERT_EQ(sceneName(), "Spa_View");
    EXPECT_EQ(WhichLevel, 1);
    seconds(2.0);      // the spa answers after two seconds
    tap(708, 977.6f);  // next, where the squeezed spa shows it
    seconds(6.0);
    ASSERT_EQ(sceneName(), "Boy_haldi");
    // The back key keeps TapNext from the next button, so it goes on too.
    key(engine::kKeyBack);
    seconds(5.8);
    EXPECT_EQ(sceneName(), "Lag_Mhedi");
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_THAT(hostCalls(), Not(Contains("ExitPopup")));
    EXPECT_EQ(hostCalls().size(), 3u);  // one interstitial per later loading scene
}

}  // namespace
}  // namespace mandap::testing
