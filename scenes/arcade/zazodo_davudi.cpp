// Zazodo Davudi: the turning ring, the bouncing dot, the score and its
// speed-ups, the miss, the pause menu and the popup that keeps the record.
#include "scenes/arcade/zazodo_davudi.h"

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
#include "scenes/arcade/zazodo_davudi_layout.h"

namespace {

using namespace zazodo_davudi;

// Values of dot_'s tag. kOver, set in miss(), makes onTouchBegan ignore the screen halves, so a
// finished round cannot turn the ring again.
constexpr int kPlaying = 1, kOver = 2;
// Starting and stopping the turning must name the same key: startTurning() schedules under it, and
// lifting, cancelling and missing unschedule by it.
constexpr const char* kRotateKey = "RotateCircle";
constexpr const char* kTouchOnKey = "TouchOn";

using arcade::playedLevel;

// Seconds of the next bounce, by the score just reached.
float bounceSeconds(int score) {
    // The thresholds run from the highest down, with 1.5 s for scores below them. They are the
    // same nine scores as in showsSpeedUp(), so change both lists together or the label and the
    // pace part ways.
    return arcade::byScore(score,
                           {{180, 0.68f},
                            {140, 0.74f},
                            {100, 0.78f},
                            {80, 0.84f},
                            {60, 0.9f},
                            {40, 0.98f},
                            {30, 1.05f},
                            {20, 1.15f},
                            {10, 1.3f}},
                           1.5f);
}

bool showsSpeedUp(int score) {
    return arcade::isOneOf(score, {10, 20, 30, 40, 60, 80, 100, 140, 180});
}

// The sector under the landing point at ring rotation r (0..360), or 0 when
// r falls between two ranges: 1 covers 0..T, k covers (k-1)·T + 1 .. k·T.
int sectorAt(float r, int n) {
    // Whole degrees: 120, 90 or 60 for 3, 4 or 6 sectors. With n = 3, r = 120 gives 1, r = 121
    // gives 2 and r = 120.5 gives 0. Turning in steps of 8 from 0 keeps r whole, so play does not
    // meet the gaps.
    const int t = 360 / n;
    for (int k = 1; k <= n; ++k) {
        // The first range starts at 0 rather than 1, so a ring that has not been turned yet
        // already has a sector.
        const float from = k == 1 ? 0.0f : static_cast<float>((k - 1) * t + 1);
        if (r >= from && r <= static_cast<float>(k * t)) return k;
    }
    return 0;
}

}  // namespace

bool WhellPlayArea::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    // The score is a global that the popup reads after a miss, so each new round has to clear it
    // here.
    Var_Counter = 0;
    waiting_ = true;
    level_ = playedLevel();
    // level_ also names the ring picture and indexes High_Score11, so it must be 1..3. Level 0
    // would give 0 sectors and a division by zero in sectorAt().
    colours_ = sectorCount(level_);
    // The backgrounds cross-fade on every point, so they cannot carry a lock.
    setTapLockNode(nullptr);

    flash_ = createSprite(this, "TransparentBg.png", center, 0, 1, 1);
    // The round opens on bg alone; Dot_Action() then swaps the opacity of the two pictures on each
    // point.
    flash_->setOpacity(0);
    bg = createSprite(this, "LevelBg.png", center, 0, 1, 1);
    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(69, 1078), 10, 1, 1);
    auto callback = [this](engine::MenuItem* sender) { menuCloseCallback(sender); };
    pauseMenu_.addPauseButton(this, engine::Vec2(69, 978), 10, callback);
    pauseMenu_.addOverlay(this, center, 100, callback);
    pauseMenu_.addResumeButton(this, "PATransparentResume.png", arcade::kShrikhand,
                               engine::Color4B::BLACK, 2, 100, callback);
    arcade::addTapHints(this, 145, 626, 300, 2);
    speedUp_ = arcade::outlinedLabel("Speed Up", arcade::kPacifico, 60, arcade::kHintOutline, 3);
    speedUp_->setPosition(384, 600);
    // Scale 0 keeps the label unseen until Dot_Action() pops it up at a speed-up score.
    speedUp_->setScale(0);
    addChild(speedUp_);
    create_WhellPlayArea();
    arcade::squeezeForTallScreens(this, {flash_, bg});

    engine::Label* hint = arcade::outlinedLabel("Match Dot Color With Circle", arcade::kShrikhand,
                                                35, arcade::kScoreOutline, 3);
    hint->setPosition(384, 190);
    addChild(hint, 100);

    addKeyListener();
    addTouchListener({.withCancelled = true, .swallow = true});
    scheduleUpdate();
    schedule([this](float) { DurationCounter(); }, 1.0f, "DurationCounter");
    return true;
}

void WhellPlayArea::create_WhellPlayArea() {
    ring_ = createSprite(this, "ColorCircle_" + std::to_string(level_) + ".png",
                         engine::Vec2(kRingX, kRingY), 0, 1, 1);
    ring_->setRotation(0);
    ring_->setTag(1);
    // Each shape sits at the middle of its sector, halfway across the band. With 4 sectors, sector
    // 1 starts at bearing 90, so its shape stands at 135. The radius is (232 + 128) / 2 = 180, the
    // same as kLandingDrop, so the shapes pass through the landing point.
    const double t = 360.0 / colours_;
    for (int k = 1; k <= colours_; ++k) {
        arcade::addColourShape(ring_, kColours[k],
                               arcade::onWheel(kRingPicture, sectorFrom(k, colours_) + t / 2,
                                               (kRingOuter + kRingInner) / 2.0),
                               1.0f);
    }
    // An index into kColours that is also compared with the ring's tag, so sector k must have
    // colour k. Entry 0 is not used for a sector.
    dotColour_ = engine::random().range(1, colours_);
    dot_ = createSprite(this, "PlayareaDots1.png", engine::Vec2(kRingX, kRingY), 0, 1, 1);
    // The position is the dot's foot: it lands at y = 512 - 180 = 332, and the stretch on landing
    // grows upwards from there.
    dot_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    dot_->setColor(arcade::tint(kColours[dotColour_]));
    dot_->setTag(kPlaying);
    dotShape_ = arcade::addColourShape(dot_, kColours[dotColour_],
                                       engine::Vec2(kDotPicture / 2.0f, kDotPicture / 2.0f), 0.62f);

    scoreLabel_ = arcade::hangingScoreLabel("0", 70);
    scoreLabel_->setPosition(384, 880);
    addChild(scoreLabel_);
    // Both high-score labels shift left as this global grows: at 0 they stand at x = 619 and 604,
    // at 100 both stand at 579. The second shift is an integer division.
    const int top = i5_Height1;
    engine::Label* caption = arcade::hangingScoreLabel("High Score", 40);
    caption->setPosition(619.0f - static_cast<float>(top) / 2.5f, 1002);
    addChild(caption);
    // The popup looks its record up through these same globals, so they must be filled before it
    // opens.
    High_Score11[1] = "key12";
    High_Score11[2] = "key22";
    High_Score11[3] = "key32";
    bestLabel_ =
        arcade::hangingScoreLabel(std::to_string(arcade::storedBest(High_Score11[level_])), 55);
    bestLabel_->setPosition(static_cast<float>(604 - top / 4), 950);
    addChild(bestLabel_);
}

void WhellPlayArea::describeState(SceneState& state) const {
    state.add("score", Var_Counter);
    state.add("dot", dotColour_);
    // The null tests let the state be read before the ring and dot exist: sector 0 and not over.
    state.add("sector", ring_ ? ring_->getTag() : 0);
    state.add("waiting", waiting_);
    state.add("over", dot_ && dot_->getTag() == kOver);
    state.add("paused", pauseMenu_.isPaused());
}

void WhellPlayArea::update(float) {
    // A 0 from sectorAt() leaves the tag alone, so the ring keeps the last sector it was in.
    if (int k = sectorAt(ring_->getRotation(), colours_)) ring_->setTag(k);
}

void WhellPlayArea::RotateCircle(float) {
    // The step is per call and dt is ignored, so the speed follows the frame rate: 8 degrees a
    // frame is 480 a second at 60 frames.
    float r = ring_->getRotation() + step_;
    // Both wraps land on the same picture but on the sector about to come in: 352 + 8 becomes 0,
    // which is sector 1, while 8 - 8 becomes 360, which is the last sector.
    if (r >= 360) {
        r = 0;
    } else if (r <= 0) {
        r = 360;
    }
    ring_->setRotation(r);
}

void WhellPlayArea::startTurning(float step) {
    // RotateCircle() reads step_ on each call, so the latest touch decides the direction.
    step_ = step;
    schedule([this](float dt) { RotateCircle(dt); }, kRotateKey);
}

bool WhellPlayArea::onTouchBegan(engine::Touch*) {
    // Tested before the kOver check, so the home button still works after a miss once input is
    // back on.
    if (home_->isVisible() && home_->getBoundingBox().containsPoint(location)) {
        engine::audio().stopAllEffects();
        Tap_Sound();
        arcade::pressAndSpring(home_, 0.2f);
        leave();
        return true;
    }
    if (dot_->getTag() == kOver) return true;
    // The first touch starts the drop and, further down, the turning too. From then on
    // Dot_Action() ends each bounce by calling itself, so the drop must be started only once.
    if (waiting_) {
        waiting_ = false;
        dot_->runAction(
            engine::Sequence::create(engine::MoveBy::create(1.2f, engine::Vec2(0, -kLandingDrop)),
                                     engine::CallFunc::create([this] { Dot_Action(); })));
    }
    if (engine::Rect(0, 0, 384, 1024).containsPoint(location)) {
        startTurning(-8);
    } else if (engine::Rect(385, 0, 384, 1024).containsPoint(location)) {
        startTurning(8);
    }
    return true;
}

void WhellPlayArea::onTouchEnded(engine::Touch*) {
    unschedule(kRotateKey);
}

// A finger the system took away is no longer held: the ring stops as when
// it lifts, rather than turning on with nobody touching.
void WhellPlayArea::onTouchCancelled(engine::Touch*) {
    unschedule(kRotateKey);
}

void WhellPlayArea::Dot_Action() {
    // The tag was last set by update(), and this comparison at the moment of landing decides the
    // whole round.
    if (ring_->getTag() != dotColour_) {
        miss();
        return;
    }
    ++Var_Counter;
    // Odd scores show flash_ and even ones bg: the first point fades flash_ in, the second brings
    // bg back.
    const bool odd = Var_Counter % 2 == 1;
    flash_->runAction(screenFade(0.5f, odd ? 255 : 0));
    bg->runAction(screenFade(0.5f, odd ? 0 : 255));
    scoreLabel_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 1.1f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 1.0f))));
    scoreLabel_->setString(std::to_string(Var_Counter));
    // Drawn before the bounce starts, so the player has the whole flight to turn the ring. The
    // same colour may come up twice running.
    dotColour_ = engine::random().range(1, colours_);
    dot_->setColor(arcade::tint(kColours[dotColour_]));
    arcade::showColourShape(dotShape_, kColours[dotColour_]);
    if (showsSpeedUp(Var_Counter)) {
        speedUp_->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)),
            engine::DelayTime::create(0.3f),
            engine::EaseBackIn::create(engine::ScaleTo::create(0.25f, 0))));
    }
    engine::audio().playEffect("RoundCircle.mp3", false, 1.0f, 0.0f, 1.0f);
    // The jump has no net movement, so the dot returns to its landing point. With a 1.5 s bounce,
    // landings are 0.03 + 0.02 + 1.5 = 1.55 s apart.
    dot_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.03f, 1.3f, 1.1f), engine::ScaleTo::create(0.02f, 1.0f),
        engine::JumpBy::create(bounceSeconds(Var_Counter), engine::Vec2::ZERO, 200, 1),
        engine::CallFunc::create([this] { Dot_Action(); })));
}

void WhellPlayArea::miss() {
    CommonClass::Vibrate(60);
    // The finger may still be down, and without this the ring would go on turning behind the
    // popup.
    unschedule(kRotateKey);
    dot_->stopAllActions();
    ring_->stopAllActions();
    dot_->setTag(kOver);
    // Whichever background the score's parity left showing, the round ends on bg.
    flash_->runAction(screenFade(0.5f, 0));
    bg->runAction(screenFade(0.5f, 255));
    dot_->setVisible(false);

    // dotColour_ still holds the colour that missed. The 22 units lift the burst from the dot's
    // foot towards its middle.
    arcade::burst(this, "PlayareaParti_" + std::to_string(dotColour_) + ".png",
                  dot_->getPosition() + engine::Vec2(0, 22));

    // Input stays off past the popup's opening at 0.7 s, which itself leaves time for the burst to
    // be seen.
    Touch_Method(1.5f);
    scheduleOnce([this](float dt) { GameOverPopUpOpen(dt); }, 0.7f, "GameOverPopUpOpen");
    engine::audio().playEffect("RoundCircleWrong.mp3", false, 1.0f, 0.0f, 1.0f);
}

void WhellPlayArea::GameOverPopUpOpen(float) {
    if (WhellGameOverPopup* popup = WhellGameOverPopup::create()) addChild(popup, 1000);
}

void WhellPlayArea::DurationCounter() {
    // Counts a global down once a second and stops at 0.
    if (var_Duration != 0) --var_Duration;
}

void WhellPlayArea::Touch_Method(float t) {
    TouchOff();
    // Drops a timer still pending from an earlier call, which would otherwise switch input back on
    // before the new t is over.
    unschedule(kTouchOnKey);
    scheduleOnce([this](float) { TouchOn(); }, t, kTouchOnKey);
}

void WhellPlayArea::menuCloseCallback(engine::MenuItem* sender) {
    Tap_Sound();
    if (sender->getTag() == arcade::PauseMenu::kPauseTag) {
        pauseMenu_.pause(this);
    } else if (sender->getTag() == arcade::PauseMenu::kResumeTag) {
        pauseMenu_.resume(this);
    }
}

void WhellPlayArea::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) leave();
}

void WhellPlayArea::leave() {
    // The scene lives on during the fade, so a second press of home or back must not replace it
    // again.
    if (leaving_) return;
    leaving_ = true;
    // A paused clock would hold the fade; the overlay stays up while it runs.
    if (pauseMenu_.isPaused()) releaseClock(this);
    stopAllActions();
    unscheduleUpdate();
    // Also drops a popup or a TouchOn() still waiting on a timer. The latter would undo the
    // TouchOff() below during the fade.
    unscheduleAllCallbacks();
    dot_->stopAllActions();
    TouchOff();
    Var_Counter = 0;
    engine::Director::instance().replaceScene(LevelScreenWhell::createScene(),
                                              engine::Transition::fade(1.0f));
}

void WhellPlayArea::onExit() {
    // Covers the ways out that do not pass through leave(), so a paused clock is not carried into
    // the next scene.
    releaseClock(this);
    DispatcherSwitchLayer::onExit();
}

void WhellPlayArea::Tap_Effect(engine::Node* node) {
    arcade::pressAndSpring(node, 0.2f);
}

void WhellPlayArea::Tap_Sound() {
    tap_Sound();
}

bool WhellGameOverPopup::init() {
    if (!initBackdrops()) return false;
    create_WhellGameOverPopup();
    finishSetUp(0.7f);
    return true;
}

void WhellGameOverPopup::create_WhellGameOverPopup() {
    const std::string& key = High_Score11[playedLevel()];
    // Stores before storedBest() is read below, so the popup shows the new record when there is
    // one.
    const bool beaten = arcade::storeIfBeaten(key, Var_Counter);
    if (beaten) arcade::celebrate(this, 15, 0);
    addContent(Var_Counter, arcade::storedBest(key));
}

engine::Scene* WhellGameOverPopup::retryScene() {
    // A fresh scene rather than a reset: its init() clears the score and reads the level again.
    return WhellPlayArea::createScene();
}
