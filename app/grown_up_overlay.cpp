/*
 * Keeps at most one dimmed card up over a running scene and routes its input. A derived overlay
 * builds its parts in init() and goes up through showOver(), which records it in gShowing; a tap
 * or the back key then ends in tapInside() or dismiss(), and closing goes through remove(). The
 * two file-level variables are shared by all overlays, so a scene can ask about them without
 * holding one.
 */
#include "app/grown_up_overlay.h"

#include "app/grown_up_layout.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"

namespace {

namespace gl = grown_up_layout;

GrownUpOverlay* gShowing = nullptr;
// The frame in which the last overlay closed, counted from 1 so that 0 means
// none yet.
uint64_t gClosedInFrame = 0;

}  // namespace

GrownUpOverlay* GrownUpOverlay::showing() {
    return gShowing;
}

// The closing frame is stored plus one and compared the same way: an overlay closed while
// elapsedFrames() is 41 stores 42, which matches for the rest of that frame and no longer once the
// count is 42 and the sum 43.
bool GrownUpOverlay::holdsKeys() {
    return gShowing || (gClosedInFrame != 0 &&
                        gClosedInFrame == engine::Director::instance().elapsedFrames() + 1);
}

bool GrownUpOverlay::init() {
    if (!engine::Layer::init()) return false;
    setGlobalZOrder(gl::kGlobalZ);
    const engine::Size size = engine::Director::instance().visibleSize();
    engine::Sprite* dimmer = addPart("Black_bg.png", engine::Vec2(size.width / 2, size.height / 2));
    dimmer->setOpacity(gl::kDimmerOpacity);
    addPart("GrownUpCard.png", gl::kCard);
    close_ = addPart("GrownUpClose.png", gl::kClose);

    auto* touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t) {
        tapAt(t->getLocation());
        return true;
    };
    auto* key = engine::KeyListener::create();
    key->onKeyReleased = [this](int code) {
        if (code == engine::kKeyBack) back();
    };
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touch, this);
    dispatcher.addEventListenerWithSceneGraphPriority(key, this);
    return true;
}

bool GrownUpOverlay::showOver(engine::Node* over) {
    if (gShowing || !over) return false;
    // `over` may sit deep in the scene; hanging the overlay on the topmost parent keeps it free of
    // that node's position and life.
    engine::Node* root = over;
    while (root->getParent()) root = root->getParent();
    root->addChild(this, 1 << 20);
    gShowing = this;
    return true;
}

void GrownUpOverlay::onExit() {
    // Covers a scene that goes away with the overlay still up, without remove(): gShowing would
    // otherwise point at a dead overlay and block later ones.
    if (gShowing == this) gShowing = nullptr;
    engine::Layer::onExit();
}

void GrownUpOverlay::tapAt(const engine::Vec2& screenPoint) {
    // A removed overlay lives on to the end of the frame, so a second tap reaching it must not
    // dismiss it again.
    if (gShowing != this) return;
    const engine::Vec2 p = convertToNodeSpace(screenPoint);
    if (close_->getBoundingBox().containsPoint(p)) {
        dismiss();
    } else {
        tapInside(p);
    }
}

void GrownUpOverlay::back() {
    if (gShowing == this) dismiss();
}

void GrownUpOverlay::remove() {
    gClosedInFrame = engine::Director::instance().elapsedFrames() + 1;
    if (gShowing == this) gShowing = nullptr;
    // Kept alive to the end of the frame: the caller (a listener, a test)
    // may still be inside this overlay's methods.
    retain();
    autorelease();
    removeFromParent();
}

engine::Sprite* GrownUpOverlay::addPart(const std::string& picture, const engine::Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setGlobalZOrder(gl::kGlobalZ);
    addChild(sprite);
    return sprite;
}

engine::Label* GrownUpOverlay::addText(const std::string& text, float size,
                                       const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, gl::kFont, size);
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    label->enableOutline(engine::Color4B{92, 23, 51, 255}, 4);
    label->setPosition(at);
    label->setGlobalZOrder(gl::kGlobalZ);
    addChild(label);
    return label;
}
