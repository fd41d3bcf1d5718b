#pragma once
// A stand-in for a scene not built yet: its class name on a plain screen and
// the way out that the finished scene will have, so the chain can be walked in
// the window and by scripts. A tap does the scene's main move, the back key its
// way back.
//
// Every scene that stands in here switches input through the platform's
// switch (the spa under its own names), so the stand-ins already carry that
// family's TouchOn/TouchOff/Touch_Method.

#include <string>

#include "app/input_switch_layers.h"

class PlaceholderLayer : public DispatcherSwitchLayer {
  public:
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

  protected:
    // `hint` says what a tap and the back key do.
    bool initPlaceholder(const std::string& hint);
    virtual void onTap() {}
    virtual void onBack() {}
    // Replaces the running scene once; later taps while it fades do nothing.
    void leaveTo(engine::Scene* next, float fadeSeconds);

  private:
    bool leaving_ = false;
};

// The wedding activities' stand-ins: a tap is the next button, the back key
// goes back through the loading scene and changes nothing else.
class ActivityPlaceholder : public PlaceholderLayer {
  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
