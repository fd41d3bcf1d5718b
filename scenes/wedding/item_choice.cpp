/*
 * Lets the player pick one item per category and take it off again, and dresses the figure to
 * match. setCategories() must come first, as it sizes the tables the other methods index, and the
 * thumbnails must be filled in before a page is shown. tapCategoriesArrowsAndItems() then turns a
 * tap into a new category, a new page or a call of Texchar_Change(), which updates the mark, the
 * category's global and the figure together. Choices are held as an index from 0 in selectedItem_,
 * but as 1 to 10 in the globals, with -1 for an item taken off.
 */
#include "scenes/wedding/item_choice.h"

#include <algorithm>

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/scene_table.h"
#include "scenes/wedding/leave_for_loading.h"

namespace {

constexpr float kElasticPeriod = 0.2f;
constexpr float kPageGrowSeconds = 0.2f;
constexpr engine::Color3B kPlainTint{255, 255, 255};
constexpr engine::Color3B kChosenTint{150, 150, 150};
// Also the opacity hitWhileIdle() demands, so both dim values below switch an arrow off as well as
// fade it.
constexpr uint8_t kArrowLive = 255;
constexpr uint8_t kArrowDimFirst = 150;  // the previous-page arrow on the first page
constexpr uint8_t kArrowDimLast = 180;   // the next-page arrow on the last page

}  // namespace

std::string numberedPicture(const char* prefix, int n) {
    // The prefix must not be nullptr, which a FigurePart that never changes has; such a part may
    // only be given values that name no item.
    return std::string(prefix) + std::to_string(n) + ".png";
}

bool namesItem(int value) {
    // Both 0 and the -1 stored when an item is taken off count as no item.
    return value >= 1 && value <= kFigureItems;
}

engine::Sprite* addFigurePart(engine::Node* layer, const FigurePart& part, int value) {
    engine::Sprite* sprite = createSprite(layer, part.start, part.position, part.z, 1, 1);
    // A value outside 1 to 10 keeps the start picture, which stays visible unless the part is
    // hidden when nothing is chosen.
    if (namesItem(value)) {
        sprite->setTexture(numberedPicture(part.prefix, value));
    } else if (part.hiddenWhenNone) {
        sprite->setVisible(false);
    }
    return sprite;
}

void wearFigurePart(engine::Sprite* sprite, const FigurePart& part, int value) {
    // Stricter than addFigurePart(): only -1 means taken off. A 0 would ask for a picture numbered
    // 0, so callers pass -1 or 1 to 10.
    if (value != -1) {
        // The part may have been hidden when its last item was taken off.
        sprite->setVisible(true);
        sprite->setTexture(numberedPicture(part.prefix, value));
    } else if (part.hiddenWhenNone) {
        sprite->setVisible(false);
    } else {
        // Reached only when hiddenWhenNone is false, so such a part needs a plain picture.
        sprite->setTexture(part.plain);
    }
}

void growThumbnail(engine::Sprite* thumb, float seconds) {
    thumb->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, 1.0f), kElasticPeriod));
}

void ItemChoiceLayer::setCategories(int count) {
    // The thumbnail pointers start as null, and any earlier choices and used flags are dropped.
    itemThumbs.assign(count, {});
    categoryThumbs.assign(count, nullptr);
    selectedItem_.assign(count, kNone);
    categoryUsed_.assign(count, false);
}

void ItemChoiceLayer::describeState(SceneState& state) const {
    state.add("category", currentCategory_);
    state.add("sidePage", sidePage_);
    state.add("used",
              static_cast<int>(std::count(categoryUsed_.begin(), categoryUsed_.end(), true)));
}

void ItemChoiceLayer::showItemPage() {
    for (size_t c = 0; c < itemThumbs.size(); ++c)
        for (int k = 0; k < kItems; ++k) {
            engine::Sprite* thumb = itemThumbs[c][k];
            // A growth still running from the page before would otherwise scale the thumbnail up
            // again after it is set to 0.
            thumb->stopAllActions();
            thumb->setScale(0);
            // A tint cut short by a quick page turn would leave a half-grey
            // mark on an item that is not the choice, or a pale one on the choice.
            thumb->setColor(k == selectedItem_[c] ? kChosenTint : kPlainTint);
        }
    itemDown->setOpacity(kArrowLive);
    itemUp->setOpacity(kArrowLive);
    // Both arrows were made live just above, so only the ends of the range need dimming; a
    // category with a single page dims both.
    if (sidePage_ == 0) itemUp->setOpacity(kArrowDimFirst);
    if (sidePage_ >= lastItemPage(currentCategory_)) itemDown->setOpacity(kArrowDimLast);
    const int first = sidePage_ * 3;
    // Page 3 starts at item 9 and shows that one alone, as the limit keeps the loop inside the ten
    // items.
    for (int k = first; k < std::min(first + 3, kItems); ++k)
        growThumbnail(itemThumbs[currentCategory_][k], kPageGrowSeconds);
}

void ItemChoiceLayer::openCategory(int category) {
    // Both fields are set before showItemPage(), which reads them to pick the thumbnails and dim
    // the arrows.
    sidePage_ = 0;
    currentCategory_ = category;
    showItemPage();
}

// Tapping the chosen item takes it off, any other replaces it. With item 2 chosen, a tap on 4
// whitens all thumbnails, greys 4, sets the global to 5 and wears 5; a second tap on 4 sets the
// global to -1 and wears nothing.
void ItemChoiceLayer::Texchar_Change(int index) {
    const int c = currentCategory_;
    std::array<engine::Sprite*, kItems>& thumbs = itemThumbs[c];
    // The grey mark leaves every thumbnail of a replaced choice, but only the
    // tapped one when the choice is taken off.
    if (index != selectedItem_[c]) {
        for (engine::Sprite* thumb : thumbs)
            thumb->runAction(engine::TintTo::create(kTintSeconds, kPlainTint));
    } else {
        thumbs[index]->runAction(engine::TintTo::create(kTintSeconds, kPlainTint));
    }
    // Set before the early return, so taking an item off counts as using the category too.
    categoryUsed_[c] = true;
    if (index == selectedItem_[c]) {
        selectedItem_[c] = kNone;
        categoryGlobal(c) = -1;
        wear(c, -1);
        return;
    }
    setParticle(this, particlePoint(c), false);
    // Run after the white tint above, so on the last frame of both the grey wins.
    thumbs[index]->runAction(engine::TintTo::create(kTintSeconds, kChosenTint));
    categoryGlobal(c) = index + 1;
    selectedItem_[c] = index;
    wear(c, index + 1);
}

void ItemChoiceLayer::update(float) {
    // all_of is true for an empty list, so without setCategories() the button would start to pulse
    // on the first update.
    if (!std::all_of(categoryUsed_.begin(), categoryUsed_.end(), [](bool used) { return used; }))
        return;
    const engine::Vec2 low = nextPulseLow();
    nextButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.2f, low.x, low.y))));
    // Stops the polling, so the endless pulse is added just once.
    unscheduleUpdate();
}

void ItemChoiceLayer::leave(engine::Sprite* button, bool next, bool particle) {
    TapItem();
    tap_Effect(button);
    if (particle) setParticle(this, button->getPosition(), false);
    // Keeps bg busy well past the change of scene.
    bg->runAction(engine::DelayTime::create(50.0f));
    TapNext = next;
    leaveForLoadingScene(this);
}

void ItemChoiceLayer::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    TouchOff();
    if (stopsSoundsOnBack()) engine::audio().stopAllEffects();
    engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                              engine::Transition::fade(1.0f));
}

bool ItemChoiceLayer::hit(const engine::Sprite* sprite) const {
    // The box is in the parent's coordinates, so the touch is converted to them; a thumbnail on a
    // shifted panel is tested where it is seen.
    const engine::Vec2 p = sprite->getParent()->convertToNodeSpace(convertToWorldSpace(location));
    return sprite->getBoundingBox().containsPoint(p);
}

bool ItemChoiceLayer::hitWhileIdle(const engine::Sprite* sprite) const {
    // A dimmed arrow fails on opacity, and a sprite still in motion fails on its running action,
    // so a quick second tap does not count.
    return sprite->getOpacity() == kArrowLive && sprite->getNumberOfRunningActions() == 0 &&
           hit(sprite);
}

void ItemChoiceLayer::tapCategoriesArrowsAndItems() {
    for (int i = 0; i < static_cast<int>(categoryThumbs.size()); ++i) {
        if (!hitWhileIdle(categoryThumbs[i])) continue;
        tap_Effect(categoryThumbs[i]);
        openCategory(i);
    }
    if (hitWhileIdle(itemDown)) {
        tap_Effect(itemDown);
        // Cannot pass the last page, where showItemPage() has dimmed this arrow; the other arrow
        // is dimmed on page 0 in the same way.
        ++sidePage_;
        showItemPage();
    } else if (hitWhileIdle(itemUp)) {
        tap_Effect(itemUp);
        --sidePage_;
        showItemPage();
    }
    for (int k = 0; k < kItems; ++k) {
        engine::Sprite* thumb = itemThumbs[currentCategory_][k];
        // Running actions guard against double use of a tap. If it has just opened a category or
        // turned a page, the three visible thumbnails are already growing and are skipped. After a
        // choice all thumbnails of the category are being tinted, so none reacts until
        // kTintSeconds have passed.
        if (thumb->getNumberOfRunningActions() != 0 || !hit(thumb)) continue;
        tap_Effect(thumb);
        Texchar_Change(k);
    }
}
