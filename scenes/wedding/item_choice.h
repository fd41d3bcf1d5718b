#pragma once
// What the makeup and the bride dress-up share: a panel of categories, a
// panel of ten items a category shown three a page, the rule that chooses,
// replaces and takes off an item (the chosen thumbnail tinted grey), the
// elastic page animation, the next button that pulses once every category
// was used, and the home, next and back ways to the loading scene.

#include <array>
#include <string>
#include <vector>

#include "app/input_switch_layers.h"
#include "scenes/wedding/figure_part.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ItemChoiceLayer : public DispatcherSwitchLayer {
  public:
    static constexpr int kItems = kFigureItems;  // per category
    static constexpr int kNone = 100;            // selectedItem entry when nothing is chosen
    static constexpr float kTintSeconds = 0.1f;

    // Chooses item `index` of the current category, or takes it off when it
    // is the chosen one.
    void Texchar_Change(int index);

    int sidePage() const { return sidePage_; }
    int currentCategory() const { return currentCategory_; }
    int selectedItem(int category) const { return selectedItem_[category]; }
    bool categoryUsed(int category) const { return categoryUsed_[category]; }
    engine::Sprite* itemThumb(int category, int item) const { return itemThumbs[category][item]; }
    engine::Sprite* categoryThumb(int category) const { return categoryThumbs[category]; }
    engine::Sprite* itemDownArrow() const { return itemDown; }
    engine::Sprite* itemUpArrow() const { return itemUp; }
    engine::Sprite* home() const { return homeButton; }
    engine::Sprite* next() const { return nextButton; }

    void onKeyReleased(int keyCode) override;
    void update(float dt) override;

  protected:
    void describeState(SceneState& state) const override;

    // The scene's own facts about a category.
    virtual int& categoryGlobal(int category) = 0;
    // Puts the part of `category` in its look for `value` (1..10), or in its
    // plain look for -1.
    virtual void wear(int category, int value) = 0;
    virtual engine::Vec2 particlePoint(int category) const = 0;
    virtual int lastItemPage(int /*category*/) const { return 3; }
    // The next button pulses between scale 1 and this.
    virtual engine::Vec2 nextPulseLow() const = 0;
    virtual bool stopsSoundsOnBack() const = 0;

    // Made by the scene; the thumbnails of category c are itemThumbs[c].
    void setCategories(int count);
    std::vector<std::array<engine::Sprite*, kItems>> itemThumbs;
    std::vector<engine::Sprite*> categoryThumbs;
    engine::Sprite* itemDown = nullptr;  // next item page
    engine::Sprite* itemUp = nullptr;    // previous item page
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;

    // Shows the items of the current category on sidePage.
    void showItemPage();
    // The opening of a category: its first page.
    void openCategory(int category);
    // Home (next false) or next: input locked for the rest of the visit, the
    // loading scene a second later.
    void leave(engine::Sprite* button, bool next, bool particle);
    // Steps shared by both scenes' touch: a category thumbnail, an item arrow,
    // an item.
    void tapCategoriesArrowsAndItems();
    // Hit by the last touch, in the coordinates of the sprite's own layer.
    bool hit(const engine::Sprite* sprite) const;
    // Hit, at full opacity and not in the middle of an animation.
    bool hitWhileIdle(const engine::Sprite* sprite) const;

    int sidePage_ = 0;
    int currentCategory_ = 0;
    std::vector<int> selectedItem_;
    std::vector<bool> categoryUsed_;
};

// Picture `prefix` + n + ".png".
std::string numberedPicture(const char* prefix, int n);
// The value of a selection global that names an item (1..10). Anything else,
// -1 or the load value 0 before launch, say, leaves the part in its start
// look rather than naming a picture that does not exist.
bool namesItem(int value);
// The part's sprite on `layer`, in its look for the global's `value`.
engine::Sprite* addFigurePart(engine::Node* layer, const FigurePart& part, int value);
// Puts the part in its look for item `value` (1..10), or takes the item off
// for -1.
void wearFigurePart(engine::Sprite* sprite, const FigurePart& part, int value);
// A thumbnail growing from scale 0 to 1 with the panels' elastic ease-out.
void growThumbnail(engine::Sprite* thumb, float seconds);
