#pragma once
// Vaviv Urova: a needle sweeps round a wheel of coloured sectors, tinted with
// a target colour whose sector's ends are two checkpoints on the rim. A tap
// counts while the needle is inside that sector, then reverses it and draws
// the next target; a tap before it enters, or a sweep through it, ends the
// game on the scene's own game-over panel.

#include "app/input_switch_layers.h"
#include "scenes/arcade/arcade_common.h"

namespace engine {
class Label;
class Layer;
class MenuItem;
class Sprite;
}  // namespace engine

class Crsy_Circle : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Crsy_Circle)

    void update(float dt) override;
    void Rand_color();
    void levle_Fail();
    void menuCloseCallback(engine::MenuItem* sender);
    void create_playarea() {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch*) override {}
    void onKeyReleased(int keyCode) override;
    void onExit() override;

    // Stands the needle at `degrees` (clockwise from 12 o'clock) as if it had
    // turned there, for the tests that tap at a given angle.
    void placeNeedle(float degrees);

    int sectorCount() const { return count_; }
    int target() const { return target_; }
    int score() const { return score_; }
    float angle() const { return angle_; }
    bool turnsBack() const { return direction_; }
    bool isGameOver() const { return over_; }
    engine::Sprite* wheel() const { return wheel_; }
    engine::Sprite* needle() const { return needle_; }
    engine::Sprite* tip() const { return tip_; }
    engine::Sprite* mark(int i) const { return marks_[i]; }
    engine::Sprite* homeButton() const { return home_; }
    engine::Layer* panel() const { return panel_; }
    engine::Sprite* retryButton() const { return retry_; }
    engine::Sprite* panelHomeButton() const { return panelHome_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::Label* bestLabel() const { return bestLabel_; }
    engine::Label* panelScoreLabel() const { return panelScore_; }
    engine::Label* panelBestLabel() const { return panelBest_; }
    const arcade::PauseMenu& pauseMenu() const { return pauseMenu_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void showTarget(int d);
    // With shapes on colours.
    void addColourShapes();
    // Keeps the target's marks and inside_ with the needle's angle: the mark
    // behind the needle hides as it enters the sector, both once it leaves.
    void followNeedle();
    int visibleMarks() const;
    void gameOver(bool bySweep);
    bool panelHit(const engine::Sprite* button) const;
    void pressThen(engine::Sprite* button, engine::Scene* (*next)());
    const std::string& bestKey() const;

    int code_ = 1;
    int row_ = 0;
    int count_ = 3;
    int target_ = 1;
    int previous_ = 10;
    int score_ = 0;
    float angle_ = 0;
    bool direction_ = false;
    // The needle lies inside the target sector.
    bool inside_ = false;
    bool over_ = false;
    bool leaving_ = false;
    std::string bestKey_;
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* needle_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    engine::Sprite* needleShape_ = nullptr;  // with shapes on colours
    engine::Sprite* marks_[5] = {};
    engine::Sprite* home_ = nullptr;
    engine::Layer* panel_ = nullptr;
    engine::Sprite* retry_ = nullptr;
    engine::Sprite* panelHome_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
    engine::Label* panelScore_ = nullptr;
    engine::Label* panelBest_ = nullptr;
    arcade::PauseMenu pauseMenu_;
};
