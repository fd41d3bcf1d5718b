// The game-over popup the wheel games share.
#include "scenes/arcade/arcade_popup.h"

#include <string>

#include "app/effects.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "scenes/arcade/arcade_common.h"
#include "scenes/arcade/difficulty_screen.h"

// Builds a popup in three steps and then leaves the finished game by replacing the whole scene. A
// derived init calls initBackdrops, addContent and finishSetUp in that order: the lock needs bg,
// and the touch handler uses retry_ and home_ unchecked. Retry asks the derived class for its
// scene through retryScene, while home opens the difficulty screen.
bool ArcadePopup::initBackdrops() {
    if (!DispatcherSwitchLayer::init()) return false;
    bg = createSprite(this, "TransparentBg.png", center, 0, 1.4f, 1.4f);
    createSprite(this, "TransparentBg.png", center, 0, 1.4f, 1.4f);
    return true;
}

// Both numbers are shown as given, without comparing them, so a beaten best has to be stored
// before the caller reads it for this call.
void ArcadePopup::addContent(int score, int best) {
    createSprite(this, "GameOver.png", engine::Vec2(visibleSize.width * 0.5f, 820), 0, 1, 1);
    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(240, 235), 0, 1, 1);
    retry_ = createSprite(this, "RetryBtn.png", engine::Vec2(526, 235), 0, 1, 1);
    createSprite(this, "YourScore.png", engine::Vec2(384, 590), 0, 1, 1);
    scoreLabel_ = arcade::outlinedLabel(std::to_string(score), arcade::kShrikhand, 50,
                                        arcade::kScoreOutline, 3);
    scoreLabel_->setPosition(384, 540);
    addChild(scoreLabel_);
    createSprite(this, "High-Scorelbl.png", engine::Vec2(384, 455), 0, 1, 1);
    bestLabel_ = arcade::outlinedLabel(std::to_string(best), arcade::kShrikhand, 50,
                                       arcade::kScoreOutline, 3);
    bestLabel_->setPosition(384, 405);
    addChild(bestLabel_);
}

void ArcadePopup::finishSetUp(float lockSeconds) {
    // The delay changes nothing on screen; while it runs on bg, taps are ignored.
    bg->runAction(engine::DelayTime::create(lockSeconds));
    addKeyListener();
    addTouchListener({.withCancelled = true, .swallow = true});
}

// Returns true even for a tap that hits neither button, which claims the touch so that the
// swallowing listener keeps it from the game.
bool ArcadePopup::onTouchBegan(engine::Touch*) {
    if (retry_->getBoundingBox().containsPoint(location)) {
        Tap_Sound();
        Tap_Effect(retry_);
        engine::Director::instance().replaceScene(retryScene(), engine::Transition::fade(1.0f));
    } else if (home_->getBoundingBox().containsPoint(location)) {
        Tap_Sound();
        Tap_Effect(home_);
        engine::Director::instance().replaceScene(LevelScreenWhell::createScene(),
                                                  engine::Transition::fade(1.0f));
    }
    return true;
}

void ArcadePopup::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) TouchOff();
}

void ArcadePopup::Tap_Effect(engine::Node* node) {
    arcade::pressAndSpring(node, 0.25f);
}

void ArcadePopup::Tap_Sound() {
    tap_Sound();
}
