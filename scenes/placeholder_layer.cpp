/*
 * Builds a plain text screen from a class name and a hint, and turns touch and key events into the
 * virtual onTap and onBack. A derived class calls initPlaceholder from its init and leaves through
 * leaveTo.
 */
#include "scenes/placeholder_layer.h"

#include "app/globals.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "scenes/menus/loading_screen.h"

namespace {
constexpr const char* kFont = "Marker Felt.ttf";
}

bool PlaceholderLayer::initPlaceholder(const std::string& hint) {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener();
    // No picture yet, but the tap lock needs its carrier.
    bg = engine::Sprite::create();
    bg->setPosition(center);
    addChild(bg);

    engine::Label* name =
        engine::Label::createWithTTF(engine::demangledClassName(typeid(*this)), kFont, 64);
    name->setTextColor(engine::Color4B{255, 236, 200, 255});
    name->setPosition(center);
    addChild(name);

    engine::Label* help = engine::Label::createWithTTF(hint, kFont, 28);
    help->setTextColor(engine::Color4B{200, 190, 170, 255});
    help->setPosition(center.x, center.y - 90);
    addChild(help);
    return true;
}

void PlaceholderLayer::onTouchEnded(engine::Touch*) {
    onTap();
}

void PlaceholderLayer::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) onBack();
}

void PlaceholderLayer::leaveTo(engine::Scene* next, float fadeSeconds) {
    if (leaving_) return;
    // Never cleared, so a layer leaves only once, whether by tap or by key.
    leaving_ = true;
    engine::Director::instance().replaceScene(next, engine::Transition::fade(fadeSeconds));
}

bool ActivityPlaceholder::init() {
    return initPlaceholder("tap: next   back: loading");
}

void ActivityPlaceholder::onTap() {
    // Set before the loading scene is created, so code run during its creation already sees it.
    // The back key leaves it as it was.
    TapNext = true;
    leaveTo(LoadingScreen::createScene(), 0.5f);
}

void ActivityPlaceholder::onBack() {
    leaveTo(LoadingScreen::createScene(), 0.5f);
}
