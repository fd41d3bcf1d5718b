// The arcade menu and the difficulty screen: what they show, which game and
// difficulty a tap chooses, and where home and the back key lead.

#include <gmock/gmock.h>

#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scenes/arcade/arcade_menu.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/arcade/dizid_evar.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Drives the arcade menu and the difficulty screen through simulated taps, keys and time, then
// reads the globals and scene replacements that result. The two screens are linked by ChoiseLevel:
// the menu stores a button's index plus one there, and the difficulty screen uses it to pick the
// banner and the scene to start. That second choice is written to WhichLevel or choise_cirlce,
// depending on the game. Time matters throughout, since buttons grow in late, keys are ignored
// early and fades hold input back.
class ArcadeMenuTest : public GameTest {};

TEST_F(ArcadeMenuTest, GameButtonsPopInOneAfterAnotherWithTheirTitlesAndTints) {
    MainLevleScreen* menu = open<MainLevleScreen>();
    const char* titles[] = {"Zazodo Davudi", "Dizid Evar", "Vaviv Urova"};
    const engine::Color3B tints[] = {{209, 83, 130}, {110, 91, 204}, {255, 108, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->gameLabel(i)->getString(), titles[i]);
        EXPECT_EQ(menu->gameButton(i)->getColor(), tints[i]);
        // Positions are in the layer's own space, before its vertical squeeze: 762, 562 and 362
        // for the three buttons.
        EXPECT_EQ(menu->gameButton(i)->getPosition(), engine::Vec2(384, 762 - 200.0f * i));
        // The label is white: the tint is the button's own.
        EXPECT_EQ(menu->gameLabel(i)->getColor(), engine::Color3B::WHITE);
    }
    seconds(0.58);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->gameButton(i)->getScale(), 0) << i;
    seconds(0.15);  // 0.75 s: the first grows, the others wait
    EXPECT_GT(menu->gameButton(0)->getScale(), 0.5f);
    EXPECT_EQ(menu->gameButton(1)->getScale(), 0);
    seconds(0.8);  // 1.55 s: all three have arrived
    for (int i = 0; i < 3; ++i) EXPECT_THAT(menu->gameButton(i)->getScale(), FloatNear(1, 1e-4f));
    // The 0.8 squeeze works around the middle of the screen height, so layer y 762 appears at 512
    // + 0.8 * 250 = 712. Tests must therefore convert a node's position before tapping it.
    EXPECT_THAT(menu->getScaleY(), FloatNear(0.8f, 1e-6f));
}

TEST_F(ArcadeMenuTest, AGameButtonChoosesItsGameOnlyWhereItIsAlreadyOnScreen) {
    MainLevleScreen* menu = open<MainLevleScreen>();
    // The centre can be read while the scale is still 0 and stays valid as the button grows, so
    // one point serves both the early tap and the later one.
    const engine::Vec2 middle = onScreen(menu->gameButton(1));
    tap(middle.x, middle.y);  // still at scale 0
    seconds(0.75);            // 0.8 s: the second has only started
    // This point, 200 to the right of the centre, is outside the button while it is still small:
    // the touch area follows the current scale, not the final size.
    tap(middle.x + 200, middle.y);
    EXPECT_THAT(replaces, IsEmpty());
    EXPECT_EQ(ChoiseLevel, 0);
    tap(middle.x, middle.y);
    EXPECT_EQ(ChoiseLevel, 2);
    EXPECT_THAT(replaces, ElementsAre("LevelScreenWhell fade 0.5"));
    EXPECT_EQ(soundsPlayed("Tap Button SFX.mp3"), 1);
    // The menu's own touches are off: a second tap does not choose again.
    tapOn(menu->gameButton(0));
    EXPECT_EQ(ChoiseLevel, 2);
    // Outlasts the 0.5 s fade, so the new scene is the running one when its name is read.
    seconds(0.6);
    EXPECT_EQ(sceneName(), "LevelScreenWhell");
}

TEST_F(ArcadeMenuTest, HomeLeadsToTheCornerAndTheBackKeyFromOneSecondToTheChooser) {
    MainLevleScreen* menu = open<MainLevleScreen>();
    // Pressed right after opening, this key must be dropped rather than remembered: nothing has
    // been replaced 0.95 s later.
    key(engine::kKeyBack);
    seconds(0.95);
    EXPECT_THAT(replaces, IsEmpty());
    tap(700, 100);  // nothing there; the squeezed layer puts it at y -3
    // The logged point is in layer space: (100 - 512) / 0.8 + 512 = -3.
    EXPECT_THAT(logLines, Contains("Vec2(700,-3)"));
    key(engine::kKeyBack);
    EXPECT_THAT(replaces, ElementsAre("Level_Screen fade 1"));

    // The back key has already asked for a replacement, so the home button needs a new game with
    // an empty list, and the menu pointer has to be fetched again.
    freshGame();
    menu = open<MainLevleScreen>();
    tapOn(menu->homeButton());
    seconds(0.35);
    EXPECT_THAT(replaces, IsEmpty());  // the button's 0.4 s press first
    seconds(0.1);
    EXPECT_THAT(replaces, ElementsAre("Main_Screen1 fade 0.5"));
}

class DifficultyScreenTest : public GameTest {};

TEST_F(DifficultyScreenTest, EachButtonStartsTheChosenGameWithItsDifficultyCode) {
    struct Case {
        int game, button;
        bool onLabel;
        const char* replace;
        int whichLevel, choiseCirlce;
    };
    // Games 1 and 2 put the button's index plus one in WhichLevel and leave choise_cirlce at 1.
    // Game 3 does the reverse, and its codes do not follow the button order: buttons 0, 1 and 2
    // give 1, 3 and 2. Some rows tap the label, which must work like the button under it.
    const Case cases[] = {
        {1, 0, false, "WhellPlayArea fade 1", 1, 1}, {1, 2, true, "WhellPlayArea fade 1", 3, 1},
        {2, 0, true, "PlayArea fade 1", 1, 1},       {2, 1, false, "PlayArea fade 1", 2, 1},
        {2, 2, false, "PlayArea fade 1", 3, 1},      {3, 0, false, "Crsy_Circle fade 0.5", 1, 1},
        {3, 1, true, "Crsy_Circle fade 0.5", 1, 3},  {3, 2, false, "Crsy_Circle fade 0.5", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " " + std::to_string(c.button));
        freshGame();
        ChoiseLevel = c.game;
        LevelScreenWhell* screen = open<LevelScreenWhell>();
        // The cast gives both branches of the conditional a common type, because a label and a
        // button are different node classes.
        tapOn(c.onLabel ? static_cast<engine::Node*>(screen->difficultyLabel(c.button))
                        : screen->playButton(c.button));
        EXPECT_THAT(replaces, ElementsAre(c.replace));
        EXPECT_EQ(WhichLevel, c.whichLevel);
        EXPECT_EQ(choise_cirlce, c.choiseCirlce);
        EXPECT_FALSE(engine::Director::instance().isInputEnabled());
    }
}

TEST_F(DifficultyScreenTest, TapsAfterAChoiceWaitUntilTheGameHasFadedIn) {
    ChoiseLevel = 2;
    LevelScreenWhell* screen = open<LevelScreenWhell>();
    // Both points are taken before the choice, so the later taps do not depend on nodes of a
    // screen that is being replaced.
    const engine::Vec2 hard = onScreen(screen->playButton(2));
    const engine::Vec2 home = onScreen(screen->homeButton());
    tapOn(screen->playButton(0));
    tap(hard.x, hard.y);
    tap(home.x, home.y);
    // Had the tap on button 2 counted, this would be 3; had home counted, there would be a second
    // replacement.
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(replaces.size(), 1u);
    seconds(1.0);
    ASSERT_EQ(sceneName(), "PlayArea");
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
}

TEST_F(DifficultyScreenTest, BannerNamesTheGameAgainAfterAGameAndEachVisitAsksForAnAd) {
    for (int game : {1, 2, 3}) {
        SCOPED_TRACE(game);
        freshGame();
        ChoiseLevel = game;
        open<LevelScreenWhell>();
        std::string tree = engine::dumpTree(engine::Director::instance().getRunningScene());
        EXPECT_NE(tree.find(std::string("Label \"") + (game == 1   ? "Zazodo Davudi"
                                                       : game == 2 ? "Dizid Evar"
                                                                   : "Vaviv Urova")),
                  std::string::npos);
        // Indexed by the game number, which starts at 1, so entry 0 only fills the gap.
        const char* tint[] = {"", "color=209,83,130", "color=110,91,204", "color=255,108,0"};
        EXPECT_NE(tree.find(std::string("Sprite LevelRedirect.png")), std::string::npos);
        EXPECT_NE(tree.find(tint[game]), std::string::npos);
    }

    // Into Dizid Evar and back with its back key.
    freshGame();
    ChoiseLevel = 2;
    LevelScreenWhell* screen = open<LevelScreenWhell>();
    tapOn(screen->playButton(1));
    seconds(1.1);
    ASSERT_EQ(sceneName(), "PlayArea");
    key(engine::kKeyBack);
    seconds(1.1);
    ASSERT_EQ(sceneName(), "LevelScreenWhell");
    EXPECT_EQ(ChoiseLevel, 2);
    EXPECT_NE(engine::dumpTree(engine::Director::instance().getRunningScene())
                  .find("Label \"Dizid Evar\""),
              std::string::npos);
    // One call for the first opening and one for the return from the game; PlayArea itself adds
    // none. The three visits in the loop above are gone because freshGame() came between.
    EXPECT_THAT(hostCalls(), ElementsAre("displayInterstitial", "displayInterstitial"));
}

TEST_F(DifficultyScreenTest, HomeAndTheBackKeyReturnToTheArcadeMenu) {
    ChoiseLevel = 1;
    var_Duration = 2;
    LevelScreenWhell* screen = open<LevelScreenWhell>();
    // Three seconds against a count of 2 gives one tick more than needed, which shows that it
    // stops at 0 instead of reaching -1.
    seconds(3);
    EXPECT_EQ(var_Duration, 0);  // counted down once a second, never below 0
    tapOn(screen->homeButton());
    EXPECT_THAT(replaces, ElementsAre("MainLevleScreen fade 1"));
    EXPECT_FALSE(engine::Director::instance().isInputEnabled());

    freshGame();
    open<LevelScreenWhell>();
    key(engine::kKeyBack);
    EXPECT_THAT(replaces, ElementsAre("MainLevleScreen fade 1"));
    seconds(1.05);
    EXPECT_EQ(sceneName(), "MainLevleScreen");
}

}  // namespace
}  // namespace mandap::testing
