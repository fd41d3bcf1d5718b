#pragma once
// The promotion poster over the title screen (WebPoster): a dimmed screen and a
// poster of one of our other games that flies in; it swallows every touch until
// its close button sends it away, and each close shows the other game next visit.

#include <string>

#include "app/input_switch_layers.h"

namespace engine {
class Sprite;
}

class WebPoster : public ListenerSwitchLayer {
    SCENE_FACTORIES(WebPoster)
    bool onTouchBegan(engine::Touch* touch) override;

    // The entry shown: "PosterNo" when it names one, else the first.
    int posterNo() const { return shown_; }
    engine::Sprite* poster() const { return poster_; }
    engine::Sprite* closeButton() const { return close_; }
    bool isClosing() const { return closing_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void close();

    // Two parallel lists: the posters and the store pages they lead to.
    std::string posters_[2];
    std::string addresses_[2];
    int shown_ = 0;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* poster_ = nullptr;
    engine::Sprite* close_ = nullptr;
    bool closing_ = false;
};
