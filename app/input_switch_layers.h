#pragma once
// The two ways a scene switches its input off and on around a scene change.
// DispatcherSwitchLayer flips the engine's global input switch, which silences
// every listener of every scene; ListenerSwitchLayer only flips its own touch
// listener, and keeps its back key dead for its first second.

#include "app/scene_layer.h"

class DispatcherSwitchLayer : public SceneLayer {
  public:
    void TouchOn();
    void TouchOff();
    // A tap lock of t seconds: a plain delay on the tap lock node.
    void Touch_Method(float t);
};

class ListenerSwitchLayer : public SceneLayer {
  public:
    void TouchOn();
    void TouchOff();
    // Touches off now and back on after t seconds; a later call moves the
    // moment they come back.
    void Touch_Method(float t);
    void EnabledKeyBack();
    void DisableKeyBack();

  protected:
    // The scene's key listener, off until one second has passed, so a back
    // key pressed while the scene appears does nothing.
    engine::KeyListener* addKeyListenerAfterFirstSecond();
};
