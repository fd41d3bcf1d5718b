// Dizid Evar: the wheel, the falling ball, the score and its speed-ups, the
// miss, the pause menu and the game-over popup.
#include "scenes/arcade/dizid_evar.h"

#include <algorithm>
#include <string>

#include "app/clock_hold.h"
#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/arcade/colour_shapes.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/arcade/dizid_evar_layout.h"

namespace {

using namespace dizid_evar;

using arcade::playedLevel;

// Seconds the next ball takes to fall, by the score just reached.
float fallSeconds(int score) {
    // byScore takes the first step the score has reached, so the steps must run from the highest
    // down. A score of 17 passes 50, 40, 30 and 20, stops at 15 and gives 1.8 s; a score of 9
    // reaches none and gives 2.7 s.
    return arcade::byScore(
        score, {{50, 1.1f}, {40, 1.2f}, {30, 1.3f}, {20, 1.4f}, {15, 1.8f}, {10, 2.2f}}, 2.7f);
}

// Tests for exact scores, not thresholds, so the words appear on reaching 10 and not again at 11.
bool showsSpeedUp(int score) {
    return arcade::isOneOf(score, {10, 15, 20, 30, 40});
}

engine::Label* blueLabel(const std::string& text, float size) {
    return arcade::outlinedLabel(text, arcade::kShrikhand, size, arcade::kHintOutline, 3);
}

}  // namespace

bool PlayArea::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    // The score is a global that outlives the scene: GameOverPopup reads it after a miss, and a
    // retry must start again from 0.
    var_ScoreCounter = 0;
    // Both values have to be set before create_playarea, which draws colours from 1..colours_ and
    // spaces the symbols by it. turnWheel later uses sector_ as the angle of one step.
    colours_ = dizid_evar::colourCount(playedLevel());
    sector_ = sectorAngle(playedLevel());

    bg = createSprite(this, "LevelBg.png", center, 0, 1, 1);
    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(74, 1082), 0, 1, 1);
    // All three menus share this callback, and menuCloseCallback tells them apart by the sender's
    // tag.
    auto callback = [this](engine::MenuItem* sender) { menuCloseCallback(sender); };
    pauseMenu_.addOverlay(this, center, 100, callback);
    pauseMenu_.addResumeButton(this, "TransparentResume.png", arcade::kShrikhand,
                               engine::Color4B::WHITE, 0, 100, callback);
    pauseMenu_.addPauseButton(this, engine::Vec2(74, 982), 0, callback);
    arcade::addTapHints(this, 119, 649, 273, 0);
    create_playarea();
    arcade::squeezeForTallScreens(this, {bg});

    addKeyListener();
    addTouchListener({.withCancelled = true, .swallow = true});
    return true;
}

void PlayArea::create_playarea() {
    engine::Random& random = engine::random();
    current_ = random.range(1, colours_);
    next_ = random.range(1, colours_);

    wheel_ = createSprite(this, "MainObj_" + std::to_string(playedLevel()) + ".png",
                          engine::Vec2(kWheelX, kWheelY), 0, 1, 1);
    // The wheel's tag is the number of the colour now at the top. Check_GameStatus compares this
    // number, not the picture's angle, with the ball's colour.
    wheel_->setTag(1);
    for (int k = 1; k <= colours_; ++k) {
        // The symbols are the wheel's children, placed at 62% of its radius, so they travel round
        // with their sectors.
        arcade::addColourShape(
            wheel_, kColours[k],
            arcade::onWheel(kWheelPicture, sectorBearing(k, colours_), kWheelRadius * 0.62), 1.0f);
    }

    ball_ = createSprite(this, "PlayareaDots.png", engine::Vec2(kBallX, kBallStartY), 1, kBallScale,
                         kBallScale);
    ball_->setColor(arcade::tint(kColours[current_]));
    const engine::Vec2 ballMiddle(kBallPicture / 2.0f, kBallPicture / 2.0f);
    ballShape_ = arcade::addColourShape(ball_, kColours[current_], ballMiddle, 0.7f);
    ball_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -360)));
    // The first ball waits 1 s and falls for 3 s. The callback at the end of the fall drives the
    // whole game: Check_GameStatus either drops the next ball, which ends in the same callback, or
    // calls miss.
    ball_->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::MoveTo::create(3.0f, engine::Vec2(kBallX, kBallLandY)),
                                 engine::CallFunc::create([this] { Check_GameStatus(); })));

    const float top = static_cast<float>(i5_Height1);
    engine::Label* caption = blueLabel("High Scrore", 30);
    caption->setPosition(658, top + 995);
    addChild(caption);

    // The keys must be in place before bestKey is first used just below. Entries 1 to 3 match
    // playedLevel, so level 2 keeps its best under "key2".
    High_Score[1] = "key1";
    High_Score[2] = "key2";
    High_Score[3] = "key3";
    bestLabel_ = blueLabel(std::to_string(arcade::storedBest(bestKey())), 40);
    bestLabel_->setPosition(655, top + 945);
    addChild(bestLabel_);

    engine::Label* nextCaption = blueLabel("Next Ball", 30);
    nextCaption->setPosition(658, top + 890);
    addChild(nextCaption);
    next_ = random.range(1, colours_);
    preview_ = createSprite(this, "PlayareaDots.png", engine::Vec2(652, top + 833), 0, 1, 1);
    preview_->setColor(arcade::tint(kColours[next_]));
    previewShape_ = arcade::addColourShape(preview_, kColours[next_], ballMiddle, 0.7f);

    scoreLabel_ = blueLabel("0", 80);
    scoreLabel_->setPosition(80, top + 750);
    addChild(scoreLabel_);
}

// When "top" equals "ball", the wheel stands right for the falling ball to score.
void PlayArea::describeState(SceneState& state) const {
    state.add("score", var_ScoreCounter);
    state.add("ball", current_);
    state.add("next", next_);
    state.add("top", wheel_ ? wheel_->getTag() : 0);
    state.add("paused", pauseMenu_.isPaused());
}

const std::string& PlayArea::bestKey() const {
    return High_Score[playedLevel()];
}

bool PlayArea::onTouchBegan(engine::Touch*) {
    if (home_->isVisible() && home_->getBoundingBox().containsPoint(location)) {
        Tap_Sound();
        Tap_Effect(home_);
        leave();
        return true;
    }
    // Touches at or above this height are taken but turn nothing. Below it, the left half turns
    // the wheel one sector back and the right half one sector forward.
    if (location.y >= kScoreBandY) return true;
    turnWheel(location.x <= kHalfX ? -1 : 1);
    return true;
}

// Turns the wheel by one sector and moves its tag by one in the same direction; the two must
// change together, or the check would disagree with what the player sees. The tag changes at once,
// while the picture takes 0.03 s to follow.
void PlayArea::turnWheel(int sectors) {
    wheel_->runAction(engine::RotateBy::create(0.03f, sector_ * static_cast<float>(sectors)));
    bg->runAction(engine::DelayTime::create(0.032f));
    const int tag = wheel_->getTag();
    if (sectors < 0) {
        // Tags run in a ring from 1 to colours_: a step back from 1 gives colours_, and a step
        // forward from colours_ gives 1.
        wheel_->setTag(tag == 1 ? colours_ : tag - 1);
    } else {
        wheel_->setTag(tag == colours_ ? 1 : tag + 1);
    }
}

// Runs when the ball lands. A match scores, moves the previewed colour to the ball and starts the
// next fall; anything else ends the game through miss.
void PlayArea::Check_GameStatus() {
    if (wheel_->getTag() != current_) {
        miss();
        return;
    }
    engine::audio().playEffect("RoundCircle.mp3", false, 1.0f, 0.0f, 1.0f);
    ++var_ScoreCounter;
    scoreLabel_->setString(std::to_string(var_ScoreCounter));
    scoreLabel_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 1.1f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 1.0f))));

    // The ball must take the previewed colour before a new one is drawn, or it would not be the
    // colour the player was shown.
    current_ = next_;
    next_ = engine::random().range(1, colours_);
    preview_->setColor(arcade::tint(kColours[next_]));
    ball_->setColor(arcade::tint(kColours[current_]));
    // With shapes switched off both pointers are null, and showColourShape then does nothing.
    arcade::showColourShape(previewShape_, kColours[next_]);
    arcade::showColourShape(ballShape_, kColours[current_]);

    if (showsSpeedUp(var_ScoreCounter)) {
        engine::Label* speedUp = engine::Label::createWithTTF("Speed Up", arcade::kPacifico, 60);
        speedUp->enableOutline(engine::Color4B::BLACK, 3);
        speedUp->setPosition(384, 600);
        speedUp->setScale(0);
        addChild(speedUp);
        // The words pop up in 0.5 s, hold for 0.4 s and shrink away in 0.3 s, 1.2 s in all.
        speedUp->runAction(engine::Sequence::create(
            engine::DelayTime::create(0),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
            engine::DelayTime::create(0.4f),
            engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0))));
    }
    // Comes after the score has gone up, because the fall time is looked up from the new score.
    dropNextBall();
}

void PlayArea::dropNextBall() {
    // This stops the endless spin as well as the finished fall, so the spin is started again
    // below. Without the stop, each ball would add another spin on top of the last.
    ball_->stopAllActions();
    ball_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -360)));
    // Hidden while it still lies at the landing point. After 0.2 s it shows again, jumps to the
    // top in a move of zero length and falls; at score 10 that fall takes 2.2 s.
    ball_->setVisible(false);
    ball_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::Show::create(),
        engine::MoveTo::create(0, engine::Vec2(kBallX, kBallStartY)),
        engine::MoveTo::create(fallSeconds(var_ScoreCounter), engine::Vec2(kBallX, kBallLandY)),
        engine::CallFunc::create([this] { Check_GameStatus(); })));
}

// Ends the game: no new fall is started, so the ball's callback does not come round again. The
// burst takes the colour and position the ball had on landing, which hiding it does not change.
void PlayArea::miss() {
    bg->runAction(engine::DelayTime::create(0.8f));
    pauseMenu_.pauseButton()->setEnabled(false);
    engine::audio().playEffect("RoundCircleWrong.mp3", false, 1.0f, 0.0f, 1.0f);
    CommonClass::Vibrate(60);
    ball_->setVisible(false);

    arcade::burst(this, "Particle_Obj_" + std::to_string(current_) + ".png", ball_->getPosition());

    // The best is stored now, 0.6 s before the popup is made, so the popup already reads the new
    // record. The celebration is set for 0.8 s, after the popup has appeared.
    if (arcade::storeIfBeaten(bestKey(), var_ScoreCounter)) {
        bestLabel_->setString(std::to_string(var_ScoreCounter));
        scheduleOnce([this](float) { HightscoreParticel(); }, 0.8f, "HightscoreParticel");
    }
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.6f), engine::CallFunc::create([this] {
                                     if (GameOverPopup* popup = GameOverPopup::create())
                                         addChild(popup, 100000);
                                 })));
}

void PlayArea::HightscoreParticel() {
    // The z-order is above the popup's 100000, so the sparkles show over it. With no first delay
    // they go off 0.25, 0.5, 0.75 and 1.0 s after this call.
    arcade::celebrate(this, 10000000, 0);
}

void PlayArea::menuCloseCallback(engine::MenuItem* sender) {
    switch (sender->getTag()) {
        case arcade::PauseMenu::kPauseTag:
            Tap_Sound();
            pauseMenu_.pause(this);
            break;
        case arcade::PauseMenu::kResumeTag:
            Tap_Sound();
            pauseMenu_.resume(this);
            break;
        // The overlay's tag ends up here: it takes the touch and nothing else happens.
        default:
            break;
    }
}

void PlayArea::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) leave();
}

// The single way out for the home button and the back key. The flag lets only the first call
// through, so the scene is not replaced twice.
void PlayArea::leave() {
    if (leaving_) return;
    leaving_ = true;
    // A paused clock would hold the fade, so the pause ends first; the
    // overlay stays up while the screen fades.
    if (pauseMenu_.isPaused()) releaseClock(this);
    // Cancels what could still fire during the 1 s fade: a popup waiting after a miss, the
    // scheduled celebration, and the ball's fall with its landing check.
    stopAllActions();
    unscheduleAllCallbacks();
    ball_->stopAllActions();
    TouchOff();
    engine::Director::instance().replaceScene(LevelScreenWhell::createScene(),
                                              engine::Transition::fade(1.0f));
}

// Releases the clock here too, so that leaving by a path other than leave() cannot keep it held in
// this scene's name.
void PlayArea::onExit() {
    releaseClock(this);
    DispatcherSwitchLayer::onExit();
}

void PlayArea::Tap_Effect(engine::Node* node) {
    arcade::pressAndSpring(node, 0.15f);
}

void PlayArea::Tap_Sound() {
    tap_Sound();
}

bool GameOverPopup::init() {
    if (!initBackdrops()) return false;
    create_GameOverPopup();
    // Comes last, so the content is in place before the listeners are added; taps are ignored for
    // the first 0.2 s.
    finishSetUp(0.2f);
    return true;
}

void GameOverPopup::create_GameOverPopup() {
    // miss has already stored a beaten best, so after a record both numbers are the same.
    addContent(var_ScoreCounter, arcade::storedBest(High_Score[playedLevel()]));
}

engine::Scene* GameOverPopup::retryScene() {
    // WhichLevel is left as it was, so the new scene plays the same difficulty, and its init sets
    // the score back to 0.
    return PlayArea::createScene();
}
