#pragma once
// The mini-game corner: the one-stroke puzzle in its normal and timed
// ("master") modes, the arcade games, and home through the loading scene. Its
// first visit in an install opens the puzzle's first level in both modes.

#include "app/scene_layer.h"

namespace engine {
class Sprite;
}

class Main_Screen1 : public SceneLayer {
    SCENE_FACTORIES(Main_Screen1)

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    engine::Sprite* arcadeButton() const { return arcade_; }
    engine::Sprite* normalModeButton() const { return normal_; }
    engine::Sprite* masterModeButton() const { return master_; }
    engine::Sprite* homeButton() const { return home_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void createPuzzleKeysOnce();
    void addButtons();
    void tapArcade();
    // A mode or the home button: its bounce, then the scene class `next` (a
    // name of the scene table) through a 0.5 s fade.
    void bounceThenLeave(engine::Sprite* button, const char* next);
    // The first way out asked for wins; the next scene is built only then.
    void leave(const char* next, float fadeSeconds);
    bool locked() const;

    engine::Sprite* arcade_ = nullptr;
    engine::Sprite* normal_ = nullptr;
    engine::Sprite* master_ = nullptr;
    engine::Sprite* home_ = nullptr;
    bool leaving_ = false;
};
