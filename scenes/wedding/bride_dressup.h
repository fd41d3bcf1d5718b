#pragma once
// The bride's dress-up, activity 6 of the wedding chain: her full figure with
// the makeup already on her face, six categories in a panel on the right on
// two pages, and the items of the chosen one on the left. It chooses, replaces
// and takes off items the way the makeup does.

#include <vector>

#include "scenes/wedding/bride_dressup_layout.h"
#include "scenes/wedding/item_choice.h"

namespace engine {
class Layer;
}

class Dressup_View : public ItemChoiceLayer {
    SCENE_FACTORIES(Dressup_View)

    // Shows the items of the current category on sidePage.
    void Next_Prv_work() { showItemPage(); }

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* part(bride_dressup_layout::Part p) const { return parts_[p]; }
    engine::Sprite* categoryDownArrow() const { return categoryDown_; }
    engine::Sprite* categoryUpArrow() const { return categoryUp_; }
    engine::Sprite* camera() const { return camera_; }
    // What a photo leaves out: the panels and the buttons.
    std::vector<const engine::Node*> notInPhoto() const;

  protected:
    bool init() override;

    int& categoryGlobal(int category) override;
    void wear(int category, int value) override;
    engine::Vec2 particlePoint(int category) const override;
    int lastItemPage(int category) const override {
        return bride_dressup_layout::lastItemPage(category);
    }
    engine::Vec2 nextPulseLow() const override { return {0.8f, 0.8f}; }
    bool stopsSoundsOnBack() const override { return false; }

  private:
    void addPortrait();
    void addCategoryPanel();
    void addItemPanel();
    // The category panel shows thumbnails 0 to 2 (page 0) or 3 to 5 (page 1).
    void showCategoryPage(int page);

    engine::Layer* portraitLayer_ = nullptr;
    engine::Layer* categoryPanel_ = nullptr;
    engine::Layer* itemPanel_ = nullptr;
    engine::Sprite* camera_ = nullptr;
    engine::Sprite* parts_[bride_dressup_layout::kPartCount] = {};
    engine::Sprite* categoryDown_ = nullptr;
    engine::Sprite* categoryUp_ = nullptr;
};
