#pragma once
// Zazodo Davudi: a ring of coloured sectors turns while a finger is held on
// either half of the screen; a dot drops from its centre onto its lower edge
// and keeps bouncing there, and each landing must find the dot's colour under
// it. Matches score, flash the background and bounce faster; a miss bursts
// the dot and the popup keeps a beaten record.

#include "app/input_switch_layers.h"
#include "scenes/arcade/arcade_common.h"
#include "scenes/arcade/arcade_popup.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

class WhellPlayArea : public DispatcherSwitchLayer {
    SCENE_FACTORIES(WhellPlayArea)

    void create_WhellPlayArea();
    void update(float dt) override;
    // One turning step; scheduled every frame while a finger is held.
    void RotateCircle(float dt);
    // The dot has landed.
    void Dot_Action();
    void GameOverPopUpOpen(float dt);
    void DurationCounter();
    void menuCloseCallback(engine::MenuItem* sender);
    // Input off now and back on after t seconds.
    void Touch_Method(float t);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;
    void onExit() override;

    void Tap_Effect(engine::Node* node);
    void Tap_Sound();

    int colourCount() const { return colours_; }
    int dotColour() const { return dotColour_; }
    bool isWaiting() const { return waiting_; }
    float turningStep() const { return step_; }
    engine::Sprite* ring() const { return ring_; }
    engine::Sprite* dot() const { return dot_; }
    engine::Sprite* homeButton() const { return home_; }
    engine::Sprite* flashBackground() const { return flash_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::Label* bestLabel() const { return bestLabel_; }
    engine::Label* speedUpLabel() const { return speedUp_; }
    const arcade::PauseMenu& pauseMenu() const { return pauseMenu_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void startTurning(float step);
    void miss();
    // Home and back key: the game stops where it is and the difficulty screen
    // fades in.
    void leave();

    int level_ = 1;
    int colours_ = 3;
    int dotColour_ = 1;
    float step_ = 0;
    bool waiting_ = true;
    bool leaving_ = false;
    engine::Sprite* flash_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* ring_ = nullptr;
    engine::Sprite* dot_ = nullptr;
    engine::Sprite* dotShape_ = nullptr;  // with shapes on colours
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
    engine::Label* speedUp_ = nullptr;
    arcade::PauseMenu pauseMenu_;
};

// The ring game's popup: it keeps the record itself, with its sparkles, and
// ignores taps for its first 0.7 s.
class WhellGameOverPopup : public ArcadePopup {
    SCENE_FACTORIES(WhellGameOverPopup)

  public:
    void create_WhellGameOverPopup();

  protected:
    bool init() override;
    engine::Scene* retryScene() override;
};
