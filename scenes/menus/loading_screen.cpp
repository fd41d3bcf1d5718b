/*
 * Shows a jumping title and an animated timer for about five seconds, then moves on to another
 * scene. init() builds the picture, and an action sequence on the layer itself drives the exit. A
 * global flag picks the way out: the first pass goes to the title screen, later ones call for a
 * full ad and then let the activity dispatcher choose.
 */
#include "scenes/menus/loading_screen.h"

#include <string>
#include <vector>

#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "scenes/menus/activity_dispatcher.h"
#include "scenes/menus/loading_screen_layout.h"
#include "scenes/menus/main_screen.h"

bool LoadingScreen::init() {
    if (!ListenerSwitchLayer::init()) return false;

    addKeyListenerAfterFirstSecond();
    addTouchListener({.withCancelled = false, .swallow = false});
    // A scene that switched input off and came here without a fade would
    // otherwise leave the game deaf.
    engine::Director::instance().setInputEnabled(true);

    bg = createSprite(this, "lumo_loading_bg.png", center, 0, 1, 1);
    addLetters();
    addTimer();
    runExitSequence();
    return true;
}

// Empty on purpose of the flow: the back key does nothing here, and only the timed sequence leaves
// the scene.
void LoadingScreen::onKeyReleased(int) {}

void LoadingScreen::addLetters() {
    using namespace loading_screen;
    // Indexes 0 to 7 take pictures 1 to 8, and an index from 8 on takes picture 4 again.
    for (int k = 0; k < kLetterCount; ++k) {
        // The title spells its fourth letter twice.
        const int picture = k < 8 ? k + 1 : 4;
        engine::Sprite* letter = createSprite(
            this, "lumo_loading_bg" + std::to_string(picture) + ".png", center, 0, 1, 1);
        letter->setPosition(letterX(k), kLetterY);
        // Each letter waits a little longer than the one before, so the jumps
        // run as a wave whose phases drift slowly apart.
        decorate(letter, engine::RepeatForever::create(engine::Sequence::create(
                             engine::DelayTime::create(0.2f + 0.02f * static_cast<float>(k)),
                             engine::JumpBy::create(0.5f, engine::Vec2(0, 0), 50.0f, 1),
                             engine::DelayTime::create(0.36f))));
        letter->setScale(kLetterScale);
    }
}

void LoadingScreen::addTimer() {
    timer_ = createSprite(this, "lumo_loading_timer1.png", center, 0, 1, 1);
    timer_->setPosition(loading_screen::kTimerX, loading_screen::kTimerY);
    std::vector<std::string> frames;
    for (int i = 1; i <= 8; ++i)
        frames.push_back("lumo_loading_timer" + std::to_string(i) + ".png");
    // Eight frames of 0.2 s make a 1.6 s loop. The spin beside it repeats every 1.6 + 0.2 = 1.8 s,
    // so the two drift apart.
    timer_->runAction(engine::RepeatForever::create(engine::Animate::create(frames, 0.2f)));
    timer_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.6f), engine::RotateBy::create(0.2f, -360.0f))));
}

void LoadingScreen::runExitSequence() {
    if (!MainSCreenShow) {
        // Set before the wait, so the next loading scene takes the dispatcher branch below.
        MainSCreenShow = true;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(5.0f), engine::CallFunc::create([] {}),
            engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
                engine::Director::instance().replaceScene(Main_Screen::createScene());
            })));
        return;
    }
    // The dispatcher runs 0.1 s after the ad call and does not wait for any answer from it.
    runAction(engine::Sequence::create(engine::DelayTime::create(5.0f),
                                       engine::CallFunc::create([] { CommonClass::FullAd(); }),
                                       engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([] { runActivityDispatcher(); })));
}
