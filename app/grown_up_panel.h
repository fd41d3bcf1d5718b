#pragma once
// The grown-ups' panel: a switch a setting (music, sound effects, vibration,
// shapes on colours, ask before leaving, calm motion), each stored the moment
// it flips.
// It is only ever opened through the parental gate (openBehindGate).

#include <functional>

#include "app/grown_up_overlay.h"
#include "app/grown_up_settings.h"

namespace engine {
class Sprite;
}

class GrownUpPanel : public GrownUpOverlay {
  public:
    // The gate first, whatever the setting; the panel when it passes.
    // `closed` runs when the panel closes (a scene showing a setting of its
    // own, the music button say, brings it up to date then).
    static void openBehindGate(engine::Node* over, std::function<void()> closed);
    static GrownUpPanel* open(engine::Node* over, std::function<void()> closed);

    engine::Sprite* switchOf(grown_ups::Setting s) const { return switches_[static_cast<int>(s)]; }
    void flip(grown_ups::Setting s);

  protected:
    bool init() override;
    void tapInside(const engine::Vec2& point) override;
    void dismiss() override;

    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

  private:
    void showSwitch(int i);

    std::function<void()> closed_;
    engine::Sprite* switches_[grown_ups::kSettingCount] = {};
};
