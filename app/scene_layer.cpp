/*
 * Turns engine input into a scene's callbacks and its state into one line of text. Each touch
 * first updates the last touch point, in the layer's own coordinates, and then goes on to the
 * scene's override, except that a new touch stops short of it while the tap lock holds. The lock
 * is worked out afresh at each question from the running actions of one node, so nothing has to
 * release it.
 */
#include "app/scene_layer.h"

#include <algorithm>

#include "app/grown_up_overlay.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"

bool SceneLayer::init() {
    if (!engine::Layer::init()) return false;
    visibleSize = engine::Director::instance().visibleSize();
    center = engine::Vec2(visibleSize.width / 2, visibleSize.height / 2);
    return true;
}

bool SceneLayer::onTouchBegan(engine::Touch*) {
    return true;
}
void SceneLayer::onTouchMoved(engine::Touch*) {}
void SceneLayer::onTouchEnded(engine::Touch*) {}
void SceneLayer::onTouchCancelled(engine::Touch*) {
    engine::log("touch cancelled");
}
void SceneLayer::onKeyReleased(int) {}

engine::KeyListener* SceneLayer::addKeyListener() {
    auto* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](int code) {
        // The back key that closes a grown-ups' overlay is that overlay's alone.
        if (GrownUpOverlay::holdsKeys()) return;
        onKeyReleased(code);
    };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
    // The first listener stays the scene's own; one added later by Enable_Keyback() leads to the
    // same onKeyReleased but is not remembered here.
    if (!keyListener) keyListener = listener;
    return listener;
}

void SceneLayer::Enable_Keyback() {
    addKeyListener();
}

engine::TouchListener* SceneLayer::addTouchListener(TouchOptions options) {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(options.swallow);
    listener->onTouchBegan = [this](engine::Touch* t) {
        storeTouch(t);
        // Only the start of a touch asks about the lock. Its moves and end still reach the scene,
        // so onTouchEnded can run without an onTouchBegan before it.
        if (isTapLocked()) return true;
        return onTouchBegan(t);
    };
    listener->onTouchMoved = [this](engine::Touch* t) {
        storeTouch(t);
        onTouchMoved(t);
    };
    listener->onTouchEnded = [this](engine::Touch* t) {
        storeTouch(t);
        onTouchEnded(t);
    };
    // Without this option a cancelled touch neither updates the touch point nor calls
    // onTouchCancelled.
    if (options.withCancelled) {
        listener->onTouchCancelled = [this](engine::Touch* t) {
            storeTouch(t);
            onTouchCancelled(t);
        };
    }
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
    if (!touchListener) touchListener = listener;
    return listener;
}

void SceneLayer::storeTouch(engine::Touch* touch) {
    location = convertToNodeSpace(touch->getLocation());
}

void SceneLayer::setTapLockNode(engine::Node* node) {
    lockNode_ = node;
    // Tells a chosen nullptr, which means no lock at all, from no choice, which falls back to the
    // background.
    lockChosen_ = true;
}

engine::Node* SceneLayer::tapLockNode() const {
    // bg is read at each call, so a scene may set it after adding its listener.
    return lockChosen_ ? lockNode_ : bg;
}

bool SceneLayer::isTapLocked() const {
    engine::Node* node = tapLockNode();
    return node && node->getNumberOfRunningActions() > 0;
}

void SceneState::add(const std::string& name, int value) {
    entries_.emplace_back(name, std::to_string(value));
}
void SceneState::add(const std::string& name, bool value) {
    entries_.emplace_back(name, value ? "true" : "false");
}
void SceneState::add(const std::string& name, float value) {
    entries_.emplace_back(name, engine::numberText(value));
}
void SceneState::add(const std::string& name, const std::string& value) {
    entries_.emplace_back(name, value);
}

std::string SceneState::text() const {
    std::string out = "state={";
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i) out += ';';
        out += entries_[i].first + ':' + entries_[i].second;
    }
    out += '}';
    // Runs over the finished text, so names lose their spaces too: page 2 and tool "red lips" give
    // state={page:2;tool:red_lips}.
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::string SceneLayer::getDumpState() const {
    SceneState state;
    describeState(state);
    // With no entries text() would still give "state={}", so that case is answered here with an
    // empty string.
    return state.empty() ? std::string() : state.text();
}
