#pragma once
// The activity chooser: a strip of the seven wedding activities, one page each,
// that scrolls sideways. A tap opens an activity; a locked one asks the host for
// a rewarded video first. Fixed buttons lead home (the title screen) and to the
// mini-game corner; arrows either side page the strip a card at a time, a
// let-go drag glides it onto the nearest card, and the chooser opens on the
// page it was told to remember, or on the one it last settled on.

#include "app/input_switch_layers.h"
#include "engine/nodes/button.h"
#include "scenes/menus/level_screen_layout.h"

namespace engine {
class ScrollView;
}

class Level_Screen : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Level_Screen)

    // The activity and lock buttons' callback (their tag is the activity).
    void TouchEvent(engine::Button* sender, engine::Button::TouchEventType type);
    // The mini-game (tag 1) and home (tag 2) buttons' callback.
    void HomeOrMininGame(engine::Button* sender, engine::Button::TouchEventType type);
    // The previous- (tag -1) and next-card (tag 1) arrows' callback.
    void PageArrow(engine::Button* sender, engine::Button::TouchEventType type);
    void onKeyReleased(int keyCode) override;
    // Each frame: a lock shows exactly while its activity's flag is set.
    void update(float dt) override;

    engine::ScrollView* scrollView() const { return scroll_; }
    engine::Button* activityButton(int n) const { return activities_[n - 1]; }
    engine::Button* lockButton(int n) const { return locks_[n - 1]; }
    engine::Button* miniGameButton() const { return miniGame_; }
    engine::Button* homeButton() const { return home_; }
    engine::Button* previousArrow() const { return previous_; }
    engine::Button* nextArrow() const { return next_; }
    // The width of one page of the strip here (768, or 1024 held sideways).
    float pageStep() const { return step_; }
    // The activity whose page the strip shows (1..7; past an end, beyond it).
    int page() const;
    // The page the strip is on, or gliding to.
    int targetPage() const;

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addFixedButtons();
    void addStrip();
    void addArrows();
    void placeStrip();

    engine::Button* miniGame_ = nullptr;
    engine::Button* home_ = nullptr;
    engine::Button* previous_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    engine::Button* activities_[level_screen::kActivities] = {};
    engine::Button* locks_[level_screen::kActivities] = {};
    float step_ = level_screen::kPageStep;
};
