// The board's hint lamp and the guide that plays it by itself on a first visit.
#include <string>

#include "app/effects.h"
#include "app/game_events.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/actions/actions.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/sprite.h"
#include "engine/services/services.h"
#include "scenes/puzzle/puzzle_board.h"
#include "scenes/puzzle/puzzle_board_layout.h"

using namespace puzzle_board;

namespace {

// Above the figure and its dots, under the popups and the clock.
constexpr int kHintZ = 50;
// An action tag of the retry button's pulse, so a second hint restarts it.
constexpr int kRetryPulseTag = 3001;
// A warm, soft light: seen over the white and the blue lines alike.
constexpr engine::Color4F kHintLight{1.0f, 0.86f, 0.35f, 0.45f};
constexpr float kHintLineHalfWidth = 13;

float pulseStep() {
    return kHintSeconds / static_cast<float>(2 * kHintPulses);
}

}  // namespace

void HelloWorld::addHint() {
    hintButton_ = createSprite(this, "HintLamp.png", kHintButton, 0, 1, 1);
    hintLayer_ = engine::Node::create();
    addChild(hintLayer_, kHintZ);
    hintLine_ = engine::DrawNode::create(2);
    hintLayer_->addChild(hintLine_, 0);
    hintGlow_ = createSprite(hintLayer_, "HintGlow.png", engine::Vec2(), 1, 1, 1);
    hintGlow_->setVisible(false);

    if (timer_work || levelNumber_ != 1 || engine::store().getBool(keys::PuzzleGuideShown)) return;
    hintButton_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kGuideDelay), engine::CallFunc::create([this] {
            // Marked when it plays: a child who left before it did still has it.
            engine::store().setBool(keys::PuzzleGuideShown, true);
            engine::store().flush();
            if (!over_) showHint();
        })));
}

void HelloWorld::showHint() {
    hintGlow_->stopAllActions();
    hintGlow_->setVisible(false);
    hintLine_->clear();
    if (figureStarted_ == 0) {
        const int dot = figure_.startDot();
        if (dot >= 0) return hintDot(dot);
    } else {
        const int next = figure_.nextDot(currentDot_);
        if (next >= 0) return hintLine(currentDot_, next);
    }
    hintNone();
}

void HelloWorld::hintDot(int dot) {
    reportGameEvent("hint", "dot " + std::to_string(dot));
    hintGlow_->setPosition(dotPositions_[static_cast<size_t>(dot)]);
    hintGlow_->setScale(1.0f);
    hintGlow_->setVisible(true);
    const float step = pulseStep();
    hintGlow_->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(step, 1.5f),
                                                        engine::ScaleTo::create(step, 1.0f)),
                               kHintPulses),
        engine::Hide::create()));
}

void HelloWorld::hintLine(int from, int to) {
    reportGameEvent("hint", "line " + std::to_string(from) + " " + std::to_string(to));
    const engine::Vec2 a = dotPositions_[static_cast<size_t>(from)];
    const engine::Vec2 b = dotPositions_[static_cast<size_t>(to)];
    hintLine_->drawSegment(a, b, kHintLineHalfWidth, kHintLight);
    // The light runs from where the child is to where to go, again and again.
    const float run = kHintSeconds / static_cast<float>(kHintPulses);
    hintGlow_->setPosition(a);
    hintGlow_->setScale(0.8f);
    hintGlow_->setVisible(true);
    hintGlow_->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::CallFunc::create([this, a] {
                                                            hintGlow_->setPosition(a);
                                                        }),
                                                        engine::MoveTo::create(run, b)),
                               kHintPulses),
        engine::Hide::create(), engine::CallFunc::create([this] { hintLine_->clear(); })));
}

void HelloWorld::hintNone() {
    reportGameEvent("hint", "none");
    retry_->stopActionByTag(kRetryPulseTag);
    const float sx = 1.0f, sy = isIphone5 ? kTallButtonScaleY : 1.0f;
    retry_->setScale(sx, sy);
    const float step = pulseStep();
    engine::Action* pulse = retry_->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(step, sx * 1.25f, sy * 1.25f),
                                 engine::ScaleTo::create(step, sx, sy)),
        kHintPulses));
    if (pulse) pulse->setTag(kRetryPulseTag);
}
