/*
 * Builds the bride's dress-up screen and connects the item choosing of its base class to her
 * figure. Touches go first to the buttons and category arrows here, then to the base class for the
 * categories and items. The base class reaches the figure through the overrides at the end, which
 * turn a category into a part and from there into its global, its sprite or its position. The
 * globals hold the choices, so the portrait is built from whatever they contain when the scene
 * opens.
 */
#include "scenes/wedding/bride_dressup.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/photo.h"
#include "app/photo_layout.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"

using namespace bride_dressup_layout;

namespace {

// The global each part shows, in part order; nullptr for the parts that never
// change. The eyes, lashes, lips, eye shadow and blush come from the makeup.
int* const kPartGlobals[kPartCount] = {nullptr,     &eye_ball,  nullptr,     &Dress_M, nullptr,
                                       &Eye_Sahdow, &Eye_Lash,  &lips_stick, &Tikoo,   &Eye_Ring,
                                       &Hair,       &Neck_Less, &Nose_Ring,  &Blush};

}  // namespace

bool Dressup_View::init() {
    if (!ItemChoiceLayer::init()) return false;
    addKeyListener();
    addTouchListener();
    setCategories(kCategories);
    maintan = 7;

    bg = createSprite(this, "Girl_bg.png", center, 0, 1, 1);
    addPortrait();
    addCategoryPanel();
    addItemPanel();
    homeButton = createSprite(this, "menu.png", kHomeButton, 0, 1, 1);
    if (isIphone5) homeButton->setScaleY(0.8f);
    // Starts with a horizontal scale of 0, so it has no width and can't be seen until something
    // scales it up.
    nextButton = createSprite(this, "Setting_Btn_next.png", kNextButton, 0, 0, 1);
    camera_ = createSprite(this, photo_layout::kCameraPicture, kCameraButton, 0, 1, 1);
    scheduleUpdate();
    return true;
}

void Dressup_View::addPortrait() {
    portraitLayer_ = engine::Layer::create();
    addChild(portraitLayer_);
    // Parts are added in enum order, which is also the order of kParts and kPartGlobals; the three
    // arrays share one index and must change together. A part without a global gets -1.
    for (int p = 0; p < kPartCount; ++p)
        parts_[p] =
            addFigurePart(portraitLayer_, kParts[p], kPartGlobals[p] ? *kPartGlobals[p] : -1);
}

void Dressup_View::addCategoryPanel() {
    engine::Layer* panel = categoryPanel_ = engine::Layer::create();
    addChild(panel);
    createSprite(panel, "Boy_dressup_Panel.png", kCategoryPanel, 0, 1, 1);
    categoryDown_ = createSprite(panel, "boy_Down.png", kCategoryDown, 0, 1, 1);
    categoryUp_ = createSprite(panel, "boy_Up.png", kCategoryUp, 0, 1, 1);
    for (int j = 0; j < kCategories; ++j) {
        // Both pages share three slots, and scale 0 hides the second page. Thumbnail 4 stands in
        // slot 4 % 3 = 1, right on top of thumbnail 1.
        const float scale = j < 3 ? 1.0f : 0.0f;
        categoryThumbs[j] = createSprite(panel, numberedPicture("Dressp_Main_thumb_", j + 1),
                                         kCategorySlots[j % 3], 0, scale, scale);
    }
}

void Dressup_View::addItemPanel() {
    engine::Layer* panel = itemPanel_ = engine::Layer::create();
    addChild(panel);
    // The horizontal scale of -1 mirrors the picture for the left side.
    createSprite(panel, "Boy_dressup_Panel.png", kItemPanel, 0, -1, 1);
    itemDown = createSprite(panel, "boy_Down.png", kItemDown, 0, 1, 1);
    itemUp = createSprite(panel, "boy_Up.png", kItemUp, 0, 1, 1);
    // Dimmed because the panel opens on its first page, with nothing above it.
    itemUp->setOpacity(150);
    for (int c = 0; c < kCategories; ++c)
        for (int k = 0; k < kItems; ++k) {
            // All the thumbnails are made at once, and only the first three of category 0 start
            // visible. Item 7 of a category waits in slot 7 % 3 = 1 on page 2.
            const float scale = c == 0 && k < 3 ? 1.0f : 0.0f;
            itemThumbs[c][k] = createSprite(panel, numberedPicture(strThumb[c].c_str(), k + 1),
                                            kItemSlots[k % 3], 0, scale, scale);
        }
}

// The page must be 0 or 1: six categories fill exactly two pages of three. The arrow that leads no
// further is dimmed to 150.
void Dressup_View::showCategoryPage(int page) {
    categoryDown_->setOpacity(page == 1 ? 150 : 255);
    categoryUp_->setOpacity(page == 0 ? 150 : 255);
    // A thumbnail still pulsing from a tap would otherwise grow back onto the
    // other page.
    for (engine::Sprite* thumb : categoryThumbs) {
        thumb->stopAllActions();
        thumb->setScale(0);
    }
    // Page 1 grows thumbnails 3, 4 and 5 from the zero scale set above.
    for (int j = page * 3; j < page * 3 + 3; ++j) growThumbnail(categoryThumbs[j], 0.2f);
}

bool Dressup_View::onTouchBegan(engine::Touch*) {
    if (hit(homeButton)) {
        leave(homeButton, false, false);
    } else if (hit(nextButton)) {
        leave(nextButton, true, false);
    }
    if (hitWhileIdle(categoryDown_)) {
        tap_Effect(categoryDown_);
        showCategoryPage(1);
    } else if (hitWhileIdle(categoryUp_)) {
        tap_Effect(categoryUp_);
        showCategoryPage(0);
    }
    tapCategoriesArrowsAndItems();
    // The tap is ignored while the camera still runs an action or a photo is already showing.
    if (camera_->getNumberOfRunningActions() == 0 && hit(camera_) && !photo::showing(this)) {
        tap_Effect(camera_);
        photo::take(this, kPhotoFigure, notInPhoto());
    }
    return true;
}

// The thumbnails and arrows are children of the two panel layers, so naming the layers covers
// them.
std::vector<const engine::Node*> Dressup_View::notInPhoto() const {
    return {categoryPanel_, itemPanel_, homeButton, nextButton, camera_};
}

// Returns a reference, so assigning to it changes the global itself. Category 1 maps to kDress and
// so to Dress_M. Each part in kCategoryPart needs a non-null entry in kPartGlobals, because the
// pointer is dereferenced unchecked.
int& Dressup_View::categoryGlobal(int category) {
    return *kPartGlobals[kCategoryPart[category]];
}

// Changes only the part on the figure; the category's global is not written here.
void Dressup_View::wear(int category, int value) {
    wearFigurePart(parts_[kCategoryPart[category]], kParts[kCategoryPart[category]], value);
}

engine::Vec2 Dressup_View::particlePoint(int category) const {
    return kParts[kCategoryPart[category]].position;
}
