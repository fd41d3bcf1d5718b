/*
 * Moves node properties from a start value to an end value as t goes from 0 to 1. The pattern is
 * the same throughout: init stores what was asked for, startWithTarget reads the node's present
 * state and derives what depends on it, and update writes a value computed from those and t.
 * Nothing is added up from frame to frame, so uneven frames cause no drift, but two actions on the
 * same property overwrite each other. startWithTarget must run before update, and running it again
 * starts afresh from the node's current state.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/nodes/node.h"

namespace engine {
namespace {

// t is not clamped, so an easing curve that overshoots carries the value past its end and back.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = lerp(static_cast<float>(a), static_cast<float>(b), t);
    // The clamp matters when an eased t leaves 0 to 1, since the result would not fit a byte.
    // Rounding is to the nearest value: halfway from 0 to 255 is 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

DelayTime* DelayTime::create(float d) {
    return createAutoreleased<DelayTime>(d);
}

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return createAutoreleased<ScaleTo>(d, sx, sy);
}

bool ScaleTo::init(float d, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(d);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    // init stores the factors as end values for the moment; startWithTarget replaces them with the
    // real ones.
    ScaleBy* a = createAutoreleased<ScaleBy>(d, sx, sy);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first, because it reads the startX_ and startY_ used below. A start
    // scale of 2 with a factor of 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

MoveTo* MoveTo::create(float d, const Vec2& to) {
    return createAutoreleased<MoveTo>(d, to);
}

bool MoveTo::init(float d, const Vec2& to) {
    end_ = to;
    return initWithDuration(d);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    return createAutoreleased<MoveBy>(d, delta);
}

bool MoveBy::init(float d, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(d);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(d, delta, height, jumps);
}

bool JumpBy::init(float d, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // Zero or negative counts become one jump.
    jumps_ = jumps > 0 ? jumps : 1;
    return initWithDuration(d);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Position within the current jump, from 0 up to 1. At the end it is set to 0 so that the node
    // lands with no lift.
    float phase = t >= 1.0f ? 0.0f : std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // A parabola that is 0 at both ends and reaches height_ at phase 0.5. With 2 jumps, t = 0.25
    // is the top of the first.
    float lift = height_ * 4.0f * phase * (1.0f - phase);
    target_->setPosition(start_ + delta_ * t + Vec2(0.0f, lift));
}

JumpTo* JumpTo::create(float d, const Vec2& to, float height, int jumps) {
    // The target point goes in as delta only to satisfy JumpBy::init; the true offset is known
    // once the start position has been read.
    JumpTo* a = createAutoreleased<JumpTo>(d, to, height, jumps);
    a->to_ = to;
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs start_, which the base call has just set.
    delta_ = to_ - start_;
}

RotateBy* RotateBy::create(float d, float degrees) {
    return createAutoreleased<RotateBy>(d, degrees);
}

bool RotateBy::init(float d, float degrees) {
    by_ = degrees;
    return initWithDuration(d);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

RotateTo* RotateTo::create(float d, float degrees) {
    return createAutoreleased<RotateTo>(d, degrees);
}

bool RotateTo::init(float d, float degrees) {
    to_ = degrees;
    return initWithDuration(d);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Brings the turn into -180 to 180. From 350 to 10 the plain difference is -340, and the
    // remainder is 20, so the node turns forward and ends at 370, the same direction as 10.
    diff_ = std::remainder(to_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1.0f ? start_ + diff_ : start_ + diff_ * t);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(d, r, g, b);
}

bool TintTo::init(float d, uint8_t r, uint8_t g, uint8_t b) {
    to_ = Color3B{r, g, b};
    return initWithDuration(d);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    // The channels are blended separately, each rounded on its own.
    if (target_)
        target_->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                                  lerpByte(from_.b, to_.b, t)});
}

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    return createAutoreleased<FadeTo>(d, opacity);
}

bool FadeTo::init(float d, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(d);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float d) {
    // Fades from whatever opacity the node has at start, so a node that is already opaque shows no
    // change. The cast makes the forwarded argument a uint8_t and not an int.
    return createAutoreleased<FadeIn>(d, static_cast<uint8_t>(255));
}

FadeOut* FadeOut::create(float d) {
    return createAutoreleased<FadeOut>(d, static_cast<uint8_t>(0));
}

}  // namespace engine
