#pragma once
// The bride's makeup, activity 5 of the wedding chain: her portrait, ten
// makeup categories in a bottom panel on four pages and the ten items of the
// chosen one in a side panel. Every choice goes into a selection global, so
// the bride dress-up shows the same face.

#include "scenes/wedding/item_choice.h"
#include "scenes/wedding/makeup_layout.h"

namespace engine {
class Layer;
}

class Makup_view : public ItemChoiceLayer {
    SCENE_FACTORIES(Makup_view)

    // Shows the categories of mainPage.
    void main_panl_next_prv();
    // Shows the items of the current category on sidePage.
    void Next_Prv_Work() { showItemPage(); }

    bool onTouchBegan(engine::Touch* touch) override;

    int mainPage() const { return mainPage_; }
    engine::Sprite* part(makeup_layout::Part p) const { return parts_[p]; }
    engine::Sprite* mainNextArrow() const { return mainNext_; }
    engine::Sprite* mainBackArrow() const { return mainBack_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

    int& categoryGlobal(int category) override;
    void wear(int category, int value) override;
    engine::Vec2 particlePoint(int category) const override;
    engine::Vec2 nextPulseLow() const override { return {1.0f, 0.8f}; }
    bool stopsSoundsOnBack() const override { return true; }

  private:
    void addPortrait();
    void addBottomPanel();
    void addSidePanel();

    engine::Layer* portraitLayer_ = nullptr;
    engine::Sprite* parts_[makeup_layout::kPartCount] = {};
    engine::Sprite* mainNext_ = nullptr;
    engine::Sprite* mainBack_ = nullptr;
    int mainPage_ = 0;
};
