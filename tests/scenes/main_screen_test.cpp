// The title screen: its poster that holds every touch until closed and shows
// the other game next time, the badge over it, the music switch that survives
// a visit elsewhere, the blink, the banner squeeze, play and the back key.

#include <gmock/gmock.h>

#include "app/app_settings.h"
#include "app/keys.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "menus_test.h"
#include "scenes/menus/level_screen.h"
#include "scenes/menus/main_screen.h"
#include "scenes/menus/main_screen_layout.h"
#include "scenes/menus/more_game_badge.h"
#include "scenes/menus/web_poster.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

class MainScreenTest : public MenusTest {
  protected:
    Main_Screen* openTitle() {
        title = open<Main_Screen>();
        return title;
    }
    template <typename T>
    T* overlay() const {
        for (engine::Node* child : title->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    // The poster has landed after 1.1 s; it is gone 1.2 s after the close.
    void closePoster() {
        seconds(1.2);
        tapOn(overlay<WebPoster>()->closeButton());
        seconds(1.3);
    }

    Main_Screen* title = nullptr;
};

TEST_F(MainScreenTest, ClosingThePosterShowsTheOtherGameNextVisit) {
    struct Case {
        int stored;
        int shown;
        int after;
    };
    // A stored number that names no poster shows the first one.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{7, 0, 1}, Case{-2, 0, 1}}) {
        SCOPED_TRACE(c.stored);
        freshGame();
        engine::store().setInt(keys::PosterNo, c.stored);
        openTitle();
        WebPoster* poster = overlay<WebPoster>();
        ASSERT_NE(poster, nullptr);
        EXPECT_EQ(poster->poster()->getPictureFile(), app_settings::kPromotedGames[c.shown].poster);
        closePoster();
        EXPECT_EQ(engine::store().getInt(keys::PosterNo), c.after);
        EXPECT_EQ(overlay<WebPoster>(), nullptr);
    }
}

TEST_F(MainScreenTest, ThePosterFliesInFromAboveAndOutAgain) {
    openTitle();
    engine::Sprite* poster = overlay<WebPoster>()->poster();
    EXPECT_FALSE(poster->isVisible());
    EXPECT_EQ(poster->getPosition(), engine::Vec2(384, 512 + main_screen::kPosterStartRise));
    seconds(1.2);
    EXPECT_TRUE(poster->isVisible());
    EXPECT_EQ(poster->getPosition(), engine::Vec2(384, 512));
    tapOn(overlay<WebPoster>()->closeButton());
    seconds(1.05);
    EXPECT_EQ(poster->getPosition(), engine::Vec2(384, 512 + main_screen::kPosterExitRise));
}

TEST_F(MainScreenTest, ASecondTapOnTheCloseButtonAdvancesThePosterOnce) {
    openTitle();
    seconds(1.2);
    WebPoster* poster = overlay<WebPoster>();
    tapOn(poster->closeButton());
    seconds(0.2);  // the poster is on its way up; its button is still under the finger
    tap(onScreen(poster->closeButton()).x, onScreen(poster->closeButton()).y);
    seconds(0.1);
    tapOn(poster->closeButton());
    seconds(1.5);
    EXPECT_EQ(engine::store().getInt(keys::PosterNo), 1);
}

TEST_F(MainScreenTest, ThePosterSwallowsEveryTouchUntilItIsGone) {
    openTitle();
    seconds(1.2);
    // The dimmed surroundings: the privacy link above the poster and the
    // screen's edge beside it. Neither the poster nor the title hears them.
    tapOn(title->privacyLink());
    tap(20, 500);
    EXPECT_THAT(platform().urls, IsEmpty());
    EXPECT_EQ(title->lastTouchPoint(), engine::Vec2(0, 0));

    // Play lies under the poster: the touch is the poster's, which leads to its
    // game's store page.
    tapOn(title->playButton());
    tapOn(title->musicButton());
    seconds(0.5);
    EXPECT_THAT(platform().urls, ElementsAre(app_settings::kPromotedGames[0].storeAddress,
                                             app_settings::kPromotedGames[0].storeAddress));
    EXPECT_TRUE(music);
    EXPECT_THAT(replaces, IsEmpty());
    EXPECT_EQ(title->lastTouchPoint(), engine::Vec2(0, 0));

    // Closed and gone, it lets the title screen have its touches.
    tapOn(overlay<WebPoster>()->closeButton());
    seconds(1.3);
    tapOn(title->musicButton());
    EXPECT_FALSE(music);
}

TEST_F(MainScreenTest, TheBadgeOpensOurStorePageOnlyFromItsIconAndLetsTouchesThrough) {
    openTitle();
    closePoster();
    moregame* badge = overlay<moregame>();
    // The ribbon under the window: the badge, not its icon.
    const engine::Vec2 ribbon = onScreen(badge->badge()) + engine::Vec2(0, -75);
    tap(ribbon.x, ribbon.y);
    EXPECT_THAT(platform().urls, IsEmpty());
    EXPECT_THAT(title->lastTouchPoint().x, FloatNear(ribbon.x, 0.5f));

    tapOn(badge->icon());
    EXPECT_THAT(platform().urls, ElementsAre(app_settings::kStoreAddress));
    // The title screen heard the same touch.
    EXPECT_THAT(title->lastTouchPoint().x, FloatNear(onScreen(badge->icon()).x, 0.5f));
    EXPECT_THAT(replaces, IsEmpty());
}

TEST_F(MainScreenTest, TheRaysTurnBehindTheBadgeOnceEveryTwoSeconds) {
    openTitle();
    engine::Sprite* badge = overlay<moregame>()->badge();
    ASSERT_EQ(badge->getChildrenCount(), 2u);
    engine::Node* rays = badge->getChildren()[0];
    EXPECT_EQ(rays->getLocalZOrder(), -1);
    const float before = rays->getRotation();
    seconds(0.5);
    EXPECT_THAT(rays->getRotation() - before, FloatNear(-90.0f, 0.1f));
}

TEST_F(MainScreenTest, ThePrivacyLinkOpensThePolicy) {
    openTitle();
    closePoster();
    tapOn(title->privacyLink());
    EXPECT_THAT(platform().urls, ElementsAre(app_settings::kPrivacyPolicyAddress));
}

TEST_F(MainScreenTest, MusicSwitchedOffStaysOffThroughTheChooserAndBack) {
    openTitle();
    EXPECT_EQ(audio().events().back(), "music bg.mp3");
    closePoster();
    tapOn(title->musicButton());
    EXPECT_FALSE(music);
    EXPECT_EQ(title->musicButton()->getPictureFile(), "SoundOff.png");
    EXPECT_EQ(engine::audio().musicVolume(), 0.0f);

    // To the chooser and home again.
    engine::store().setBool(keys::isScrollfirst, true);
    open<Level_Screen>();
    tapOn(runningLayer<Level_Screen>()->homeButton());
    seconds(1.2);
    title = runningLayer<Main_Screen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->musicButton()->getPictureFile(), "SoundOff.png");
    EXPECT_EQ(engine::audio().musicVolume(), 0.0f);
    EXPECT_EQ(audio().events().back(), "music-volume 0");

    closePoster();
    tapOn(title->musicButton());
    EXPECT_TRUE(music);
    EXPECT_EQ(title->musicButton()->getPictureFile(), "sound_on.png");
    EXPECT_EQ(engine::audio().musicVolume(), 1.0f);
    EXPECT_EQ(soundsAsked.asked.front(), "bg.mp3 loop");
}

TEST_F(MainScreenTest, PlayGoesThroughTheLoadingSceneOnceHoweverOftenItIsTapped) {
    openTitle();
    closePoster();
    tapOn(title->playButton());
    tapOn(title->playButton());
    seconds(0.5);
    EXPECT_THAT(replaces, ElementsAre("LoadingScreen fade 0.1"));
    EXPECT_EQ(sceneName(), "LoadingScreen");
    EXPECT_EQ(soundsAsked.asked[1], "TapButton.mp3 once 1 0 1");
    EXPECT_EQ(soundsAsked.asked[2], "particle 1.mp3 once 1 0 1");
}

TEST_F(MainScreenTest, TheBackKeyAsksForTheExitDialogEvenUnderThePoster) {
    openTitle();
    key(engine::kKeyBack);
    key(42);
    EXPECT_THAT(hostCalls(), ElementsAre("ExitPopup"));
    EXPECT_EQ(sceneName(), "Main_Screen");
}

TEST_F(MainScreenTest, TheBannerSqueezeAppliesOnlyWhenTheTitleIsEnteredWithoutAFade) {
    ASSERT_TRUE(launch());
    seconds(5.2);
    ASSERT_EQ(sceneName(), "Main_Screen");
    EXPECT_THAT(engine::Director::instance().getRunningScene()->getScaleY(),
                FloatNear(main_screen::kAdScaleRatio, 1e-6f));
    EXPECT_THAT(engine::store().getFloat(keys::AdScaleRatio),
                FloatNear(main_screen::kAdScaleRatio, 1e-6f));

    engine::store().setFloat(keys::AdScaleRatio, 1.0f);
    engine::Director::instance().replaceScene(Main_Screen::createScene(),
                                              engine::Transition::fade(1.0f));
    seconds(1.2);
    ASSERT_EQ(sceneName(), "Main_Screen");
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getScaleY(), 1.0f);
    EXPECT_THAT(engine::store().getFloat(keys::AdScaleRatio),
                FloatNear(main_screen::kAdScaleRatio, 1e-6f));
}

TEST_F(MainScreenTest, TheBrideBlinksForAFifthOfASecondEveryFewSeconds) {
    openTitle();
    engine::Sprite* eyes = title->closedEyes();
    EXPECT_EQ(eyes->getPosition(), title->bride()->getPosition());
    std::vector<int> shut, opened;
    bool was = eyes->isVisible();
    for (int f = 1; f <= 60 * 12; ++f) {
        frames(1);
        if (eyes->isVisible() != was) (eyes->isVisible() ? shut : opened).push_back(f);
        was = eyes->isVisible();
    }
    ASSERT_GE(shut.size(), 2u);
    // The last blink may still be going on when the time is up.
    ASSERT_GE(opened.size() + 1, shut.size());
    // 0.2 s, counted from inside the frame that closed them.
    for (size_t i = 0; i < opened.size(); ++i) EXPECT_NEAR(opened[i] - shut[i], 12, 1);
    // The wait is a whole number of seconds from 1 to 5, the same each time
    // (give or take the frame where the repeat starts over).
    const int period = shut[1] - shut[0];
    EXPECT_LE(period % 60, 1);
    EXPECT_GE(period, 60);
    EXPECT_LE(period, 301);
}

}  // namespace
}  // namespace mandap::testing
