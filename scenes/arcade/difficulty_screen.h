#pragma once
// The arcade's difficulty screen: the chosen game's tinted title banner and
// three play buttons (Easy, Medium, Hard) with their turning colour wheels; a
// tap starts that game at that difficulty.

#include "app/input_switch_layers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelScreenWhell : public DispatcherSwitchLayer {
    SCENE_FACTORIES(LevelScreenWhell)

    void create_playarea();
    void DurationCounter();

    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    engine::Sprite* playButton(int i) const { return playButtons_[i]; }
    engine::Label* difficultyLabel(int i) const { return labels_[i]; }
    engine::Sprite* homeButton() const { return home_; }

  protected:
    bool init() override;

  private:
    void addBanner();
    void startGame(int i);

    engine::Sprite* home_ = nullptr;
    engine::Sprite* playButtons_[3] = {};
    engine::Label* labels_[3] = {};
};
