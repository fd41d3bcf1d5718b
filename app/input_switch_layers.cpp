/*
 * Implements the two input switches: one layer flips the director's global switch, the other its
 * own listeners, with named timers to turn them back on. The listener methods do nothing while the
 * layer has no listener.
 */
#include "app/input_switch_layers.h"

#include "engine/actions/interval_actions.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace {
constexpr const char* kTouchOnKey = "TouchOn";
constexpr const char* kKeyBackKey = "EnabledKeyBack";
}  // namespace

void DispatcherSwitchLayer::TouchOn() {
    engine::Director::instance().setInputEnabled(true);
}

void DispatcherSwitchLayer::TouchOff() {
    engine::Director::instance().setInputEnabled(false);
}

void DispatcherSwitchLayer::Touch_Method(float t) {
    // Leaves the global input switch alone, and does nothing without a lock node.
    if (engine::Node* lock = tapLockNode()) lock->runAction(engine::DelayTime::create(t));
}

void ListenerSwitchLayer::TouchOn() {
    if (touchListener) touchListener->setEnabled(true);
}

void ListenerSwitchLayer::TouchOff() {
    if (touchListener) touchListener->setEnabled(false);
}

void ListenerSwitchLayer::Touch_Method(float t) {
    TouchOff();
    // Drops the pending timer first: calls with t = 1 at 0 s and 0.5 s bring touches back at 1.5
    // s, not 1 s.
    unschedule(kTouchOnKey);
    scheduleOnce([this](float) { TouchOn(); }, t, kTouchOnKey);
}

void ListenerSwitchLayer::EnabledKeyBack() {
    if (keyListener) keyListener->setEnabled(true);
}

void ListenerSwitchLayer::DisableKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

engine::KeyListener* ListenerSwitchLayer::addKeyListenerAfterFirstSecond() {
    engine::KeyListener* listener = addKeyListener();
    listener->setEnabled(false);
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, kKeyBackKey);
    return listener;
}
