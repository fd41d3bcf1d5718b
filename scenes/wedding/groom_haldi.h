#pragma once
// The groom's haldi, activity 2 of the wedding chain: the player presses the
// bowl and smears haldi over the groom with a hand. A canvas holding his plain
// picture lies over the haldi-covered one and is erased along the hand's path;
// once the hand has passed every checkpoint the canvas is cleared and the next
// button pulses.

#include "app/input_switch_layers.h"
#include "scenes/wedding/checkpoint_markers.h"

namespace engine {
class Canvas;
class Sprite;
}  // namespace engine

class Boy_haldi : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Boy_haldi)

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    int reachedCount() const { return markers_.reached(); }
    bool isNextShown() const;
    bool isStrokeOn() const { return strokeOn_; }
    const CheckpointMarkers& checkpointMarkers() const { return markers_; }
    engine::Canvas* canvas() const { return canvas_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addGroom();
    void startBlinking();
    void complete();
    // Home (next = false) and next: the tap lock for the rest of the visit and
    // the loading scene a second later.
    void leave(engine::Sprite* button, bool next);

    engine::Sprite* bowl_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* groom_ = nullptr;
    engine::Sprite* closedEyes_ = nullptr;
    engine::Sprite* groomHaldi_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    CheckpointMarkers markers_;
    bool strokeOn_ = false;
};
