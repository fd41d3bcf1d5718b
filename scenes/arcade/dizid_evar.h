#pragma once
// Dizid Evar: a ball falls onto a wheel of coloured sectors; taps on the two
// halves turn the wheel a sector either way, and the sector on top must match
// the ball when it lands. Matches score and speed the next ball up; a miss
// bursts the ball, keeps a beaten best and opens the game-over popup.

#include "app/input_switch_layers.h"
#include "scenes/arcade/arcade_common.h"
#include "scenes/arcade/arcade_popup.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

class PlayArea : public DispatcherSwitchLayer {
    SCENE_FACTORIES(PlayArea)

    void create_playarea();
    // The ball has landed.
    void Check_GameStatus();
    void HightscoreParticel();
    void menuCloseCallback(engine::MenuItem* sender);

    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;
    void onExit() override;

    // Scale to 0.9 over 0.15 s, then back out to 1.0 over 0.15 s.
    void Tap_Effect(engine::Node* node);
    void Tap_Sound();

    int colourCount() const { return colours_; }
    int currentColour() const { return current_; }
    int nextColour() const { return next_; }
    bool isPaused() const { return pauseMenu_.isPaused(); }
    engine::Sprite* wheel() const { return wheel_; }
    engine::Sprite* ball() const { return ball_; }
    engine::Sprite* preview() const { return preview_; }
    engine::Sprite* homeButton() const { return home_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::Label* bestLabel() const { return bestLabel_; }
    const arcade::PauseMenu& pauseMenu() const { return pauseMenu_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void turnWheel(int sectors);
    void dropNextBall();
    void miss();
    // Home and back key: the game stops where it is and the difficulty screen
    // fades in.
    void leave();
    const std::string& bestKey() const;

    int colours_ = 2;
    float sector_ = 180;
    int current_ = 1;
    int next_ = 1;
    bool leaving_ = false;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* ball_ = nullptr;
    engine::Sprite* preview_ = nullptr;
    engine::Sprite* ballShape_ = nullptr;  // with shapes on colours
    engine::Sprite* previewShape_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
    arcade::PauseMenu pauseMenu_;
};

class GameOverPopup : public ArcadePopup {
    SCENE_FACTORIES(GameOverPopup)

  public:
    void create_GameOverPopup();

  protected:
    bool init() override;
    engine::Scene* retryScene() override;
};
