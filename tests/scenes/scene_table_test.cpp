// The scene table: every row opens the scene it names, in the input family it
// says, and the hosts' first scene is the loading screen.
#include <set>

#include "app/globals_dump.h"
#include "game_test.h"
#include "scenes/menus/activity_dispatcher.h"
#include "scenes/menus/loading_screen.h"

namespace mandap::testing {
namespace {

class SceneTableTest : public GameTest {};

TEST_F(SceneTableTest, EveryRowMakesItsSceneOnceByName) {
    std::set<std::string> names;
    for (const SceneRow& row : sceneTable()) {
        SCOPED_TRACE(row.name);
        freshGame();
        EXPECT_TRUE(names.insert(row.name).second) << "two rows";
        EXPECT_EQ(findScene(row.name), &row);
        engine::Director::instance().setWindowSize(768, 1024);
        // By name, as one scene group opens another's scene.
        engine::Director::instance().runWithScene(createSceneByName(row.name));
        frames(1);
        EXPECT_EQ(sceneName(), row.name);
        auto* layer = runningLayer<SceneLayer>();
        ASSERT_NE(layer, nullptr);
        InputFamily family = dynamic_cast<DispatcherSwitchLayer*>(layer) ? InputFamily::Dispatcher
                             : dynamic_cast<ListenerSwitchLayer*>(layer) ? InputFamily::Listener
                                                                         : InputFamily::Plain;
        EXPECT_STREQ(inputFamilyName(row.family), inputFamilyName(family));
    }
    EXPECT_EQ(findScene("NoSuchScene"), nullptr);
    EXPECT_EQ(findScene("loadingscreen"), nullptr);
    EXPECT_EQ(createSceneByName("NoSuchScene"), nullptr);
}

// The chooser and the dispatcher open the wedding activities by their table
// names, so a name that drifts from its class shows here, not as a dead button.
TEST_F(SceneTableTest, EachActivityNumberOpensItsScene) {
    struct Case {
        int activity;
        const char* scene;  // nullptr: no activity of that number
        bool mehndiViewFirst;
    };
    const Case cases[] = {
        {1, "Spa_View", false},     {2, "Boy_haldi", false},  {3, "Lag_Mhedi", true},
        {4, "Lag_Mhedi", false},    {5, "Makup_view", false}, {6, "Dressup_View", false},
        {7, "Dress_up_boy", false}, {0, nullptr, false},      {8, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        freshGame();
        choise_mhedi_View = !c.mehndiViewFirst;
        engine::Scene* scene = createActivityScene(c.activity);
        if (!c.scene) {
            EXPECT_EQ(scene, nullptr);
            continue;
        }
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->sceneName(), c.scene);
        if (c.activity == 3 || c.activity == 4) {
            EXPECT_EQ(choise_mhedi_View, c.mehndiViewFirst);
        }
    }
}

// No first scene is chosen here, so launch() opens the default one.
TEST_F(SceneTableTest, HostsLaunchIntoTheLoadingScreen) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(sceneName(), "LoadingScreen");
}

// A scene that declares its state, as a scene author writes it.
class CountingLayer : public SceneLayer {
    SCENE_FACTORIES(CountingLayer)
    int page = 2;
    bool open = true;

  protected:
    // The order of these calls is the order in the dump, and the test below matches it literally.
    // The four values cover a number, a flag, a text with a space, which the dump writes as
    // lip_stick, and a fraction.
    void describeState(SceneState& state) const override {
        state.add("page", page);
        state.add("open", open);
        state.add("tool", "lip stick");
        state.add("speed", 0.5f);
    }
};

TEST_F(SceneTableTest, LayerLineOfTheTreeCarriesTheDeclaredState) {
    engine::Director::instance().runWithScene(CountingLayer::createScene());
    std::string tree = engine::dumpTree(engine::Director::instance().getRunningScene());
    // The line break and two spaces pin the layer to the start of its own line, one level below
    // the scene.
    EXPECT_NE(tree.find("\n  CountingLayer pos=(0, 0)"), std::string::npos) << tree;
    EXPECT_NE(tree.find(" color=255,255,255 state={page:2;open:true;tool:lip_stick;speed:0.5}\n"),
              std::string::npos)
        << tree;
    // A layer that declares nothing adds nothing.
    freshGame();
    engine::Director::instance().runWithScene(LoadingScreen::createScene());
    tree = engine::dumpTree(engine::Director::instance().getRunningScene());
    EXPECT_NE(tree.find("\n  LoadingScreen pos="), std::string::npos) << tree;
}

// Each case writes a global from text and reads it back as text. A refused value must leave the
// global as it was and give an error message.
TEST_F(SceneTableTest, GlobalsSetFromTheirOwnText) {
    struct Case {
        const char* name;
        const char* value;
        const char* reads;  // nullptr: refused, the global unchanged
    };
    // Accepted text may come back in a tidier form: "(1.5,2)" reads "(1.5, 2)", and "a,b" is
    // filled up with empty entries to ten. Eleven entries, 0 to 10, are one too many and are
    // refused.
    const Case cases[] = {
        {"WhichLevel", "5", "5"},
        {"WhichLevel", "5.5", nullptr},
        {"timer_work", "true", "true"},
        {"timer_work", "yes", nullptr},
        {"ScrollMainten", "(-768, 0)", "(-768, 0)"},
        {"ScrollMainten", "(1.5,2)", "(1.5, 2)"},
        {"ScrollMainten", "1 2", nullptr},
        {"High_Score", "a,b", "a,b,,,,,,,,"},
        {"High_Score", "0,1,2,3,4,5,6,7,8,9,10", nullptr},
        {"str", "x", nullptr},
        {"NoSuchGlobal", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // Reset for each case, so a value set by an earlier one cannot pass for this one's result.
        resetGlobals();
        std::string before, after, error;
        // Reading may fail only where a refusal is expected, as for an unknown name. `before` and
        // `after` then both stay empty and still compare equal.
        ASSERT_TRUE(globalAsText(c.name, before) || !c.reads);
        bool set = setGlobalFromText(c.name, c.value, error);
        EXPECT_EQ(set, c.reads != nullptr) << error;
        globalAsText(c.name, after);
        EXPECT_EQ(after, c.reads ? c.reads : before);
        if (!set) {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace mandap::testing
