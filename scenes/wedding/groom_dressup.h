#pragma once
// The groom's dress-up, activity 7, the last of the wedding chain: the groom,
// a panel of three categories (dress, necklace, sehra) and a sliding panel of
// the ten items of the one opened. An item is put on at once; once something
// of every category was worn, the home button pulses.

#include <array>
#include <vector>

#include "app/input_switch_layers.h"
#include "scenes/wedding/groom_dressup_layout.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class Dress_up_boy : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Dress_up_boy)

    static constexpr int kCategories = groom_dressup_layout::kCategories;
    static constexpr int kItems = groom_dressup_layout::kItems;

    // Shows page sidePage of the current category in the item panel.
    void Next_Prv_work();
    // Puts item `index` of the current category on the groom.
    void change_Texchar(int index);

    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;
    void update(float dt) override;

    int sidePage() const { return sidePage_; }
    int currentCategory() const { return currentCategory_; }
    bool categoryUsed(int category) const { return categoryUsed_[category]; }
    // Seconds between two blinks, drawn once a visit.
    int blinkSeconds() const { return blinkSeconds_; }
    engine::Sprite* worn(int category) const { return worn_[category]; }
    engine::Sprite* categoryThumb(int category) const { return categoryThumbs_[category]; }
    engine::Sprite* itemThumb(int category, int item) const { return itemThumbs_[category][item]; }
    engine::Sprite* itemDownArrow() const { return itemDown_; }
    engine::Sprite* itemUpArrow() const { return itemUp_; }
    engine::Sprite* blink() const { return blink_; }
    engine::Sprite* home() const { return homeButton_; }
    engine::Sprite* camera() const { return camera_; }
    // What a photo leaves out: the panels, the buttons and a blink.
    std::vector<const engine::Node*> notInPhoto() const;
    engine::Layer* categoryPanel() const { return categoryPanel_; }
    engine::Layer* itemPanel() const { return itemPanel_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addPortrait();
    void addCategoryPanel();
    void addItemPanel();
    void startBlinking();
    // The touch, in the coordinates of the sprite's own layer, is inside it.
    bool hit(const engine::Sprite* sprite) const;
    void pulse(engine::Sprite* sprite);
    void lockPanels();
    void openCategory(int category);
    void closeItemPanel();
    void slideIn(engine::Layer* panel);

    engine::Layer* portraitLayer_ = nullptr;
    engine::Layer* categoryPanel_ = nullptr;
    engine::Layer* itemPanel_ = nullptr;
    std::array<engine::Sprite*, kCategories> worn_ = {};
    std::array<engine::Sprite*, kCategories> categoryThumbs_ = {};
    std::array<std::array<engine::Sprite*, kItems>, kCategories> itemThumbs_ = {};
    engine::Sprite* itemDown_ = nullptr;
    engine::Sprite* itemUp_ = nullptr;
    engine::Sprite* closeArrow_ = nullptr;
    engine::Sprite* blink_ = nullptr;
    engine::Sprite* homeButton_ = nullptr;
    engine::Sprite* camera_ = nullptr;
    int sidePage_ = 0;
    int currentCategory_ = 0;
    std::array<bool, kCategories> categoryUsed_ = {};
    int blinkSeconds_ = 0;
};
