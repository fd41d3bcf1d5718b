#pragma once
// The title screen's more-games badge (moregame): the game's icon in a badge
// with turning rays; a tap on the icon opens this game's store page. It lets
// every touch through to the title screen under it.

#include "app/input_switch_layers.h"

namespace engine {
class Sprite;
}

class moregame : public ListenerSwitchLayer {
    SCENE_FACTORIES(moregame)
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* badge() const { return badge_; }
    engine::Sprite* icon() const { return icon_; }
    engine::Sprite* rays() const { return rays_; }
    // The rays turn unless motion is calm.
    void showMotion();

  protected:
    bool init() override;

  private:
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* rays_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
