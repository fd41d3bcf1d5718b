/*
 * Turns the touches of one listener into pressed pictures and callback reports. A touch is claimed
 * only when it begins on the enabled, visible button; tracking_ then stays set until the touch
 * ends, is cancelled or is taken by the enclosing scroll view. That view is shown the phases as
 * well, and once it takes over, scrollOwns_ keeps the later ones flowing to it while the button
 * itself stays silent.
 */
#include "engine/nodes/button.h"

#include "engine/nodes/scroll_view.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace engine {

Button* Button::create(const std::string& normalPicture, const std::string& pressedPicture) {
    return createAutoreleased<Button>(normalPicture, pressedPicture);
}

bool Button::init(const std::string& normalPicture, const std::string& pressedPicture) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    normal_ = Sprite::create(normalPicture);
    pressedImage_ = Sprite::create(pressedPicture.empty() ? normalPicture : pressedPicture);
    setContentSize(normal_->getContentSize());
    for (Sprite* s : {normal_, pressedImage_}) {
        s->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(s);
    }
    pressedImage_->setVisible(false);

    listener_ = TouchListener::create();
    // This reference is the button's own, given back in the destructor.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t) {
        if (!enabled_ || !hit(t->getLocation())) return false;
        tracking_ = true;
        scrollOwns_ = false;
        if (ScrollView* sv = enclosingScrollView()) sv->interceptChildTouch(t, TouchPhase::BEGAN);
        setPressed(true);
        report(TouchEventType::BEGAN);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        ScrollView* sv = enclosingScrollView();
        // The view is asked before the button reacts. When it takes the drag, CANCELED is reported
        // once, since cancelTouch() clears tracking_ and later moves find it unset.
        if (sv && (tracking_ || scrollOwns_) && sv->interceptChildTouch(t, TouchPhase::MOVED)) {
            scrollOwns_ = true;
            cancelTouch();
            return;
        }
        if (!tracking_) return;
        // Sliding off shows the normal picture and sliding back the pressed one; tracking goes on
        // either way.
        setPressed(hit(t->getLocation()));
        report(TouchEventType::MOVED);
    };
    listener_->onTouchEnded = [this](Touch* t) {
        ScrollView* sv = enclosingScrollView();
        if (sv && (tracking_ || scrollOwns_)) sv->interceptChildTouch(t, TouchPhase::ENDED);
        scrollOwns_ = false;
        if (!tracking_) return;
        // Cleared before the callback runs, so a cancelTouch() from inside it, for example through
        // setEnabled(false), reports nothing more.
        tracking_ = false;
        bool inside = hit(t->getLocation());
        setPressed(false);
        report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    };
    listener_->onTouchCancelled = [this](Touch* t) {
        ScrollView* sv = enclosingScrollView();
        if (sv && (tracking_ || scrollOwns_)) sv->interceptChildTouch(t, TouchPhase::CANCELLED);
        scrollOwns_ = false;
        cancelTouch();
    };
    return true;
}

Button::~Button() {
    if (listener_) listener_->release();
}

void Button::onEnter() {
    Node::onEnter();
    // Entering again while the listener is still registered must not add it a second time.
    if (!listener_->isRegistered())
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                         this);
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    if (!e) cancelTouch();
}

void Button::setSwallowTouches(bool s) {
    swallow_ = s;
    if (listener_) listener_->setSwallowTouches(s);
}

void Button::cancelTouch() {
    if (!tracking_) return;
    tracking_ = false;
    setPressed(false);
    report(TouchEventType::CANCELED);
}

// Tests the button's own rectangle in its node space, so scale and rotation are followed; one
// hidden ancestor is enough to miss.
bool Button::hit(const Vec2& world) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Shrunk to nothing (itself or a parent at scale 0) it covers no point.
    if (!getNodeToWorldTransform().isInvertible()) return false;
    Vec2 local = convertToNodeSpace(world);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) return false;
    // Inside a scroll view only the part in its window can be pressed.
    if (ScrollView* sv = enclosingScrollView()) {
        Vec2 inView = sv->convertToNodeSpace(world);
        if (!Rect(Vec2::ZERO, sv->getViewSize()).containsPoint(inView)) return false;
    }
    return true;
}

void Button::setPressed(bool p) {
    pressed_ = p;
    normal_->setVisible(!p);
    pressedImage_->setVisible(p);
}

void Button::report(TouchEventType type) {
    if (!callback_) return;
    // The callback may remove this button or replace the scene.
    retain();
    // A copy, because the callback may install another through addTouchEventListener() while this
    // one is still running.
    Callback cb = callback_;
    cb(this, type);
    release();
}

// The nearest scroll view above wins when they are nested.
ScrollView* Button::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

std::string Button::getDescription() const {
    return normal_ ? normal_->getPictureFile() : "";
}

}  // namespace engine
