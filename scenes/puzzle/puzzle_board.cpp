/*
 * Runs one level: the player drags from dot to dot until the figure is complete, the current dot
 * has no line left, or the timed clock runs out. init copies the level into sprites and neighbour
 * lists; each finger move then goes from onTouchMoved through traceAlong to trace, which updates
 * untraced_, the solver's figure_ and the count together. Win and dead end are checked after each
 * traced line. endStroke sets over_, which closes the board to strokes, and a popup built at scale
 * 0 during init grows in over it.
 */
#include "scenes/puzzle/puzzle_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/effects.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"
#include "engine/services/services.h"
#include "scenes/puzzle/level_select.h"
#include "scenes/puzzle/puzzle_board_layout.h"

using namespace puzzle_board;

namespace {

constexpr engine::Color4F kWhite{1, 1, 1, 1};
constexpr engine::Color4F kYellow{1, 1, 0, 1};
constexpr engine::Color4F kBlue{0, 0, 1, 1};
// A soft light halo under the blue lines, so they stand out on the dark board.
constexpr engine::Color4F kGlowOuter{0.85f, 0.95f, 1.0f, 0.35f};
constexpr engine::Color4F kGlowInner{0.92f, 0.98f, 1.0f, 0.75f};
constexpr int kSparkleZ = 10000000;
constexpr int kPopupZ = 100;

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", static_cast<double>(value));
    return text;
}

// Grows in, overshoots and settles; then rests. The popup titles repeat it.
engine::Sequence* titlePulse() {
    return engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.1f),
        engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(3.0f));
}

// Whether the straight path from a to b passes through the box (its edges
// count): the box's slabs along x and y must share a stretch of the path.
bool pathMeets(const engine::Rect& box, engine::Vec2 a, engine::Vec2 b) {
    // The path is a + t * (b - a) with t from 0 to 1, and enter and leave bound the t inside both
    // slabs. For a box with x 10 to 20 and y -5 to 5 and a path from (0, 0) to (40, 0), x gives
    // 0.25 to 0.5 and y excludes nothing, so they meet. An empty box meets no path.
    if (box.isEmpty()) return false;
    float enter = 0, leave = 1;
    const float along[2] = {b.x - a.x, b.y - a.y};
    const float low[2] = {box.getMinX() - a.x, box.getMinY() - a.y};
    const float high[2] = {box.getMaxX() - a.x, box.getMaxY() - a.y};
    for (int k = 0; k < 2; ++k) {
        // Without travel along this axis there is nothing to divide by, so the path must already
        // lie within the slab. When a equals b both axes come here, and the test becomes whether
        // that point is in the box.
        if (along[k] == 0) {
            if (low[k] > 0 || high[k] < 0) return false;
            continue;
        }
        float t0 = low[k] / along[k], t1 = high[k] / along[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

bool HelloWorld::init() {
    if (!SceneLayer::init()) return false;
    Enable_Keyback();

    level_ = puzzle::level(WhichLevel);
    levelNumber_ = WhichLevel;
    // levelNumber_ changes together with level_, so a win on the fallback board is saved under
    // level 1 and not under WhichLevel.
    if (!level_) {
        engine::logf("puzzle: there is no level %d; showing level 1", WhichLevel);
        level_ = puzzle::level(1);
        levelNumber_ = 1;
    }

    bg = createSprite(this, "LevelBg.png", engine::Vec2(384, 512), 0, 1, 1);
    auto* sky = engine::ParticleSystem::create("SkyParticle.plist");
    addChild(sky, 0);
    sky->setPosition(384, 512);
    sky->setScale(1.7f);
    decorateSky(sky);

    if (timer_work) addClock();

    heading_ = createSprite(this, "Layer-9.png", kHeading, 0, 0, 0);
    heading_->runAction(titlePulse());

    // All four nodes share z 0, so the order in which they are added puts the glow beneath the
    // blue lines. They must exist before Fist_Time_Draw_Node draws into figureLines_.
    figureLines_ = engine::DrawNode::create(2);
    guideLine_ = engine::DrawNode::create(2);
    tracedGlow_ = engine::DrawNode::create(2);
    tracedLines_ = engine::DrawNode::create(2);
    addChild(figureLines_, 0);
    addChild(guideLine_, 0);
    addChild(tracedGlow_, 0);
    addChild(tracedLines_, 0);

    Fist_Time_Draw_Node();
    Dot_Pos_Choise();

    pen_ = createSprite(this, "main_Dot.png", engine::Vec2(), 0, 1, 1);
    pen_->setVisible(false);

    const size_t n = dotPositions_.size();
    // Every pair is marked, joined or not; neighbours_ decides which pairs are lines, so
    // traceAlong consults both.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) untraced_[i][j] = true;

    Dot_Diff_Dot_Connction();
    figure_ = puzzle::StrokeFigure(std::vector<std::vector<int>>(
        neighbours_.begin(), neighbours_.begin() + static_cast<std::ptrdiff_t>(n)));

    figureStarted_ = 0;
    tracedCount_ = 0;
    // winTarget() reads winValues_.front(), which must not happen on an empty vector, so this has
    // to run before play begins and after figurePoints_ is filled.
    Win_value();

    const float top = static_cast<float>(3 * i5_Height);
    retry_ = createSprite(this, "retry.png", kRetryButton + engine::Vec2(0, top), 0, 1, 1);
    back_ = createSprite(this, "undo.png", kBackButton + engine::Vec2(0, top), 0, -1, 1);
    if (isIphone5) {
        retry_->setScaleY(kTallButtonScaleY);
        back_->setScaleY(kTallButtonScaleY);
    }

    addHint();
    LEvle_Fail_Popup();
    level_win_Popup();

    addTouchListener({.withCancelled = false, .swallow = false});
    return true;
}

void HelloWorld::addClock() {
    timerLabel_ = engine::Label::createWithTTF("00:00", "Marker Felt.ttf", 30);
    timerLabel_->setPosition(kTimerLabel + engine::Vec2(0, static_cast<float>(3 * i5_Height)));
    timerLabel_->setTextColor(engine::Color4B{255, 255, 255, 255});
    // White must read on the warm background.
    timerLabel_->enableOutline(engine::Color4B{92, 23, 51, 255}, 3);
    addChild(timerLabel_, kPopupZ, kTimerLabelTag);
    timerLabel_->setFontSize(50);
    timeLeft_ = kClockTicks;
    timerLabel_->setString(twoDecimals(timeLeft_));
    // The clock is an action on the board itself, which is how stopAllActions in endStroke halts
    // it. With 100 ticks of half a second, time is up after 50 seconds.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kTickSeconds),
                                 engine::CallFunc::create([this] { clockTick(); }))));
}

void HelloWorld::clockTick() {
    timeLeft_ -= 1;
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTimerLabelTag));
    if (timeLeft_ > 0) {
        if (label) label->setString(twoDecimals(timeLeft_));
        return;
    }
    // Out of time: the label shows it, and the stroke ends here, so a finger
    // still down cannot finish the figure under the fail popup.
    if (label) label->setString(twoDecimals(0));
    fail();
    endStroke();
}

void HelloWorld::Fist_Time_Draw_Node() {
    for (const puzzle::Point& p : puzzle::figurePoints(*level_))
        figurePoints_.push_back(engine::Vec2(p.x, p.y));
    for (size_t i = 0; i + 1 < figurePoints_.size(); ++i)
        figureLines_->drawSegment(figurePoints_[i], figurePoints_[i + 1], kLineHalfWidth, kWhite);
}

void HelloWorld::Dot_Pos_Choise() {
    for (const puzzle::Point& p : level_->dots) {
        if (dotPositions_.size() == dotSprites_.size()) break;
        dotPositions_.push_back(engine::Vec2(p.x, p.y));
    }
    for (size_t i = 0; i < dotPositions_.size(); ++i)
        dotSprites_[i] = createSprite(this, "main_Dot.png", dotPositions_[i], 0, 1, 1);
}

// An index outside the dots on the board is skipped, as it would have no sprite. traceAlong looks
// in the current dot's list alone, so a line must be listed at both ends to be traceable both
// ways.
void HelloWorld::Dot_Diff_Dot_Connction() {
    const int n = static_cast<int>(dotPositions_.size());
    for (size_t i = 0; i < level_->neighbours.size() && i < neighbours_.size(); ++i)
        for (int j : level_->neighbours[i])
            if (j >= 0 && j < n) neighbours_[i].push_back(j);
}

void HelloWorld::Win_value() {
    // A polyline of 5 points has 4 lines, hence the minus one in winTarget(): that win comes when
    // tracedCount_ reaches 4.
    winValues_.push_back(static_cast<int>(figurePoints_.size()));
}

void HelloWorld::describeState(SceneState& state) const {
    state.add("level", levelNumber_);
    state.add("dot", currentDot_);
    state.add("pen", penDown_);
    state.add("traced", tracedCount_);
    state.add("target", winTarget());
    if (timer_work) state.add("time", timeLeft_);
    state.add("failed", isFailShown());
    state.add("won", isWinShown());
}

// Scale serves as the flag: the popup starts at 0 and counts as shown once past half size. Until
// then over_ is what keeps strokes out.
bool HelloWorld::isFailShown() const {
    return failPopup_->getScaleX() > 0.5f;
}

bool HelloWorld::isWinShown() const {
    return winPopup_->getScaleX() > 0.5f;
}

void HelloWorld::LEvle_Fail_Popup() {
    failPopup_ = engine::Layer::create();
    addChild(failPopup_, kPopupZ);
    failPopup_->setScale(0);
    createSprite(failPopup_, "Rectangle.png", kPanel, 0, 1, kPanelScaleY);
    engine::Sprite* title = createSprite(failPopup_, "Level_Fail.png", kPopupTitle, 0, 0, 0);
    title->runAction(engine::RepeatForever::create(titlePulse()));
    failRetry_ = createSprite(failPopup_, "retry.png", kFailRetry, 0, 1, 1);
    if (isIphone5) failRetry_->setScaleY(kTallButtonScaleY);
}

void HelloWorld::level_win_Popup() {
    winPopup_ = engine::Layer::create();
    addChild(winPopup_, kPopupZ);
    winPopup_->setScale(0);
    createSprite(winPopup_, "Rectangle.png", kPanel, 0, 1, kPanelScaleY);
    engine::Sprite* title = createSprite(winPopup_, "Lable_Complet.png", kPopupTitle, 0, 0, 0);
    title->runAction(engine::RepeatForever::create(titlePulse()));
    winRetry_ = createSprite(winPopup_, "retry.png", kWinRetry, 0, 1, 1);
    winHome_ = createSprite(winPopup_, "PlayareaHomeBtn.png", kWinHome, 0, 1, 1);
}

// The action runs on the popup and not on the board, so stopAllActions in endStroke leaves it
// going; clockTick calls endStroke right after fail.
void HelloWorld::showPopup(engine::Node* popup) {
    popup->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
}

// sx carries the sign of the button's width: back_ is mirrored with -1, so it presses to -0.9 and
// returns to -1 without flipping over. leave runs 0.9 seconds after the tap.
void HelloWorld::press(engine::Sprite* button, float sx, float sy, std::function<void()> leave) {
    tap_Sound();
    bg->runAction(engine::DelayTime::create(15.0f));
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, sx * 0.9f, 0.9f), engine::ScaleTo::create(0.2f, sx, sy),
        engine::DelayTime::create(0.5f), engine::CallFunc::create(std::move(leave))));
}

// WhichLevel is left as it is, so the new scene's init loads the same level with nothing traced.
void HelloWorld::restart(engine::Sprite* button) {
    press(button, 1.0f, 0.8f, [] {
        engine::Director::instance().replaceScene(HelloWorld::createScene(),
                                                  engine::Transition::fade(0.5f));
    });
}

bool HelloWorld::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 world = touch->getLocation();
    // Popup buttons are children of a scaled layer, so the touch must be brought into that layer's
    // space before it is compared with their boxes.
    const engine::Vec2 pFail = failPopup_->convertToNodeSpace(world);
    const engine::Vec2 pWin = winPopup_->convertToNodeSpace(world);
    const engine::Vec2 p = location;

    if (isWinShown()) {
        if (winRetry_->getBoundingBox().containsPoint(pWin) &&
            winRetry_->getNumberOfRunningActions() == 0) {
            restart(winRetry_);
        } else if (winHome_->getBoundingBox().containsPoint(pWin) &&
                   winHome_->getNumberOfRunningActions() == 0) {
            press(winHome_, 1.0f, 0.8f, [] {
                engine::Director::instance().replaceScene(Levle_Screen::createScene(),
                                                          engine::Transition::fade(0.5f));
            });
        }
    }
    if (isFailShown() && !isTapLocked() && failRetry_->getBoundingBox().containsPoint(pFail))
        restart(failRetry_);
    if (isFailShown() || isWinShown()) return true;

    if (retry_->getBoundingBox().containsPoint(p)) {
        restart(retry_);
    } else if (back_->getBoundingBox().containsPoint(p)) {
        press(back_, -1.0f, 0.8f, [] {
            engine::Director::instance().replaceScene(
                Levle_Screen::createScene(), sceneChange(engine::Transition::splitCols(0.5f)));
        });
    } else if (hintButton_->getBoundingBox().containsPoint(p) && !over_ && !penDown_) {
        tap_Sound();
        showHint();
        return true;
    }

    if (over_ || penDown_) return true;
    // Until a line is traced any dot may start the stroke, and lifting the finger leaves that
    // choice open.
    if (figureStarted_ == 0) {
        for (size_t i = 0; i < dotPositions_.size(); ++i) {
            if (!dotSprites_[i]->getBoundingBox().containsPoint(p)) continue;
            tap_Sound();
            currentDot_ = static_cast<int>(i);
            strokeStart_ = dotSprites_[i]->getPosition();
            // The hidden pen remembers the finger's last place. Putting it on the dot makes the
            // first move be walked from there and not from where the previous stroke ended.
            pen_->setPosition(strokeStart_);
            penDown_ = true;
            break;
        }
    } else if (tracedCount_ != winTarget() &&
               dotSprites_[static_cast<size_t>(currentDot_)]->getBoundingBox().containsPoint(p)) {
        // Once a line is traced, the stroke can be taken up again at the dot it reached and
        // nowhere else.
        tap_Sound();
        pen_->setPosition(strokeStart_);
        penDown_ = true;
    }
    return true;
}

void HelloWorld::onTouchMoved(engine::Touch*) {
    if (!penDown_) return;
    const engine::Vec2 p = location;
    const engine::Vec2 from = pen_->getPosition();
    guideLine_->clear();
    pen_->setPosition(p);
    guideLine_->drawSegment(strokeStart_, p, kLineHalfWidth, kYellow);

    // The finger's path since the last move is walked in short steps, so a
    // fast finger reaches the dots in the order it crossed them.
    const engine::Vec2 d = p - from;
    // At least one step, so a move of no length is still tested. If kPathStep were 10, a move of
    // 95 points would be cut into 10 pieces of 9.5.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(d.x, d.y) / kPathStep)));
    for (int s = 1; s <= steps && penDown_; ++s) {
        const engine::Vec2 a = from + d * (static_cast<float>(s - 1) / static_cast<float>(steps));
        const engine::Vec2 b = from + d * (static_cast<float>(s) / static_cast<float>(steps));
        if (traceAlong(a, b)) return;
    }
}

bool HelloWorld::traceAlong(engine::Vec2 a, engine::Vec2 b) {
    const int n = static_cast<int>(dotPositions_.size());
    for (int j = 0; j < n && penDown_; ++j) {
        // Looked up afresh for each j, because trace moves currentDot_ on. The scan then continues
        // with higher indexes from the new dot; lower ones get their turn in the next piece of the
        // path.
        const std::vector<int>& joined = neighbours_[static_cast<size_t>(currentDot_)];
        if (j == currentDot_ || std::find(joined.begin(), joined.end(), j) == joined.end())
            continue;
        if (!pathMeets(dotSprites_[static_cast<size_t>(j)]->getBoundingBox(), a, b)) continue;
        if (!untraced_[static_cast<size_t>(j)][static_cast<size_t>(currentDot_)]) continue;
        trace(j);
        // The win must be tested first: after the last line the current dot has no untraced line
        // either, so Level_Fail_Check would treat a finished figure as a failure.
        if (tracedCount_ == winTarget()) {
            win();
            return true;
        }
        Level_Fail_Check();
    }
    return false;
}

void HelloWorld::trace(int to) {
    const auto c = static_cast<size_t>(currentDot_);
    const auto j = static_cast<size_t>(to);
    ++tracedCount_;
    // Both directions are cleared because the line can be met from either end. figure_ is told
    // before currentDot_ moves, since it needs the dot the line starts from.
    untraced_[j][c] = false;
    untraced_[c][j] = false;
    figure_.trace(currentDot_, to);
    figureStarted_ = 1;
    const engine::Vec2 a = dotSprites_[c]->getPosition(), b = dotSprites_[j]->getPosition();
    tracedGlow_->drawSegment(a, b, kGlowHalfWidth, kGlowOuter);
    tracedGlow_->drawSegment(a, b, kLineHalfWidth + 3, kGlowInner);
    tracedLines_->drawSegment(a, b, kLineHalfWidth, kBlue);
    engine::audio().playEffect(kTracedSound, false, 1.0f, 0.0f, 1.0f);
    currentDot_ = to;
    strokeStart_ = dotSprites_[j]->getPosition();
}

// Detects a dead end at the current dot, not a figure that can no longer be finished: while one
// line still leaves the dot, play goes on.
void HelloWorld::Level_Fail_Check() {
    const auto c = static_cast<size_t>(currentDot_);
    for (int q : neighbours_[c])
        if (untraced_[static_cast<size_t>(q)][c]) return;
    endStroke();
    fail();
}

void HelloWorld::fail() {
    showPopup(failPopup_);
    engine::audio().playEffect(kFailSound, false, 1.0f, 0.0f, 1.0f);
}

void HelloWorld::endStroke() {
    // Stops the clock, which runs on this node; actions running on the popups and buttons belong
    // to those nodes and go on.
    stopAllActions();
    penDown_ = false;
    over_ = true;
    guideLine_->clear();
}

void HelloWorld::win() {
    pen_->setScale(0);
    endStroke();
    // n counts from 1 while the keys count from 0: winning level 3 in timed mode writes its time
    // at index 2 and opens index 3, which is level 4. Storing 0 opens it because it differs from
    // kLocked.
    const int n = levelNumber_;
    engine::Store& store = engine::store();
    if (timer_work) {
        store.setFloat(keys::Level_complet_timer(n - 1), kClockTicks - timeLeft_);
        store.setInt(keys::Level_Open_Timer(n), 0);
    } else {
        store.setInt(keys::Level_Open(n), 0);
    }
    winPopup_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
        engine::DelayTime::create(0.05f), engine::CallFunc::create([this] { celebrate(); })));
}

void HelloWorld::celebrate() {
    for (int k = 1; k <= 4; ++k) {
        engine::ParticleSystem*& slot = sparkles_[static_cast<size_t>(k - 1)];
        if (slot) slot->removeFromParent();
        slot = engine::ParticleSystem::create("sparkel" + std::to_string(k) + ".plist");
        slot->stopSystem();
        engine::ParticleSystem* burst = slot;
        // Each burst is held still, then restarted after its own delay: kSparkleGap for the first,
        // twice that for the second, up to four times. burst copies the pointer because slot is a
        // reference local to this pass of the loop.
        slot->runAction(engine::Sequence::create(
            engine::DelayTime::create(kSparkleGap * static_cast<float>(k)),
            engine::CallFunc::create([burst, k] {
                burst->resetSystem();
                engine::audio().playEffect("Sparkle " + std::to_string(k) + ".mp3", false, 1.0f,
                                           0.0f, 1.0f);
            })));
        addChild(slot, kSparkleZ);
    }
    for (size_t k = 0; k < sparkles_.size(); ++k) sparkles_[k]->setPosition(kSparkles[k]);
}

void HelloWorld::onTouchEnded(engine::Touch*) {
    // Lifting the finger keeps the traced lines and currentDot_, so onTouchBegan can resume the
    // stroke there.
    penDown_ = false;
    guideLine_->clear();
    engine::logf("Vec2(%3.0f,%3.0f)", static_cast<double>(location.x),
                 static_cast<double>(location.y));
}

void HelloWorld::onKeyReleased(int keyCode) {
    // The back key is not held up by a popup and leaves without a press animation.
    if (keyCode != engine::kKeyBack) return;
    bg->runAction(engine::DelayTime::create(15.0f));
    engine::Director::instance().replaceScene(Levle_Screen::createScene(),
                                              sceneChange(engine::Transition::splitCols(0.5f)));
}
