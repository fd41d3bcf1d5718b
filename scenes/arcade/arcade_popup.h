#pragma once
// The game-over popup the wheel games share: two translucent backdrops (the
// first carries the tap lock), the heading, the score and the best under
// their plates, and the retry and home buttons. It swallows every touch, so
// nothing reaches the game beneath; its back key only switches input off,
// and the game beneath, hearing the same key, leaves.

#include "app/input_switch_layers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ArcadePopup : public DispatcherSwitchLayer {
  public:
    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    // Scale to 0.9 over 0.25 s, then back out to 1.0 over 0.25 s.
    void Tap_Effect(engine::Node* node);
    void Tap_Sound();

    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::Label* bestLabel() const { return bestLabel_; }
    engine::Sprite* retryButton() const { return retry_; }
    engine::Sprite* homeButton() const { return home_; }

  protected:
    // The base layer, visible size and the backdrops.
    bool initBackdrops();
    // The shared content, showing `score` and `best`.
    void addContent(int score, int best);
    // Taps ignored for `seconds`, then the listeners.
    void finishSetUp(float lockSeconds);

    // A new scene of the same game, at the same difficulty.
    virtual engine::Scene* retryScene() = 0;

  private:
    engine::Sprite* retry_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
};
