// Vaviv Urova: the sweeping needle, the rim checkpoints of the target sector,
// the taps, the speed-ups, the game-over panel and the pause menu.
#include "scenes/arcade/vaviv_urova.h"

#include <string>

#include "app/clock_hold.h"
#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/arcade/colour_shapes.h"
#include "scenes/arcade/difficulty_screen.h"
#include "scenes/arcade/vaviv_urova_layout.h"

namespace {

using namespace vaviv_urova;

// choise_cirlce is 1, 3 or 2 when the game opens; anything else (a script's
// `global set`) plays Easy.
int playedCode() {
    return (choise_cirlce >= 1 && choise_cirlce <= 3) ? choise_cirlce : 1;
}

// Degrees per frame the needle gains at the score just reached.
float speedStepAt(int score) {
    // The steps add up from the 1.0 set in init: five of 0.3 up to score 40 give 2.5, four of 0.2
    // up to 80 give 3.3, and four more of 0.3 end at 4.5 degrees per frame from 150 on.
    if (arcade::isOneOf(score, {10, 15, 20, 30, 40, 90, 100, 120, 150})) return 0.3f;
    if (arcade::isOneOf(score, {50, 60, 70, 80})) return 0.2f;
    return 0;
}

// How far out the sectors' symbols sit: about the middle of the coloured disc.
constexpr double kShapeRadius = 160;

engine::Vec2 toVec(const Point& p) {
    return {p.x, p.y};
}

}  // namespace

// The order matters: code_ picks the row, count and best key that the sprites and labels below
// read, and showTarget needs the needle, its symbol and the marks to exist already.
bool Crsy_Circle::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener({.withCancelled = false, .swallow = false});
    code_ = playedCode();
    row_ = rowOf(code_);
    count_ = kCounts[row_];
    // No draw equals 10, so Rand_color sees no repeat until a real target is remembered. Easy
    // opens on sector 3 and keeps the 10, so its first tap may draw 3 again; the other rows
    // remember their opening sector 1.
    previous_ = 10;
    score_ = 0;
    bestKey_ = keys::High_Score_(code_);
    // The speed lives in the store, not in a member, and Rand_color raises it there. Without this
    // reset a new round would start at the speed the last one reached.
    engine::store().setFloat(keys::speed, 1.0f);

    bg = createSprite(this, "LevelBg.png", center, 0, 1, 1);
    wheel_ = createSprite(this, "circle_" + std::to_string(code_) + ".png", center, 0, 1, 1);
    // Only the home button's long delay runs on the wheel: after it, nothing
    // else can be tapped.
    setTapLockNode(wheel_);

    engine::Label* caption = arcade::hangingScoreLabel("High Score", 40);
    caption->setPosition(619, 1122);
    addChild(caption);
    bestLabel_ = arcade::hangingScoreLabel(std::to_string(arcade::storedBest(bestKey_)), 55);
    bestLabel_->setPosition(604, 1070);
    addChild(bestLabel_);
    scoreLabel_ = arcade::hangingScoreLabel("0", 90);
    scoreLabel_->setPosition(384, 900);
    addChild(scoreLabel_);

    needle_ = createSprite(this, "Line_Big.png", center, 0, 1, 1);
    // All five marks are made on every difficulty, so loops over marks_ need no null checks. The
    // spare ones stand at kFarAway: two on Easy, one on Medium.
    for (int i = 0; i < 5; ++i) {
        marks_[i] = createSprite(this, "CloseNormal.png", toVec(kMarks[row_][i]), 0, 1, 1);
        marks_[i]->setLocalZOrder(-1);
    }
    tip_ = createSprite(needle_, "CloseNormal.png", toVec(kTip), 0, 1, 1);
    tip_->setVisible(false);
    // Runs before showTarget, which recolours needleShape_. The target_ used in it is still the
    // default 1 and only serves as a first colour.
    addColourShapes();
    scheduleUpdate();

    for (engine::Sprite* m : marks_) m->setVisible(false);
    if (row_ == 0) {
        showTarget(3);
    } else {
        previous_ = 1;
        showTarget(1);
    }

    home_ = createSprite(this, "HomeBtn.png", engine::Vec2(71, 1081), 0, 1, 1);
    auto callback = [this](engine::MenuItem* sender) { menuCloseCallback(sender); };
    pauseMenu_.addPauseButton(this, engine::Vec2(69, 978), 0, callback);
    // Despite its name this only builds the hidden panel; gameOver shows it. It reads bestKey_, so
    // the key must be set first.
    levle_Fail();
    pauseMenu_.addOverlay(this, center, 0, callback);
    pauseMenu_.addResumeButton(this, "TransparentResume.png", arcade::kMarkerFelt,
                               engine::Color4B::BLACK, 2, 0, callback);
    arcade::squeezeForTallScreens(this, {bg});
    return true;
}

// Shows the two marks of sector d (1..count_) but hides none: the caller must have hidden the old
// target's marks.
void Crsy_Circle::showTarget(int d) {
    target_ = d;
    needle_->setColor(arcade::tint(kColours[row_][d]));
    arcade::showColourShape(needleShape_, kColours[row_][d]);
    marks_[kSectorMarks[row_][d][0]]->setVisible(true);
    marks_[kSectorMarks[row_][d][1]]->setVisible(true);
    // A new target may be the sector the needle already stands in: it has
    // entered it, and a tap counts at once.
    inside_ = false;
    followNeedle();
}

void Crsy_Circle::followNeedle() {
    const bool now = needleInSector(row_, target_, angle_);
    // The marks change only when the needle crosses an edge of the sector, not on each frame spent
    // inside or outside it.
    if (now == inside_) return;
    inside_ = now;
    const int start = sectorStartMark(row_, target_);
    // The two mark numbers minus the start leave the end: Easy sector 3 has marks 1 and 2 and
    // starts at 2, so end = 1 + 2 - 2 = 1.
    const int end = kSectorMarks[row_][target_][0] + kSectorMarks[row_][target_][1] - start;
    if (now) {
        // The mark behind the needle is passed; the one ahead still shows.
        marks_[direction_ ? end : start]->setVisible(false);
    } else {
        marks_[start]->setVisible(false);
        marks_[end]->setVisible(false);
    }
}

// Moves the marks along but does not check for a lost game; if this carries the needle out of the
// target sector, the next update ends the round.
void Crsy_Circle::placeNeedle(float degrees) {
    angle_ = degrees;
    needle_->setRotation(angle_);
    followNeedle();
}

// Each sector's symbol half way out along the middle of its arc (the wheel
// never turns), and the target's on the needle's pointer.
void Crsy_Circle::addColourShapes() {
    const int side = static_cast<int>(wheel_->getContentSize().width);
    for (int d = 1; d <= count_; ++d) {
        // arc.to may pass 360, which keeps the average on the right side: Easy sector 2 runs from
        // about 299.5 to 419.6, so its middle is about 359.5, near the top. With 59.6 as the end
        // it would fall at the bottom.
        const Arc arc = sectorArc(row_, d);
        arcade::addColourShape(wheel_, kColours[row_][d],
                               arcade::onWheel(side, (arc.from + arc.to) / 2, kShapeRadius), 1.0f);
    }
    needleShape_ =
        arcade::addColourShape(needle_, kColours[row_][target_],
                               engine::Vec2(kNeedleW / 2.0f, kNeedleH / 2.0f + 120), 0.85f);
}

void Crsy_Circle::levle_Fail() {
    panel_ = engine::Layer::create();
    // Starts small so that gameOver can grow it to full size.
    panel_->setScale(0.2f);
    panel_->setVisible(false);
    addChild(panel_);
    createSprite(panel_, "TransparentBg.png", engine::Vec2(384, 512), 0, 3, 3);
    createSprite(panel_, "GameOver.png", engine::Vec2(364, 823), 0, 1, 1);
    createSprite(panel_, "High-Scorelbl.png", engine::Vec2(356, 586), 0, 1, 1);
    createSprite(panel_, "YourScore.png", engine::Vec2(356, 429), 0, 1, 1);
    panelHome_ = createSprite(panel_, "HomeBtn.png", engine::Vec2(245, 216), 0, 1, 1);
    retry_ = createSprite(panel_, "RetryBtn.png", engine::Vec2(533, 220), 0, 1, 1);
    panelScore_ = engine::Label::createWithTTF(std::to_string(score_), arcade::kMarkerFelt, 60);
    panelScore_->setPosition(348, 354);
    panel_->addChild(panelScore_);
    panelBest_ = engine::Label::createWithTTF(std::to_string(arcade::storedBest(bestKey_)),
                                              arcade::kMarkerFelt, 60);
    panelBest_->setPosition(344, 512);
    panel_->addChild(panelBest_);
    CommonClass::Vibrate(60);
}

void Crsy_Circle::describeState(SceneState& state) const {
    state.add("score", score_);
    state.add("target", target_);
    state.add("marks", visibleMarks());
    state.add("over", over_);
    state.add("paused", pauseMenu_.isPaused());
}

// Two marks show while the needle has yet to reach the target, one while it is inside, none once
// it has swept through. Only the first count_ marks matter, since no sector of the row uses a
// higher one.
int Crsy_Circle::visibleMarks() const {
    int visible = 0;
    for (int i = 0; i < count_; ++i) visible += marks_[i]->isVisible() ? 1 : 0;
    return visible;
}

void Crsy_Circle::update(float) {
    const float speed = engine::store().getFloat(keys::speed);
    // The step is per frame and ignores the elapsed time. The angle is never wrapped;
    // needleInSector copes with any number of turns.
    angle_ += direction_ ? -speed : speed;
    needle_->setRotation(angle_);
    // Leaving the target sector without a tap passes both its marks.
    followNeedle();
    // Checked after followNeedle, so the round ends in the same frame the needle leaves the
    // sector.
    if (visibleMarks() == 0) gameOver(true);
}

bool Crsy_Circle::onTouchBegan(engine::Touch*) {
    // Once the game is over a tap can only reach the panel's two buttons; any other is swallowed
    // here without effect.
    if (over_) {
        if (panelHit(retry_)) {
            pressThen(retry_, &Crsy_Circle::createScene);
        } else if (panelHit(panelHome_)) {
            pressThen(panelHome_, &LevelScreenWhell::createScene);
        }
        return true;
    }
    if (home_->getBoundingBox().containsPoint(location)) {
        wheel_->runAction(engine::DelayTime::create(300));
        // The needle stops with the tap, so no sweep ends the game behind
        // the fade.
        unscheduleUpdate();
        // Makes onKeyReleased ignore the back key, which would otherwise start a second scene
        // change during the button's animation.
        leaving_ = true;
        tap_Sound();
        home_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.68f), engine::ScaleTo::create(0.2f, 0.6f),
            engine::CallFunc::create([] {
                engine::Director::instance().replaceScene(LevelScreenWhell::createScene(),
                                                          engine::Transition::fade(0.5f));
            })));
        return true;
    }
    // The tap counts exactly while the needle lies inside the target sector,
    // which is what the wheel shows under it.
    const bool counts = inside_;
    // Turned before Rand_color runs, because followNeedle uses the direction to tell which mark
    // lies behind the needle.
    direction_ = !direction_;
    if (!counts) {
        gameOver(false);
        return true;
    }
    tap_Sound();
    scoreLabel_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 1.1f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 1.0f))));
    // Rand_color raises score_ only afterwards, hence the + 1.
    scoreLabel_->setString(std::to_string(score_ + 1));
    Rand_color();
    return true;
}

// The buttons' boxes are in the panel's own space, so the tap goes through world space into it.
// This also holds while the panel is still growing.
bool Crsy_Circle::panelHit(const engine::Sprite* button) const {
    const engine::Vec2 p = panel_->convertToNodeSpace(convertToWorldSpace(location));
    return button->getBoundingBox().containsPoint(p);
}

// The next scene is created only when the 0.4 s press animation ends, not at the tap.
void Crsy_Circle::pressThen(engine::Sprite* button, engine::Scene* (*next)()) {
    tap_Sound();
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::CallFunc::create([next] {
            engine::Director::instance().replaceScene(next(), engine::Transition::fade(0.5f));
        })));
}

void Crsy_Circle::Rand_color() {
    engine::Random& random = engine::random();
    // The unsigned cast keeps the remainder in 0..count_ - 1 even for a negative draw; adding 1
    // gives a sector number.
    int d =
        static_cast<int>(static_cast<uint32_t>(random.next()) % static_cast<uint32_t>(count_)) + 1;
    // A repeat is moved to another valid sector instead of being drawn again. With five sectors, 1
    // becomes 3, 5 becomes 1, and 3 becomes 2 or 4.
    if (d == previous_) {
        if (d == 1) {
            d = 3;
        } else if (d == count_) {
            d = 1;
        } else {
            d = random.next() % 2 == 1 ? d + 1 : d - 1;
        }
    }
    previous_ = d;
    ++score_;
    if (float step = speedStepAt(score_); step > 0) {
        engine::store().setFloat(keys::speed, engine::store().getFloat(keys::speed) + step);
    }
    // Neighbouring sectors share a mark, and a leftover one would keep visibleMarks above 0, so a
    // sweep through the new target would not end the game.
    for (engine::Sprite* m : marks_) m->setVisible(false);
    showTarget(d);
}

// Both ways of losing end with over_ set and the updates stopped; bySweep only decides whether
// that happens before or after the panel is filled.
void Crsy_Circle::gameOver(bool bySweep) {
    if (!bySweep) {
        over_ = true;
        unscheduleUpdate();
    }
    panel_->setVisible(true);
    panel_->runAction(engine::EaseElasticIn::create(engine::ScaleTo::create(0.2f, 1.0f), 0.2f));
    // levle_Fail filled these labels when the scene opened, with a score of 0, so they are
    // refreshed here. The best is overwritten again below if this round beat it.
    panelScore_->setString(std::to_string(score_));
    panelBest_->setString(std::to_string(arcade::storedBest(bestKey_)));
    engine::audio().playEffect("RoundCircleWrong1.mp3", false, 1.0f, 0.0f, 1.0f);
    CommonClass::Vibrate(60);
    if (arcade::storeIfBeaten(bestKey_, score_)) {
        panelBest_->setString(std::to_string(score_));
        arcade::celebrate(this, 1005, 0.5f);
    }
    if (bySweep) {
        over_ = true;
        unscheduleUpdate();
    }
}

// One callback serves the pause and resume buttons, told apart by tag. After game over both are
// ignored, so the panel cannot be paused.
void Crsy_Circle::menuCloseCallback(engine::MenuItem* sender) {
    if (over_) return;
    if (sender->getTag() == arcade::PauseMenu::kPauseTag) {
        tap_Sound();
        pauseMenu_.pause(this);
    } else if (sender->getTag() == arcade::PauseMenu::kResumeTag) {
        tap_Sound();
        pauseMenu_.resume(this);
    }
}

void Crsy_Circle::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack || leaving_) return;
    leaving_ = true;
    // A paused clock would hold the fade; the needle stops, so no sweep ends
    // the game behind it.
    if (pauseMenu_.isPaused()) releaseClock(this);
    unscheduleUpdate();
    TouchOff();
    engine::Director::instance().replaceScene(LevelScreenWhell::createScene(),
                                              engine::Transition::fade(1.0f));
}

void Crsy_Circle::onExit() {
    // Covers every way out of the scene, so a pause does not keep holding the clock for the scene
    // that follows.
    releaseClock(this);
    DispatcherSwitchLayer::onExit();
}

const std::string& Crsy_Circle::bestKey() const {
    return bestKey_;
}
