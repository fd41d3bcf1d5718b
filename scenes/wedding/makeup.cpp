/*
 * Builds the makeup scene on top of ItemChoiceLayer: a portrait made of parts, a bottom panel that
 * pages through the categories and a side panel with the items of the open one. The selection
 * globals link the two classes: addPortrait() reads them to dress the figure, and the base writes
 * them through categoryGlobal() and changes the sprite through wear(). Touches are tested here for
 * home, next and the bottom arrows, then passed to the base for the rest.
 */
#include "scenes/wedding/makeup.h"

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"

using namespace makeup_layout;

namespace {

// The selection global of each category, in category order.
int* const kGlobals[kCategories] = {&Hair,       &bindi,      &eye_ball,  &Eye_Lash, &Blush,
                                    &Eye_Sahdow, &lips_stick, &Nose_Ring, &Eye_Ring, &Neck_Less};

// The global a part shows; nullptr for the body, the face and the eye whites.
const int* globalOf(int part) {
    for (int c = 0; c < kCategories; ++c)
        if (kCategoryPart[c] == part) return kGlobals[c];
    return nullptr;
}

}  // namespace

bool Makup_view::init() {
    if (!ItemChoiceLayer::init()) return false;
    addKeyListener();
    addTouchListener();
    // The panels below write into the vectors this sizes, so it must come first.
    setCategories(kCategories);

    bg = createSprite(this, "bg Makeup.png", center, 0, 1, 1);
    maintan = 4;
    addPortrait();
    addBottomPanel();
    addSidePanel();
    homeButton = createSprite(this, "menu.png", kHomeButton, 0, 1, 1);
    // A horizontal scale of 0 hides the button until update() starts the pulse; the setScaleY()
    // below changes the height alone and keeps it hidden.
    nextButton = createSprite(this, "Setting_Btn_next.png", kNextButton, 0, 0, 1);
    if (isIphone5) {
        homeButton->setScaleY(0.8f);
        nextButton->setScaleY(0.8f);
    }
    scheduleUpdate();
    return true;
}

void Makup_view::describeState(SceneState& state) const {
    state.add("mainPage", mainPage_);
    ItemChoiceLayer::describeState(state);
}

void Makup_view::addPortrait() {
    portraitLayer_ = engine::Layer::create();
    addChild(portraitLayer_);
    for (int p = 0; p < kPartCount; ++p) {
        const int* global = globalOf(p);
        // -1 names no item, so a part without a global gets its start look.
        parts_[p] = addFigurePart(portraitLayer_, kParts[p], global ? *global : -1);
    }
}

void Makup_view::addBottomPanel() {
    engine::Layer* panel = engine::Layer::create();
    addChild(panel);
    createSprite(panel, "Spa_Panel.png", kBottomPanel, 0, 1, 1);
    mainNext_ = createSprite(panel, "Makup_down_Next.png", kBottomNext, 0, 1, 1);
    mainBack_ = createSprite(panel, "Makup_down_Back.png", kBottomBack, 0, 1, 1);
    // No page comes before the first, and at less than full opacity hitWhileIdle() turns the arrow
    // down.
    mainBack_->setOpacity(150);
    for (int i = 0; i < kCategories; ++i) {
        const float scale = i < 3 ? 1.0f : 0.0f;
        categoryThumbs[i] = createSprite(panel, numberedPicture("Makup_Main_Tumb_", i + 1),
                                         kCategoryThumbs[i], 0, scale, scale);
    }
}

void Makup_view::addSidePanel() {
    engine::Layer* panel = engine::Layer::create();
    addChild(panel);
    createSprite(panel, "makup_view_side.png", kSidePanel, 0, 1, 1);
    itemDown = createSprite(panel, "boy_Down.png", kSideDown, 0, 1, 1);
    itemUp = createSprite(panel, "boy_Up.png", kSideUp, 0, 1, 1);
    itemUp->setOpacity(150);
    for (int c = 0; c < kCategories; ++c)
        for (int k = 0; k < kItems; ++k) {
            const float scale = c == 0 && k < 3 ? 1.0f : 0.0f;
            // Items of all categories lie stacked in three slots, with scale deciding which show:
            // k = 7 goes to slot 7 % 3 = 1, on page 7 / 3 = 2.
            itemThumbs[c][k] = createSprite(panel, numberedPicture(strThumbM[c].c_str(), k + 1),
                                            kItemSlots[k % 3], 0, scale, scale);
        }
}

void Makup_view::main_panl_next_prv() {
    for (engine::Sprite* thumb : categoryThumbs) {
        thumb->stopAllActions();
        thumb->setScale(0);
    }
    mainNext_->setOpacity(255);
    mainBack_->setOpacity(255);
    if (mainPage_ == 0) mainBack_->setOpacity(150);
    if (mainPage_ == 3) mainNext_->setOpacity(150);
    // Each thumbnail of the first three pages settles a couple of
    // milliseconds after the one before it.
    const int first = mainPage_ * 3;
    const int last = mainPage_ == 3 ? kCategories : first + 3;
    for (int i = first; i < last && i < kCategories; ++i) {
        // Index 4 takes 0.198 + 0.008 = 0.206 s; index 9, the start of the last page, takes a flat
        // 0.2 s.
        const float seconds = i == 9 ? 0.2f : 0.198f + 0.002f * static_cast<float>(i);
        growThumbnail(categoryThumbs[i], seconds);
    }
}

bool Makup_view::onTouchBegan(engine::Touch*) {
    if (hit(homeButton)) {
        leave(homeButton, false, true);
    } else if (hit(nextButton)) {
        leave(nextButton, true, false);
    }
    // The arrows are dimmed at pages 3 and 0, so mainPage_ cannot leave that range.
    if (hitWhileIdle(mainNext_)) {
        tap_Effect(mainNext_);
        ++mainPage_;
        main_panl_next_prv();
    } else if (hitWhileIdle(mainBack_)) {
        tap_Effect(mainBack_);
        --mainPage_;
        main_panl_next_prv();
    }
    tapCategoriesArrowsAndItems();
    return true;
}

int& Makup_view::categoryGlobal(int category) {
    // The reference lets the base store a choice straight in the global, where the next
    // addPortrait() finds it.
    return *kGlobals[category];
}

void Makup_view::wear(int category, int value) {
    wearFigurePart(parts_[kCategoryPart[category]], kParts[kCategoryPart[category]], value);
}

engine::Vec2 Makup_view::particlePoint(int category) const {
    switch (kCategoryPart[category]) {
        case kHair:
            return kHairParticle;
        case kNoseRing:
            return kNoseRingParticle;
        default:
            return kParts[kCategoryPart[category]].position;
    }
}
