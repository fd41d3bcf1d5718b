/*
 * Scrolls a container node sideways by setting its x, driven by touches or by time. Touches come
 * through the view's own listener or are offered through interceptChildTouch, and both ways run
 * the same began, moved and ended handlers. On release the content glides to a page, bounces back,
 * flings on or stays put. After that update moves it frame by frame, an animation taking
 * precedence over a fling, and calls settled when the motion runs out.
 */
#include "engine/nodes/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/actions/easing.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace engine {
namespace {

// A fling loses this share of its speed every second.
constexpr float kFlingKeepPerSecond = 0.05f;
constexpr float kFlingStopSpeed = 20.0f;  // points a second
constexpr float kBounceBackSeconds = 0.3f;
// Past an end, a drag moves the content only this fraction of the finger.
constexpr float kOverDragFactor = 0.5f;

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init() {
    setContentSize(Director::instance().visibleSize());
    container_ = Node::create();
    container_->setContentSize(getContentSize());
    Node::addChild(container_);

    listener_ = TouchListener::create();
    // Held until the destructor releases it, so onEnter can register the same listener again after
    // the dispatcher has let it go.
    listener_->retain();
    listener_->onTouchBegan = [this](Touch* t) {
        // A hidden ancestor hides the view too, so the whole chain is checked.
        for (const Node* n = this; n; n = n->getParent())
            if (!n->isVisible()) return false;
        // Converting to node space needs the inverse transform, which a view scaled to zero does
        // not have.
        if (!getNodeToWorldTransform().isInvertible()) return false;
        Vec2 local = convertToNodeSpace(t->getLocation());
        if (!Rect(Vec2::ZERO, getViewSize()).containsPoint(local)) return false;
        touchBegan(t);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch*) { touchEnded(); };
    listener_->onTouchCancelled = [this](Touch*) { touchEnded(); };
    return true;
}

ScrollView::~ScrollView() {
    if (listener_) listener_->release();
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    if (!listener_->isRegistered())
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                         this);
}

void ScrollView::setViewSize(const Size& s) {
    setContentSize(s);
}

void ScrollView::setInnerContainerSize(const Size& s) {
    container_->setContentSize(s);
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::addScrollChild(Node* child, int localZ) {
    container_->addChild(child, localZ);
}

// Only x is used: the container keeps its own y, whatever offset.y says.
void ScrollView::setContentOffset(const Vec2& offset) {
    container_->setPosition(Vec2(offset.x, container_->getPositionY()));
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// Content 1000 wide in a view of 400 gives -600. Content narrower than the view gives 0, which
// keeps this at or below maxOffsetX, as std::clamp requires.
float ScrollView::minOffsetX() const {
    return std::min(0.0f, getViewSize().width - getInnerContainerSize().width);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    animAttenuated_ = attenuated;
    scrollTo(maxOffsetX(), seconds);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    animAttenuated_ = attenuated;
    scrollTo(minOffsetX(), seconds);
}

void ScrollView::scrollToOffset(float x, float seconds) {
    animAttenuated_ = true;
    scrollTo(x, seconds);
}

void ScrollView::setPaging(float width, float seconds) {
    pageWidth_ = width;
    pageSeconds_ = seconds;
}

// Takes x as given, so callers clamp it where they need to. A duration of zero or less moves the
// content within this call and does not reach settled; a longer one leaves the work to update.
void ScrollView::scrollTo(float x, float seconds) {
    flinging_ = false;
    if (seconds <= 0.0f) {
        animating_ = false;
        setContentOffset(Vec2(x, 0));
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset().x;
    animTo_ = x;
    animElapsed_ = 0.0;
    animDuration_ = seconds;
}

// Stops a running animation or fling where it is, without calling settled.
void ScrollView::touchBegan(Touch* touch) {
    animating_ = false;
    flinging_ = false;
    tracking_ = true;
    dragging_ = false;
    startX_ = lastX_ = touch->getLocation().x;
    velocity_ = 0.0f;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!tracking_) return;
    float x = touch->getLocation().x;
    if (!dragging_ && std::fabs(x - startX_) > kDragThreshold) dragging_ = true;
    float dx = x - lastX_;
    // Follows the finger below the threshold too, so the content does not jump when the drag
    // starts: a touch going from 0 to 8 to 12 moves it by 4, not 12.
    lastX_ = x;
    if (!dragging_) return;
    float offset = getContentOffset().x;
    // Judged by the offset before this move, so the step that crosses an end still counts in full.
    bool outside = offset > maxOffsetX() || offset < minOffsetX();
    if (outside) dx *= kOverDragFactor;
    float next = offset + dx;
    if (!bounce_) next = std::clamp(next, minOffsetX(), maxOffsetX());
    setContentOffset(Vec2(next, 0));
    // Taken from this move alone, as if moves came one frame apart.
    velocity_ = dx / kFrameSeconds;
}

void ScrollView::touchEnded() {
    if (!tracking_) return;
    tracking_ = false;
    bool dragged = dragging_;
    dragging_ = false;
    float offset = getContentOffset().x;
    if (pageWidth_ > 0.0f) {
        // Also after a tap that stopped a glide halfway. A fling slowing by
        // kFlingKeepPerSecond each second goes v / ln(1 / keep) further.
        const float carried = dragged ? velocity_ / std::log(1.0f / kFlingKeepPerSecond) : 0.0f;
        // With pages 200 wide, an offset of -250 and a velocity of -300, the fling would carry
        // about -100 further, to -350. That is -1.75 pages, which rounds to -2, so the glide goes
        // to -400 if the ends allow it.
        const float page = std::round((offset + carried) / pageWidth_) * pageWidth_;
        const float to = std::clamp(page, minOffsetX(), maxOffsetX());
        if (to != offset) scrollToOffset(to, pageSeconds_);
        return;
    }
    if (!dragged) return;
    if (offset > maxOffsetX() || offset < minOffsetX()) {
        animAttenuated_ = true;
        scrollTo(std::clamp(offset, minOffsetX(), maxOffsetX()), kBounceBackSeconds);
    } else {
        flinging_ = std::fabs(velocity_) > kFlingStopSpeed;
    }
}

// Tracks the button's touch from its start but returns false until a move passes the drag
// threshold, so a plain tap stays with the button.
bool ScrollView::interceptChildTouch(Touch* touch, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::BEGAN:
            touchBegan(touch);
            return false;
        case TouchPhase::MOVED:
            touchMoved(touch);
            return dragging_;
        case TouchPhase::ENDED:
        case TouchPhase::CANCELLED:
            touchEnded();
            return false;
    }
    return false;
}

void ScrollView::update(float dt) {
    if (animating_) {
        animElapsed_ += static_cast<double>(dt);
        // The tolerance saves an extra frame when rounding leaves the summed time just short of
        // the duration.
        bool done = animElapsed_ >= static_cast<double>(animDuration_) - kTimeTolerance;
        float p = done ? 1.0f : static_cast<float>(animElapsed_ / animDuration_);
        float eased = animAttenuated_ ? easing::exponentialOut(p) : p;
        setContentOffset(Vec2(animFrom_ + (animTo_ - animFrom_) * eased, 0));
        if (done) {
            // Cleared before settled, because onSettled may start another scroll, which clearing
            // it afterwards would cancel.
            animating_ = false;
            settled();
        }
        return;
    }
    if (!flinging_) return;
    float next = getContentOffset().x + velocity_ * dt;
    // Raising to the power dt makes the slowdown independent of the frame rate: two steps of half
    // a second keep 0.05 of the speed, the same as one step of a second.
    velocity_ *= std::pow(kFlingKeepPerSecond, dt);
    bool outside = next > maxOffsetX() || next < minOffsetX();
    if (outside) {
        flinging_ = false;
        float edge = std::clamp(next, minOffsetX(), maxOffsetX());
        // With bounce the content goes past the end for this step, and settled waits for the
        // animation back; without it the content stops at the edge and settles now.
        if (bounce_) {
            setContentOffset(Vec2(next, 0));
            animAttenuated_ = true;
            scrollTo(edge, kBounceBackSeconds);
        } else {
            setContentOffset(Vec2(edge, 0));
            settled();
        }
        return;
    }
    setContentOffset(Vec2(next, 0));
    if (std::fabs(velocity_) < kFlingStopSpeed) {
        flinging_ = false;
        settled();
    }
}

void ScrollView::settled() {
    if (onSettled) onSettled(getContentOffset().x);
}

}  // namespace engine
