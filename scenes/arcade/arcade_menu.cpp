// The arcade menu.
#include "scenes/arcade/arcade_menu.h"

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "scenes/arcade/arcade_common.h"
#include "scenes/arcade/arcade_games.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/scene_table.h"

namespace {
// Button centres from top to bottom, 200 apart, in the order of arcade::kGames.
const engine::Vec2 kButtonAt[3] = {{384, 762}, {384, 562}, {384, 362}};
}

bool MainLevleScreen::init() {
    if (!ListenerSwitchLayer::init()) return false;
    addKeyListenerAfterFirstSecond();
    addTouchListener({.withCancelled = false, .swallow = false});
    engine::Director::instance().setInputEnabled(true);

    const bool wide = visibleSize.width > visibleSize.height;
    bg = createSprite(this, "LevelBg.png", wide ? engine::Vec2(512, 384) : engine::Vec2(384, 512),
                      0, 1, 1);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* button = createSprite(this, "LevelRedirect.png", center, 0, 0, 0);
        // The buttons start at scale 0 and open at 0.6, 0.8 and 1.0 s, each taking 0.5 s, so the
        // last one is full size after 1.5 s.
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i + 1) * 0.2f + 0.4f),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))));
        engine::Label* label =
            arcade::outlinedLabel("High Scrore", arcade::kShrikhand, 65, engine::Color4B::WHITE, 0);
        const engine::Size& size = button->getContentSize();
        // The label is the button's child, so half the button's content size centres it and it
        // grows along with the button.
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);
        buttons_[i] = button;
        labels_[i] = label;
    }
    // Replaces the placeholder text and the shared centre position with each game's own title,
    // place and tint.
    for (int i = 0; i < 3; ++i) {
        labels_[i]->setString(arcade::kGames[i].title);
        buttons_[i]->setPosition(kButtonAt[i]);
        buttons_[i]->setColor(arcade::tint(arcade::kGames[i].tint));
    }
    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(90, 1058), 0, 1, 1);
    arcade::squeezeForTallScreens(this, {bg});
    return true;
}

bool MainLevleScreen::onTouchBegan(engine::Touch*) {
    engine::Director& director = engine::Director::instance();
    if (home_->getBoundingBox().containsPoint(location)) {
        tap_Sound();
        // The scene change is the last step of the press, so the fade starts 0.4 s after the tap.
        // The game buttons below start theirs at once.
        home_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
            engine::CallFunc::create([] {
                engine::Director::instance().replaceScene(createSceneByName("Main_Screen1"),
                                                          engine::Transition::fade(0.5f));
            })));
        Touch_Method(2.0f);
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (!buttons_[i]->getBoundingBox().containsPoint(location)) continue;
        arcade::pressAndSpring(buttons_[i], 0.15f);
        tap_Sound();
        TouchOff();
        // Must be set before the next scene is made, because the difficulty screen reads it while
        // building its banner. The middle button (i = 1) stores 2, which gameFor turns back into
        // kGames[1].
        ChoiseLevel = i + 1;
        director.replaceScene(LevelScreenWhell::createScene(), engine::Transition::fade(0.5f));
        break;
    }
    return true;
}

// Only logs where the touch ended; the choice was already made in onTouchBegan.
void MainLevleScreen::onTouchEnded(engine::Touch*) {
    engine::logf("Vec2(%.0f,%.0f)", location.x, location.y);
}

// The back key leads to Level_Screen with a 1 s fade, not to the Main_Screen1 that the home button
// opens.
void MainLevleScreen::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    DisableKeyBack();
    engine::Director::instance().replaceScene(createSceneByName("Level_Screen"),
                                              engine::Transition::fade(1.0f));
}
