/*
 * Runs the groom's dress-up from single taps. init() stacks the portrait, the two sliding panels
 * and the buttons; after that onTouchBegan() drives everything except the back key, the blink and
 * the final pulse. currentCategory_ and sidePage_ together decide which three thumbnails are
 * shown, and the others are kept at scale 0 rather than removed. A chosen item only swaps the
 * texture of a sprite in worn_ and sets its flag in categoryUsed_, which update() watches.
 */
#include "scenes/wedding/groom_dressup.h"

#include <algorithm>

#include "app/effects.h"
#include "app/globals.h"
#include "app/photo.h"
#include "app/photo_layout.h"
#include "engine/actions/actions.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/scene_table.h"
#include "scenes/wedding/item_choice.h"
#include "scenes/wedding/leave_for_loading.h"

using namespace groom_dressup_layout;

namespace {

// The picture a clothing part starts in: global v shows picture v + 1. A
// value that names no picture (nothing sets these, but a script can) keeps
// the first one rather than leaving the groom undressed.
int startPicture(int global) {
    // Global 0 gives picture 1 and global 9 gives picture 10; 10 or -1 is out of range and gives
    // picture 1.
    return global >= 0 && global < kItems ? global + 1 : 1;
}

}  // namespace

bool Dress_up_boy::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener();

    bg = engine::Sprite::create("Boy_Bg.png");
    bg->setPosition(center);
    addChild(bg);
    maintan = 6;
    addPortrait();
    addCategoryPanel();
    addItemPanel();
    startBlinking();
    homeButton_ = createSprite(this, "menu.png", kHomeButton, 0, 1, 1);
    if (isIphone5) homeButton_->setScaleY(0.8f);
    camera_ = createSprite(this, photo_layout::kCameraPicture, kCameraButton, 0, 1, 1);
    scheduleUpdate();
    return true;
}

// itemPanel turns true only when the slide has ended at x 0, so it still reads false while the
// panel is moving in.
void Dress_up_boy::describeState(SceneState& state) const {
    state.add("category", currentCategory_);
    state.add("sidePage", sidePage_);
    state.add("used",
              static_cast<int>(std::count(categoryUsed_.begin(), categoryUsed_.end(), true)));
    state.add("itemPanel", itemPanel_->getPosition().x == 0);
}

void Dress_up_boy::addPortrait() {
    portraitLayer_ = engine::Layer::create();
    addChild(portraitLayer_);
    createSprite(portraitLayer_, "Dressup_body.png", kBody, 0, 1, 1);
    createSprite(portraitLayer_, "Boy_Face.png", kFace, 0, 1, 1);
    // Must stay in the category order of kWornPrefix and kWorn: dress, necklace, sehra.
    const int globals[kCategories] = {Dressup_boy, Neckless_boy, Shafa_boy};
    for (int c = 0; c < kCategories; ++c)
        worn_[c] =
            createSprite(portraitLayer_, numberedPicture(kWornPrefix[c], startPicture(globals[c])),
                         kWorn[c], 0, 1, 1);
}

void Dress_up_boy::addCategoryPanel() {
    categoryPanel_ = engine::Layer::create();
    addChild(categoryPanel_);
    // Starts off to the right so that slideIn() has a distance to cover; this is the panel the
    // visit opens with.
    categoryPanel_->setPosition(kPanelHidden);
    slideIn(categoryPanel_);
    createSprite(categoryPanel_, "Boy_dressup_Panel.png", kCategoryPanel, 0, kCategoryPanelScaleX,
                 1);
    for (int c = 0; c < kCategories; ++c)
        categoryThumbs_[c] = createSprite(categoryPanel_, numberedPicture("main_thmb_", c + 1),
                                          kCategoryThumbs[c], 0, 1, 1);
}

void Dress_up_boy::addItemPanel() {
    itemPanel_ = engine::Layer::create();
    addChild(itemPanel_);
    itemPanel_->setPosition(kPanelHidden);
    // Order 10 keeps the arrow above the panel picture, which is added after it at order 0.
    closeArrow_ = createSprite(itemPanel_, "boy_Down.png", kCloseArrow, 10, 1, 1);
    closeArrow_->setRotation(kCloseArrowRotation);
    createSprite(itemPanel_, "Boy_dressup_Panel.png", kItemPanel, 0, kItemPanelScaleX, 1);
    itemDown_ = createSprite(itemPanel_, "boy_Down.png", kItemDown, 0, 1, 1);
    itemUp_ = createSprite(itemPanel_, "boy_Up.png", kItemUp, 0, 1, 1);
    // Opacity doubles as the arrow's switch: onTouchBegan() accepts an arrow only at 255, so 150
    // means there is no earlier page.
    itemUp_->setOpacity(150);
    for (int c = 0; c < kCategories; ++c)
        for (int k = 0; k < kItems; ++k) {
            // Only the first page of category 0 starts visible, matching the initial
            // currentCategory_ and sidePage_.
            const float scale = c == 0 && k < 3 ? 1.0f : 0.0f;
            // Items three apart share a slot: k = 1, 4 and 7 all sit in slot 1, so no two of them
            // may be shown together.
            itemThumbs_[c][k] = createSprite(itemPanel_, numberedPicture(str[c].c_str(), k + 1),
                                             kItemSlots[k % 3], 0, scale, scale);
        }
}

void Dress_up_boy::startBlinking() {
    blink_ = createSprite(this, "Boy_dressup_Eb.png", kBlink, 0, 1, 1);
    blink_->setVisible(false);
    // The remainder is 0 to 4, so a draw of 7 gives 2 + 1 = 3 seconds.
    blinkSeconds_ = engine::random().next() % 5 + 1;
    engine::Sprite* eyes = blink_;
    // The layer repeats the wait while the eyes run their own 0.2 s hide. The shortest wait is 1
    // s, so one blink is over before the next begins.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(blinkSeconds_)),
                                 engine::CallFunc::create([eyes] {
                                     eyes->setVisible(true);
                                     eyes->runAction(engine::Sequence::create(
                                         engine::DelayTime::create(0.2f), engine::Hide::create()));
                                 }))));
}

void Dress_up_boy::slideIn(engine::Layer* panel) {
    // The back easing first pulls the panel a little further right, then brings it to rest exactly
    // at the origin.
    panel->runAction(engine::EaseBackIn::create(engine::MoveTo::create(0.2f, engine::Vec2::ZERO)));
}

namespace {

void growItem(engine::Sprite* thumb) {
    thumb->runAction(engine::EaseElasticIn::create(engine::ScaleTo::create(0.3f, 1.0f), 0.3f));
}

}  // namespace

// Expects sidePage_ to be changed already. Thumbnails of all categories are shrunk first because
// they share the same three slots; then only the current page grows back.
void Dress_up_boy::Next_Prv_work() {
    itemDown_->setOpacity(255);
    itemUp_->setOpacity(255);
    for (auto& category : itemThumbs_)
        for (engine::Sprite* thumb : category) thumb->setScale(0);
    // Ten items at three a page make pages 0 to 3. Any other value leaves every thumbnail hidden
    // and both arrows live.
    if (sidePage_ < 0 || sidePage_ > 3) return;
    if (sidePage_ == 0) itemUp_->setOpacity(150);
    if (sidePage_ == 3) itemDown_->setOpacity(150);
    const int first = sidePage_ * 3;
    // Page 3 starts at item 9, and the limit of kItems stops the loop after that single one
    // instead of reading past the array.
    for (int k = first; k < std::min(first + 3, kItems); ++k)
        growItem(itemThumbs_[currentCategory_][k]);
}

// The index counts from 0 and the pictures from 1. Wearing an item marks the category as used for
// the rest of the visit, even if it is the item already worn.
void Dress_up_boy::change_Texchar(int index) {
    const int c = currentCategory_;
    categoryUsed_[c] = true;
    worn_[c]->setTexture(numberedPicture(kWornPrefix[c], index + 1));
    setParticle(this, worn_[c]->getPosition(), false);
}

bool Dress_up_boy::hit(const engine::Sprite* sprite) const {
    // Bounding boxes are in the parent's coordinates, so the touch is taken through world space
    // into them. This is what makes a hidden panel untouchable: with the panel at x 300, a tap at
    // x 712 becomes 412 and misses the thumbnail at 712.
    const engine::Vec2 p = sprite->getParent()->convertToNodeSpace(convertToWorldSpace(location));
    return sprite->getBoundingBox().containsPoint(p);
}

void Dress_up_boy::pulse(engine::Sprite* sprite) {
    // Ends at scale 1, so it suits only sprites that rest at that size.
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                               engine::ScaleTo::create(0.2f, 1.0f)));
}

void Dress_up_boy::lockPanels() {
    // The lock is nothing but a delay running on bg. Its 1.2 s outlasts both the 0.2 s slide and
    // the 0.3 s growth of the thumbnails.
    bg->runAction(engine::DelayTime::create(kPanelLock));
}

void Dress_up_boy::openCategory(int category) {
    pulse(categoryThumbs_[category]);
    itemDown_->setOpacity(255);
    // A category always opens on page 0, which has no page before it.
    itemUp_->setOpacity(150);
    lockPanels();
    currentCategory_ = category;
    categoryPanel_->setPosition(kPanelHidden);
    // Put back to the hidden place first, so the slide covers the full distance.
    itemPanel_->setPosition(kPanelHidden);
    slideIn(itemPanel_);
    sidePage_ = 0;
    for (auto& thumbs : itemThumbs_)
        for (engine::Sprite* thumb : thumbs) thumb->setScale(0);
    for (int k = 0; k < 3; ++k) growItem(itemThumbs_[category][k]);
}

void Dress_up_boy::closeItemPanel() {
    lockPanels();
    // The panels swap places: one jumps out of view as the other slides in. The page and category
    // are left as they were, since openCategory() sets both anew.
    categoryPanel_->setPosition(kPanelHidden);
    slideIn(categoryPanel_);
    itemPanel_->setPosition(kPanelHidden);
}

// The groups below are tested one after another, not as alternatives. A tap at x 712 that opens a
// category does not also press the item panel, because openCategory() has just moved that panel
// 300 to the right, where the tap reads as x 412.
bool Dress_up_boy::onTouchBegan(engine::Touch*) {
    if (hit(homeButton_)) {
        TapItem();
        tap_Effect(homeButton_);
        setParticle(this, homeButton_->getPosition(), false);
        // A delay this long keeps bg busy until the scene is left.
        bg->runAction(engine::DelayTime::create(50.0f));
        leaveForLoadingScene(this);
    } else if (itemDown_->getOpacity() == 255 && hit(itemDown_)) {
        pulse(itemDown_);
        lockPanels();
        ++sidePage_;
        Next_Prv_work();
    } else if (itemUp_->getOpacity() == 255 && hit(itemUp_)) {
        pulse(itemUp_);
        lockPanels();
        --sidePage_;
        Next_Prv_work();
    }
    for (int c = 0; c < kCategories; ++c) {
        if (!hit(categoryThumbs_[c])) continue;
        openCategory(c);
        break;
    }
    if (hit(closeArrow_)) closeItemPanel();
    for (int k = 0; k < kItems; ++k) {
        if (!hit(itemThumbs_[currentCategory_][k])) continue;
        change_Texchar(k);
        break;
    }
    // A photo is not started while the camera still has an action running or a photo is on show.
    if (camera_->getNumberOfRunningActions() == 0 && hit(camera_) && !photo::showing(this)) {
        tap_Effect(camera_);
        photo::take(this, kPhotoFigure, notInPhoto());
    }
    return true;
}

std::vector<const engine::Node*> Dress_up_boy::notInPhoto() const {
    // A photo caught in a blink would show him with his eyes shut.
    return {categoryPanel_, itemPanel_, homeButton_, camera_, blink_};
}

// Polls each frame until every category was used, then starts the pulse once. Without the
// unscheduleUpdate() at the end, every further frame would add another endless action to the
// button.
void Dress_up_boy::update(float) {
    if (!std::all_of(categoryUsed_.begin(), categoryUsed_.end(), [](bool used) { return used; }))
        return;
    homeButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.2f, 0.8f))));
    unscheduleUpdate();
}

// Back does not go through leaveForLoadingScene() as the home button does; it replaces the scene
// at once with a one-second fade.
void Dress_up_boy::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    TouchOff();
    engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                              engine::Transition::fade(1.0f));
}
