// Calm motion: each decorative motion of the game runs with the grown-ups'
// switch off and stands still with it on; scene changes that move the screen
// fade instead, and the screen's flashes are soft. What carries the game (the
// title's play button, the puzzle's hint) moves either way.

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "app/effects.h"
#include "app/globals.h"
#include "app/grown_up_panel.h"
#include "app/grown_up_settings.h"
#include "app/keys.h"
#include "app/parental_gate.h"
#include "engine/actions/actions.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scene_nodes.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/arcade/zazodo_davudi.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/loading_screen.h"
#include "scenes/menus/main_screen.h"
#include "scenes/menus/minigame_corner.h"
#include "scenes/menus/web_poster.h"
#include "scenes/puzzle/level_select.h"
#include "scenes/puzzle/level_select_layout.h"
#include "scenes/puzzle/puzzle_board.h"
#include "scenes/puzzle/puzzle_board_layout.h"

namespace mandap::testing {
namespace {

// Where a picture stands, how big and turned, and whether it shows.
std::string pose(const engine::Node* n) {
    if (!n) return "missing";
    std::ostringstream out;
    out << n->getPosition().x << "," << n->getPosition().y << " " << n->getScaleX() << ","
        << n->getScaleY() << " " << n->getRotation() << " " << n->isVisible();
    return out.str();
}

engine::Node* scene() {
    return engine::Director::instance().getRunningScene();
}

engine::ParticleSystem* skyOf(engine::Node* parent) {
    for (engine::Node* n : parent->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n);
            p && p->getPlistFile() == "SkyParticle.plist")
            return p;
        if (engine::ParticleSystem* inner = skyOf(n)) return inner;
    }
    return nullptr;
}

// What of the sky a player sees: nothing while it is hidden, else its
// sparkles where they are.
std::string skyPose() {
    engine::ParticleSystem* sky = skyOf(scene());
    if (!sky) return "missing";
    if (!sky->isVisible()) return "hidden";
    std::ostringstream out;
    for (const auto& p : sky->getEmitter()->particles()) out << p.x << "," << p.y << ";";
    return out.str();
}

std::function<std::string()> picture(const std::string& name) {
    return [name] { return pose(spriteShowing(scene(), name)); };
}

struct Decoration {
    const char* what;
    std::function<void()> open;
    std::function<std::string()> look;
};

class CalmMotionTest : public GameTest {
  protected:
    template <typename X>
    static std::function<void()> opens(int whichLevel = 1) {
        return [whichLevel] {
            WhichLevel = whichLevel;
            engine::Director::instance().runWithScene(X::createScene());
            frames(1);
        };
    }
    // The distinct looks over `seconds`, sampled every tenth of a second.
    static size_t looksOver(const std::function<std::string()>& look, double seconds_) {
        std::set<std::string> seen;
        for (int i = 0; i < static_cast<int>(seconds_ * 10); ++i) {
            seen.insert(look());
            seconds(0.1);
        }
        EXPECT_FALSE(seen.count("missing"));
        return seen.size();
    }
};

// Each pulse waits at most 5 s between two, so 7 s shows every one of them.
constexpr double kWatch = 7.0;

TEST_F(CalmMotionTest, EachDecorativeMotionRunsWithTheSwitchOffAndStandsStillWithItOn) {
    const Decoration table[] = {
        {"the title's turning rays", opens<Main_Screen>(), picture("moreGame_btnRays.png")},
        {"the title's pulse", opens<Main_Screen>(), picture("Main_Screen_title.png")},
        {"the title's music button", opens<Main_Screen>(), picture("sound_on.png")},
        {"the title's jumping letters", opens<LoadingScreen>(), picture("lumo_loading_bg1.png")},
        {"the corner's sky", opens<Main_Screen1>(), skyPose},
        {"the corner's home button", opens<Main_Screen1>(), picture("PlayareaHomeBtn.png")},
        {"the corner's turning wheel", opens<Main_Screen1>(), picture("playarea_circle_3.png")},
        {"the chooser's turning wheel", opens<Level_Screen>(), picture("playarea_circle_3.png")},
        {"the level select's sky", opens<Levle_Screen>(), skyPose},
        {"the level select's logo", opens<Levle_Screen>(), picture("coollogo.png")},
        {"the level select's home button", opens<Levle_Screen>(), picture("PlayareaHomeBtn.png")},
        {"the board's sky", opens<HelloWorld>(), skyPose},
        {"the difficulty screen's wheels", opens<LevelScreenWhell>(), picture("ColorCircle_1.png")},
    };
    for (const Decoration& d : table) {
        for (bool calm : {false, true}) {
            SCOPED_TRACE(std::string(d.what) + (calm ? ", calm" : ""));
            freshGame();
            // The loading scene leaves after five seconds; watch it less.
            const double watch =
                std::string(d.what).find("letters") != std::string::npos ? 4.5 : kWatch;
            if (calm) grown_ups::set(grown_ups::Setting::CalmMotion, true);
            d.open();
            if (calm) {
                EXPECT_EQ(looksOver(d.look, watch), 1u);
            } else {
                EXPECT_GT(looksOver(d.look, watch), 1u);
            }
        }
    }
}

// A node built at scale 0 that its motion grows in rests at its full size.
TEST_F(CalmMotionTest, WhatGrewInFromNothingRestsAtItsSize) {
    grown_ups::set(grown_ups::Setting::CalmMotion, true);
    opens<Levle_Screen>()();
    EXPECT_FLOAT_EQ(spriteShowing(scene(), "coollogo.png")->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(spriteShowing(scene(), "coollogo.png")->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(spriteShowing(scene(), "PlayareaHomeBtn.png")->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(spriteShowing(scene(), "PlayareaHomeBtn.png")->getScaleY(), 0.8f);
    opens<Main_Screen1>()();
    EXPECT_FLOAT_EQ(spriteShowing(scene(), "PlayareaHomeBtn.png")->getScaleX(), 1.0f);
}

// The panel opens over the title: its switch stills the title as it closes,
// and switched back, the title moves again.
TEST_F(CalmMotionTest, TheSwitchFlippedOverTheTitleTakesEffectAsThePanelCloses) {
    opens<Main_Screen>()();
    auto* title = runningLayer<Main_Screen>();
    // The poster first flies in over the title; closed, it flies out.
    seconds(1.2);
    for (engine::Node* n : title->getChildren())
        if (auto* poster = dynamic_cast<WebPoster*>(n)) tapOn(poster->closeButton());
    seconds(1.3);
    for (bool calm : {true, false}) {
        SCOPED_TRACE(calm ? "switched on" : "switched off");
        tapOn(title->gearButton());
        auto* gate = dynamic_cast<ParentalGate*>(GrownUpOverlay::showing());
        ASSERT_NE(gate, nullptr);
        int right = 0;
        while (gate->answer(right) != gate->rightAnswer()) ++right;
        tapOn(gate->answerButton(right));
        auto* panel = dynamic_cast<GrownUpPanel*>(GrownUpOverlay::showing());
        ASSERT_NE(panel, nullptr);
        tapOn(panel->switchOf(grown_ups::Setting::CalmMotion));
        EXPECT_EQ(engine::store().getBool(keys::CalmMotion), calm);
        tapOn(panel->closeButton());
        ASSERT_EQ(GrownUpOverlay::showing(), nullptr);
        for (const char* name : {"moreGame_btnRays.png", "Main_Screen_title.png", "sound_on.png"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(looksOver(picture(name), kWatch) == 1u, calm);
        }
    }
}

// Motion that is the game's own keeps going with the switch on.
TEST_F(CalmMotionTest, WhatWaitsForTheChildMovesEvenWhenCalm) {
    grown_ups::set(grown_ups::Setting::CalmMotion, true);
    opens<Main_Screen>()();
    EXPECT_GT(looksOver(picture("paly_btne.png"), kWatch), 1u);
    engine::store().setBool(keys::PuzzleGuideShown, true);
    opens<HelloWorld>()();
    auto* board = runningLayer<HelloWorld>();
    tapOn(board->hintButton());
    EXPECT_GT(looksOver([board] { return pose(board->hintGlow()); }, 2.0), 1u);
}

TEST_F(CalmMotionTest, ScreenChangesThatMoveBecomeAFadeOfTheSameLength) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "default");
        freshGame();
        if (calm) grown_ups::set(grown_ups::Setting::CalmMotion, true);
        timer_work = false;
        engine::store().setInt(keys::Level_Open(0), 0);
        opens<Levle_Screen>()();
        seconds(1.0);
        tap(level_select::kGrid[0].x, level_select::kGrid[0].y);
        seconds(2.0);
        ASSERT_EQ(sceneName(), "HelloWorld");
        key(engine::kKeyBack);
        seconds(1.0);
        EXPECT_EQ(sceneName(), "Levle_Screen");
        EXPECT_THAT(replaces, ::testing::ElementsAre(
                                  calm ? "HelloWorld fade 0.5" : "HelloWorld slide-in-r 0.5",
                                  calm ? "Levle_Screen fade 0.5" : "Levle_Screen split-cols 0.5"));
    }
}

// Zazodo Davudi swaps its whole background at every catch: at once, it flashes;
// calm, it is a soft fade.
TEST_F(CalmMotionTest, TheScreensFlashIsASoftFadeWhenCalm) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "default");
        freshGame();
        if (calm) grown_ups::set(grown_ups::Setting::CalmMotion, true);
        WhichLevel = 2;
        auto* game = [] {
            engine::Director::instance().runWithScene(WhellPlayArea::createScene());
            frames(1);
            return runningLayer<WhellPlayArea>();
        }();
        game->ring()->setTag(game->dotColour());
        game->Dot_Action();
        seconds(0.5);
        if (calm) {
            // A third of the way at a third of the time.
            EXPECT_NEAR(game->flashBackground()->getOpacity(), 255 * 0.5 / kCalmFadeSeconds, 6);
        } else {
            EXPECT_EQ(game->flashBackground()->getOpacity(), 255);
        }
    }
}

}  // namespace
}  // namespace mandap::testing
