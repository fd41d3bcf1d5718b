#pragma once
// Mehndi on the bride's hands or feet (choise_mhedi_View), activities 3 and 4:
// the player picks one of ten designs from a panel that slides down, takes the
// henna cone and draws over the limb; the drawing erases a plain copy of the
// limb that covers the design. Once all but two checkpoints are reached the
// whole design shows and the next button pulses.

#include "app/input_switch_layers.h"
#include "scenes/wedding/checkpoint_markers.h"
#include "scenes/wedding/mehndi_layout.h"

namespace engine {
class Canvas;
class Layer;
class Sprite;
}  // namespace engine

class Lag_Mhedi : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Lag_Mhedi)

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    // Shows page `page` of the design panel.
    void next_Prv_Wrok();

    int page() const { return page_; }
    int chosenDesign() const { return chosen_; }
    bool isDesignPending() const { return pending_; }
    bool isDrawing() const { return drawing_; }
    bool isNextShown() const;
    const CheckpointMarkers& checkpointMarkers() const { return markers_; }
    engine::Canvas* canvas() const { return canvas_; }
    engine::Sprite* designPicture() const { return design_; }
    engine::Layer* designPanel() const { return panel_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addContent();
    void addPanel();
    void complete();
    void leave(engine::Sprite* button, bool next);
    // Whether a point of the layer falls on a sprite of the design panel.
    bool hitsInPanel(engine::Sprite* sprite, const engine::Vec2& p) const;
    void turnPage(engine::Sprite* arrow, int step);

    const mehndi_layout::View* view_ = nullptr;
    engine::Sprite* limb_ = nullptr;
    engine::Sprite* design_ = nullptr;
    engine::Sprite* designButton_ = nullptr;
    engine::Sprite* coneTrigger_ = nullptr;
    engine::Sprite* cone_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Layer* panel_ = nullptr;
    engine::Sprite* prevArrow_ = nullptr;
    engine::Sprite* nextArrow_ = nullptr;
    engine::Sprite* thumbs_[mehndi_layout::kDesignCount] = {};
    engine::Sprite* drawingCone_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    CheckpointMarkers markers_;
    int page_ = 0;
    int chosen_ = 0;
    bool pending_ = false;
    bool drawing_ = false;
};
