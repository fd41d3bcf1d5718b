// The arcade's difficulty screen.
#include "scenes/arcade/difficulty_screen.h"

#include <string>

#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "scenes/arcade/arcade_common.h"
#include "scenes/arcade/arcade_games.h"
#include "scenes/arcade/arcade_menu.h"
#include "scenes/arcade/dizid_evar.h"
#include "scenes/arcade/vaviv_urova.h"
#include "scenes/arcade/zazodo_davudi.h"

namespace {

// The three tables share the button index 0 to 2, which startGame also turns into the difficulty.
constexpr const char* kDifficulties[3] = {"Easy", "Medium", "Hard"};
const engine::Vec2 kPlayButtonAt[3] = {{157, 766}, {257, 526}, {357, 286}};
const engine::Vec2 kLabelAt[3] = {{345, 766}, {457, 526}, {551, 286}};
// The resting scale of a play button. The press animation in startGame has to end on this same
// value.
constexpr float kPlayButtonScale = 0.68f;

}  // namespace

bool LevelScreenWhell::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener({.withCancelled = true, .swallow = false});

    bg = createSprite(this, "LevelBg.png", center, 0, 1, 1);
    create_playarea();
    CommonClass::FullAd();
    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(69, 1078), 10, 1, 1);
    addBanner();
    arcade::squeezeForTallScreens(this, {bg});
    schedule([this](float) { DurationCounter(); }, 1.0f, "DurationCounter");
    return true;
}

// Builds the buttons and labels in one pass, then gives the labels their real words and places in
// a second. Each wheel is its button's child, so its 0.48 multiplies the button's 0.68 and it
// shows at about 0.33 of its picture size.
void LevelScreenWhell::create_playarea() {
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* button = createSprite(this, "UIPlayBtn.png", kPlayButtonAt[i], 0,
                                              kPlayButtonScale, kPlayButtonScale);
        const engine::Size& size = button->getContentSize();
        engine::Sprite* wheel =
            createSprite(button, "ColorCircle_" + std::to_string(i + 1) + ".png",
                         engine::Vec2(size.width / 2, size.height / 2), 0, 0.48f, 0.48f);
        decorate(wheel, engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
        playButtons_[i] = button;

        // Index 1 is "Medium", the longest of the three words, and gets size 50 where the others
        // get 60.
        engine::Label* label = arcade::outlinedLabel("High Score", arcade::kShrikhand,
                                                     i == 1 ? 50 : 60, arcade::kScoreOutline, 3);
        addChild(label, 0);
        labels_[i] = label;
    }
    for (int i = 0; i < 3; ++i) {
        labels_[i]->setString(kDifficulties[i]);
        labels_[i]->setPosition(kLabelAt[i]);
    }
}

void LevelScreenWhell::addBanner() {
    const bool wide = visibleSize.width > visibleSize.height;
    engine::Sprite* banner = createSprite(
        this, "LevelRedirect.png", wide ? engine::Vec2(512, 718) : engine::Vec2(384, 974), 0, 1, 1);
    // A ChoiseLevel outside 1..3 shows the first game's title here, and startGame's default branch
    // handles the same values, so the two fallbacks have to stay in step.
    const arcade::Game& game = arcade::gameFor(ChoiseLevel);
    banner->setColor(arcade::tint(game.tint));
    engine::Label* title =
        arcade::outlinedLabel("High Scrore", arcade::kShrikhand, 65, engine::Color4B::WHITE, 0);
    const engine::Size& size = banner->getContentSize();
    title->setPosition(size.width / 2, size.height / 2);
    banner->addChild(title);
    title->setString(game.title);
}

// Called once a second by the schedule set in init. It counts the shared var_Duration down and
// stops at 0: 2, 1, 0, 0.
void LevelScreenWhell::DurationCounter() {
    if (var_Duration != 0) --var_Duration;
}

bool LevelScreenWhell::onTouchBegan(engine::Touch*) {
    if (home_->isVisible() && home_->getBoundingBox().containsPoint(location)) {
        TouchOff();
        tap_Sound();
        arcade::pressAndSpring(home_, 0.2f);
        engine::Director::instance().replaceScene(MainLevleScreen::createScene(),
                                                  engine::Transition::fade(1.0f));
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        // The word beside a button counts as part of it, so a tap on either starts the game. The
        // first match ends the search.
        if (playButtons_[i]->getBoundingBox().containsPoint(location) ||
            labels_[i]->getBoundingBox().containsPoint(location)) {
            startGame(i);
            break;
        }
    }
    return true;
}

// Starts the game named by ChoiseLevel at the difficulty of button i. The difficulty global is
// written before createScene because the new game reads it while it sets itself up, as
// PlayArea::init does through playedLevel.
void LevelScreenWhell::startGame(int i) {
    TouchOff();
    tap_Sound();
    // The button has its own press animation because pressAndSpring ends at scale 1.0, which would
    // leave a button that rests at 0.68 too large. The label rests at 1.0 and can use the shared
    // one.
    playButtons_[i]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.58f),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, kPlayButtonScale))));
    arcade::pressAndSpring(labels_[i], 0.2f);
    engine::Director& director = engine::Director::instance();
    switch (ChoiseLevel) {
        case 3:
            // This game takes its own code instead of i + 1: Medium (i = 1) stores 3 and Hard (i =
            // 2) stores 2, while the other two games get 2 and 3 in WhichLevel.
            choise_cirlce = arcade::kVavivCodes[i];
            director.replaceScene(Crsy_Circle::createScene(), engine::Transition::fade(0.5f));
            break;
        case 2:
            WhichLevel = i + 1;
            director.replaceScene(PlayArea::createScene(), engine::Transition::fade(1.0f));
            break;
        default:
            WhichLevel = i + 1;
            director.replaceScene(WhellPlayArea::createScene(), engine::Transition::fade(1.0f));
            break;
    }
}

// Goes to the same menu with the same fade as the home button, but without the sound and the press
// animation.
void LevelScreenWhell::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    TouchOff();
    engine::Director::instance().replaceScene(MainLevleScreen::createScene(),
                                              engine::Transition::fade(1.0f));
}
