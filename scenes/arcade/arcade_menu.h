#pragma once
// The arcade menu: three tinted game buttons that pop in one after another,
// each opening the difficulty screen for its game, and the home button back
// to the mini-game corner. The back key, from one second on, goes to the
// activity chooser.

#include "app/input_switch_layers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MainLevleScreen : public ListenerSwitchLayer {
    SCENE_FACTORIES(MainLevleScreen)

    void create_playarea() {}
    void update(float) override {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    engine::Sprite* gameButton(int i) const { return buttons_[i]; }
    engine::Label* gameLabel(int i) const { return labels_[i]; }
    engine::Sprite* homeButton() const { return home_; }

  protected:
    bool init() override;

  private:
    engine::Sprite* buttons_[3] = {};
    engine::Label* labels_[3] = {};
    engine::Sprite* home_ = nullptr;
};
