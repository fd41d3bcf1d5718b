#pragma once
// The game's first scene and the hub between the wedding activities: five
// seconds of jumping title letters and a spinning timer, then the title screen
// (first time in a process) or an interstitial and the activity dispatcher.

#include "app/input_switch_layers.h"

namespace engine {
class Sprite;
}

class LoadingScreen : public ListenerSwitchLayer {
    SCENE_FACTORIES(LoadingScreen)

    // Nothing can leave this scene early: no touch or key acts.
    void onKeyReleased(int keyCode) override;

  protected:
    bool init() override;

  private:
    void addLetters();
    void addTimer();
    void runExitSequence();

    engine::Sprite* timer_ = nullptr;
};
