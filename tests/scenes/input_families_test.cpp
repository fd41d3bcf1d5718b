// Which way each scene switches its input off: the platform's switch, which
// silences every scene, or only its own touch listener. A scene in the wrong
// family either leaves the game deaf after it or lets taps through a change.

#include <functional>

#include "app/input_switch_layers.h"
#include "app/keys.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/loading_screen.h"
#include "scenes/menus/main_screen.h"
#include "scenes/wedding/bride_dressup.h"
#include "scenes/wedding/groom_dressup.h"
#include "scenes/wedding/groom_haldi.h"
#include "scenes/wedding/makeup.h"
#include "scenes/wedding/mehndi.h"

namespace mandap::testing {
namespace {

class InputFamiliesTest : public GameTest {
  protected:
    static engine::Node* runScene(engine::Scene* scene) {
        engine::Director::instance().runWithScene(scene);
        return runningLayer<engine::Node>();
    }
};

TEST_F(InputFamiliesTest, DispatcherSwitchScenesSilenceTheWholeGame) {
    struct Case {
        const char* name;
        std::function<engine::Scene*()> make;
    };
    const Case cases[] = {
        {"Main_Screen", Main_Screen::createScene},   {"Level_Screen", Level_Screen::createScene},
        {"Boy_haldi", Boy_haldi::createScene},       {"Lag_Mhedi", Lag_Mhedi::createScene},
        {"Makup_view", Makup_view::createScene},     {"Dressup_View", Dressup_View::createScene},
        {"Dress_up_boy", Dress_up_boy::createScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        // Past the chooser's first visit, whose scrolling demonstration runs on
        // its background and would hold the tap lock.
        engine::store().setBool(keys::isScrollfirst, true);
        auto* layer = dynamic_cast<DispatcherSwitchLayer*>(runScene(c.make()));
        ASSERT_NE(layer, nullptr);
        layer->TouchOff();
        EXPECT_FALSE(engine::Director::instance().isInputEnabled());
        layer->TouchOn();
        EXPECT_TRUE(engine::Director::instance().isInputEnabled());
        layer->Touch_Method(1.0f);
        EXPECT_TRUE(layer->isTapLocked());
        seconds(1.0);
        EXPECT_FALSE(layer->isTapLocked());
    }
}

TEST_F(InputFamiliesTest, TheLoadingScreenSwitchesOnlyItsOwnTouches) {
    MainSCreenShow = true;
    auto* layer = dynamic_cast<ListenerSwitchLayer*>(runScene(LoadingScreen::createScene()));
    ASSERT_NE(layer, nullptr);
    layer->TouchOff();
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    auto touches = engine::Director::instance().getEventDispatcher().orderedListeners(true);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FALSE(touches[0]->isEnabled());
    layer->TouchOn();
    EXPECT_TRUE(touches[0]->isEnabled());
}

}  // namespace
}  // namespace mandap::testing
