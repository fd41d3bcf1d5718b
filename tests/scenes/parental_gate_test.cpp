// The parental gate before every link out of the game, and the grown-ups'
// panel behind it: with "ask before leaving" off each link acts at once; on,
// only the right answer lets it act, and a wrong answer, the close button or
// the back key leave the game where it was. The panel's switches are stored
// at once and hold across a restart.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/common_class.h"
#include "app/effects.h"
#include "app/game_events.h"
#include "app/grown_up_layout.h"
#include "app/grown_up_panel.h"
#include "app/grown_up_settings.h"
#include "app/keys.h"
#include "app/parental_gate.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/sqlite_store.h"
#include "menus_test.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/main_screen.h"
#include "scenes/menus/main_screen_layout.h"
#include "scenes/menus/more_game_badge.h"
#include "scenes/menus/web_poster.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ParentalGateTest : public MenusTest {
  protected:
    void freshGame() override {
        MenusTest::freshGame();
        events.clear();
        setGameEventSink([this](const std::string& kind, const std::string& args) {
            events.push_back(kind + " " + args);
        });
    }

    static ParentalGate* gate() { return dynamic_cast<ParentalGate*>(GrownUpOverlay::showing()); }
    static GrownUpPanel* panel() { return dynamic_cast<GrownUpPanel*>(GrownUpOverlay::showing()); }

    Main_Screen* openTitle(bool closePoster = true) {
        title = open<Main_Screen>();
        if (closePoster) {
            seconds(1.2);
            tapOn(child<WebPoster>(title)->closeButton());
            seconds(1.3);
        }
        return title;
    }
    template <typename T>
    static T* child(engine::Node* parent) {
        for (engine::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // What leaving the game through each link looks like from here.
    static std::vector<std::string> linksOut() {
        std::vector<std::string> out = platform().urls;
        for (const std::string& call : hostCalls())
            if (call == "ShowRewardedVideo") out.push_back(call);
        return out;
    }

    Main_Screen* title = nullptr;
    std::vector<std::string> events;
};

struct Link {
    GateReason reason;
    std::string leadsTo;
    // Opens the scene and taps the link.
    std::function<void()> follow;
};

TEST_F(ParentalGateTest, EveryLinkOutActsAtOnceWithoutTheSettingAndOnlyOnTheRightAnswerWithIt) {
    const std::vector<Link> links = {
        {GateReason::Privacy, app_settings::kPrivacyPolicyAddress,
         [this] {
             openTitle();
             tapOn(title->privacyLink());
         }},
        {GateReason::Badge, app_settings::kStoreAddress,
         [this] {
             openTitle();
             tapOn(child<moregame>(title)->icon());
         }},
        {GateReason::Poster, app_settings::kPromotedGames[0].storeAddress,
         [this] {
             openTitle(false);
             seconds(1.2);
             // The poster's art, well away from its close button.
             const engine::Vec2 p = onScreen(child<WebPoster>(title)->poster());
             tap(p.x, p.y - 200);
         }},
        {GateReason::Video, "ShowRewardedVideo",
         [] {
             engine::store().setInt(keys::LVVedio(5), 1);
             engine::store().setBool(keys::isScrollfirst, true);
             ScrollMainten = engine::Vec2(level_screen::pageOffset(5), 0);
             Level_Screen* chooser = open<Level_Screen>();
             tapOn(chooser->lockButton(5));
         }},
    };
    // -1 the right answer, 0..3 the answer shown there when it is wrong, 4 the
    // close button, 5 the back key.
    constexpr int kRight = -1, kClose = 4, kBack = 5;
    for (const Link& link : links) {
        const std::string reason = gateReasonName(link.reason);
        SCOPED_TRACE(reason);

        freshGame();
        link.follow();
        EXPECT_EQ(gate(), nullptr) << "no gate without the setting";
        EXPECT_THAT(linksOut(), ElementsAre(link.leadsTo));
        EXPECT_THAT(events, IsEmpty());

        for (int outcome : {kRight, 0, 1, 2, 3, kClose, kBack}) {
            SCOPED_TRACE(outcome);
            freshGame();
            grown_ups::set(grown_ups::Setting::ParentalGate, true);
            link.follow();
            ParentalGate* g = gate();
            ASSERT_NE(g, nullptr);
            EXPECT_THAT(linksOut(), IsEmpty()) << "nothing leaves while the gate shows";
            EXPECT_THAT(events, ElementsAre("gate open " + reason));
            int right = -1;
            for (int i = 0; i < 4; ++i)
                if (g->answer(i) == g->rightAnswer()) right = i;
            ASSERT_GE(right, 0);
            if (outcome == right) continue;  // the right one, tried as kRight

            const std::string scene = sceneName();
            if (outcome == kRight) {
                tapOn(g->answerButton(right));
            } else if (outcome == kClose) {
                tapOn(g->closeButton());
            } else if (outcome == kBack) {
                key(engine::kKeyBack);
            } else {
                tapOn(g->answerButton(outcome));
            }
            EXPECT_EQ(gate(), nullptr);
            EXPECT_THAT(events, ElementsAre("gate open " + reason,
                                            outcome == kRight ? "gate passed" : "gate closed"));
            if (outcome == kRight) {
                EXPECT_THAT(linksOut(), ElementsAre(link.leadsTo));
            } else {
                EXPECT_THAT(linksOut(), IsEmpty());
            }
            // The back key that closed the gate reached no scene: no exit
            // dialog, no way home.
            EXPECT_THAT(hostCalls(), ::testing::Not(::testing::Contains("ExitPopup")));
            seconds(1.2);
            EXPECT_EQ(sceneName(), scene);
        }
    }
}

// The poster can fly off under the gate: a tap on its art as its close button
// sends it away. The right answer then opens nothing, and nothing is left
// pointing at the poster that went.
TEST_F(ParentalGateTest, ARightAnswerAfterTheAskerWentOpensNothing) {
    grown_ups::set(grown_ups::Setting::ParentalGate, true);
    openTitle(false);
    seconds(1.2);
    auto* poster = child<WebPoster>(title);
    tapOn(poster->closeButton());
    const engine::Vec2 p = onScreen(poster->poster());
    tap(p.x, p.y - 200);
    ParentalGate* g = gate();
    ASSERT_NE(g, nullptr);
    seconds(1.5);
    ASSERT_EQ(child<WebPoster>(title), nullptr) << "the poster has gone";
    for (int i = 0; i < 4; ++i)
        if (g->answer(i) == g->rightAnswer()) {
            tapOn(g->answerButton(i));
            break;
        }
    EXPECT_EQ(gate(), nullptr);
    EXPECT_THAT(events, ElementsAre("gate open poster", "gate passed"));
    EXPECT_THAT(linksOut(), IsEmpty());
}

TEST_F(ParentalGateTest, TheQuestionIsATimesTableSumWithFourDifferentAnswersOneRight) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        freshGame();
        engine::random().seed(seed);
        openTitle();
        ParentalGate* g = ParentalGate::open(GateReason::Privacy, title, nullptr);
        ASSERT_NE(g, nullptr);
        std::vector<int> answers;
        for (int i = 0; i < 4; ++i) answers.push_back(g->answer(i));
        EXPECT_EQ(std::count(answers.begin(), answers.end(), g->rightAnswer()), 1);
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(std::unique(answers.begin(), answers.end()), answers.end());
        EXPECT_GT(answers.front(), 0);
        // The product of two numbers from 2 to 9, asked as it is.
        bool asked = false;
        for (engine::Node* n : g->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(n);
            if (!label || label->getString().rfind("What is ", 0) != 0) continue;
            int a = 0, b = 0;
            ASSERT_EQ(std::sscanf(label->getString().c_str(), "What is %d \xc3\x97 %d?", &a, &b),
                      2);
            EXPECT_GE(std::min(a, b), 2);
            EXPECT_LE(std::max(a, b), 9);
            EXPECT_EQ(a * b, g->rightAnswer());
            asked = true;
        }
        EXPECT_TRUE(asked);
        // Big enough for any finger, after the title's squeeze too.
        for (int i = 0; i < 4; ++i) {
            const engine::Rect box = g->answerButton(i)->getBoundingBox();
            EXPECT_GE(box.size.width, 96);
            EXPECT_GE(box.size.height * main_screen::kAdScaleRatio, 96);
        }
        EXPECT_GE(g->closeButton()->getContentSize().height * main_screen::kAdScaleRatio, 96);
    }
}

TEST_F(ParentalGateTest, NothingUnderTheGateTakesATouchWhileTheSceneRunsOn) {
    grown_ups::set(grown_ups::Setting::ParentalGate, true);
    openTitle();
    tapOn(title->privacyLink());
    ASSERT_NE(gate(), nullptr);
    engine::Node* rays = child<moregame>(title)->badge()->getChildren()[0];
    const float turned = rays->getRotation();
    // Play, the music button, the badge and the link again, all under the card
    // or the dimmer.
    tapOn(title->playButton());
    tapOn(title->musicButton());
    tapOn(child<moregame>(title)->icon());
    tapOn(title->privacyLink());
    seconds(1.0);
    EXPECT_THAT(replaces, IsEmpty());
    EXPECT_TRUE(music);
    EXPECT_THAT(linksOut(), IsEmpty());
    EXPECT_THAT(events, ElementsAre("gate open privacy"));
    EXPECT_NE(rays->getRotation(), turned) << "the scene's own actions go on";
    // A tap on the card between the answers does nothing either.
    tap(384, 420);
    EXPECT_NE(gate(), nullptr);
    // Once the gate is gone the title is the player's again.
    key(engine::kKeyBack);
    key(engine::kKeyBack);
    EXPECT_THAT(hostCalls(), ElementsAre("ExitPopup"));
}

TEST_F(ParentalGateTest, TheGearAlwaysAsksFirstAndThePanelOpensOnlyOnTheRightAnswer) {
    openTitle();
    tapOn(title->gearButton());
    ParentalGate* g = gate();
    ASSERT_NE(g, nullptr) << "the gear asks even with the setting off";
    EXPECT_THAT(events, ElementsAre("gate open panel"));
    for (int i = 0; i < 4; ++i) {
        if (g->answer(i) == g->rightAnswer()) continue;
        tapOn(g->answerButton(i));
        break;
    }
    EXPECT_EQ(GrownUpOverlay::showing(), nullptr);

    tapOn(title->gearButton());
    g = gate();
    ASSERT_NE(g, nullptr);
    int right = 0;
    while (g->answer(right) != g->rightAnswer()) ++right;
    tapOn(g->answerButton(right));
    ASSERT_NE(panel(), nullptr);
    // Music off in the panel is the title's music button off too.
    tapOn(panel()->switchOf(grown_ups::Setting::Music));
    EXPECT_FALSE(music);
    EXPECT_FLOAT_EQ(engine::audio().musicVolume(), 0.0f);
    tapOn(panel()->closeButton());
    EXPECT_EQ(GrownUpOverlay::showing(), nullptr);
    EXPECT_EQ(title->musicButton()->getPictureFile(), "SoundOff.png");
}

class GrownUpPanelRestartTest : public ParentalGateTest {
  protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("mandap_panel_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        ParentalGateTest::SetUp();
    }
    void TearDown() override {
        ParentalGateTest::TearDown();
        store.reset();
        std::filesystem::remove(path);
        std::filesystem::remove(path.string() + "-wal");
        std::filesystem::remove(path.string() + "-shm");
    }
    // A new process on the same store file: everything else as new.
    void restart() {
        resetProcessState();
        store.reset();
        freshGame();
        store = std::make_unique<engine::SqliteStore>(path.string());
        engine::setStore(store.get());
        ASSERT_TRUE(launch());
    }
    GrownUpPanel* openPanel() {
        title = open<Main_Screen>();
        return GrownUpPanel::open(title, nullptr);
    }

    std::filesystem::path path;
    std::unique_ptr<engine::SqliteStore> store;
};

TEST_F(GrownUpPanelRestartTest, EachSwitchIsStoredAtOnceAndReadBackAfterARestart) {
    using grown_ups::Setting;
    restart();
    GrownUpPanel* p = openPanel();
    ASSERT_NE(p, nullptr);
    for (const grown_ups::SettingInfo& s : grown_ups::kSettings) {
        SCOPED_TRACE(s.key);
        EXPECT_FALSE(store->has(s.key)) << "nothing stored until a switch flips";
        EXPECT_EQ(p->switchOf(s.setting)->getPictureFile(),
                  s.byDefault ? "GrownUpSwitchOn.png" : "GrownUpSwitchOff.png");
        tapOn(p->switchOf(s.setting));
        EXPECT_TRUE(store->has(s.key));
        EXPECT_EQ(store->getBool(s.key), !s.byDefault);
        EXPECT_EQ(p->switchOf(s.setting)->getPictureFile(),
                  s.byDefault ? "GrownUpSwitchOff.png" : "GrownUpSwitchOn.png");
    }

    restart();
    for (const grown_ups::SettingInfo& s : grown_ups::kSettings) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(grown_ups::isOn(s.setting), !s.byDefault);
    }
    // Each one at work: the music, effects and vibration silent, the gate up.
    EXPECT_FALSE(music);
    p = openPanel();
    ASSERT_NE(p, nullptr);
    for (const grown_ups::SettingInfo& s : grown_ups::kSettings)
        EXPECT_EQ(p->switchOf(s.setting)->getPictureFile(),
                  s.byDefault ? "GrownUpSwitchOff.png" : "GrownUpSwitchOn.png");
    EXPECT_FLOAT_EQ(engine::audio().musicVolume(), 0.0f);
    const size_t sounds = soundsAsked.events().size();
    tap_Sound();
    EXPECT_EQ(soundsAsked.events().size(), sounds) << "no effect plays";
    CommonClass::Vibrate(60);
    EXPECT_THAT(hostCalls(), IsEmpty());
    tapOn(p->closeButton());
    ParentalGate::guard(GateReason::Privacy, title, [] { ADD_FAILURE() << "left unasked"; });
    EXPECT_NE(gate(), nullptr);

    // Back on: the effects are heard again, at once.
    grown_ups::set(Setting::SoundEffects, true);
    tap_Sound();
    EXPECT_EQ(soundsAsked.events().back(), "sound Tap Button SFX.mp3");
}

}  // namespace
}  // namespace mandap::testing
