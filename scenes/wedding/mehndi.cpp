/*
 * Lets the player draw a henna design by rubbing away a canvas that hides it. A tap on a thumbnail
 * only records the choice; the next move with the cone refills the canvas, swaps the design
 * underneath and slides the panel away. Moves erase along the finger's path and test the
 * checkpoints, and the last one needed clears the canvas and shows the next button. Between the
 * touch handlers, drawing_ tells that the cone is in hand and pending_ that a chosen design is not
 * in place yet.
 */
#include "scenes/wedding/mehndi.h"

#include <string>

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"
#include "scenes/scene_table.h"
#include "scenes/wedding/erasing_trail.h"
#include "scenes/wedding/leave_for_loading.h"

namespace {

namespace L = mehndi_layout;

engine::Vec2 vec(LayoutPoint p) {
    return {p.x, p.y};
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}

// Grows a button a little and settles it back, as a tap answer.
engine::Action* pulse() {
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                    engine::ScaleTo::create(0.2f, 1.0f));
}

}  // namespace

bool Lag_Mhedi::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener({.withCancelled = false, .swallow = false});
    // Must be set before addContent and addPanel, which read pictures and positions through view_.
    // It points at one of two constants, so it stays valid for the scene's life.
    view_ = &L::view(choise_mhedi_View);
    drawing_ = false;
    pending_ = false;
    maintan = view_->maintan;
    addContent();
    addPanel();
    drawingCone_ = createSprite(this, "Used_kone.png", vec(L::kParked), 10, L::kDrawingConeScale,
                                L::kDrawingConeScale);
    drawingCone_->setRotation(L::kDrawingConeRotation);
    home_ = createSprite(this, "menu.png", vec(L::kHome), 0, 1, 0.8f);
    next_ = createSprite(this, "Setting_Btn_next.png", vec(view_->nextAt), 0, 1, 0.8f);
    // Opacity doubles as the next button's state: onTouchBegan and isNextShown accept it only at
    // 255, which complete() sets.
    next_->setOpacity(0);
    refillCanvas(canvas_, limb_);
    return true;
}

void Lag_Mhedi::addContent() {
    const bool hands = view_ == &L::kHands;
    bg = createSprite(this, view_->background, vec({384, 512}), 0, 1, L::kBackgroundScaleY);
    limb_ = createSprite(this, view_->limb, vec(view_->limbAt), 0, 1, 1);
    createSprite(this, "Lag_panel.png", vec(L::kStrip), 5, 1, L::kStripScaleY);
    design_ = createSprite(this, numbered(view_->designPrefix, 1), vec(view_->designAt), 0, 1, 1);
    designButton_ = createSprite(this, view_->designButton, vec(L::kDesignButton), 5, 1, 1);
    coneTrigger_ = createSprite(this, "Lag_kone.png", vec(L::kConeTrigger), 5, 1, 1);
    coneTrigger_->setOpacity(0);
    // The plate sits where the trigger's own points put it, but as the
    // layer's child: a child of the transparent trigger would vanish with it.
    // Drawn right after the invisible trigger, it looks as if drawn under it.
    const engine::Vec2 plateAt =
        convertToNodeSpace(coneTrigger_->convertToWorldSpace(vec(L::kPlateInTrigger)));
    createSprite(this, "Lag_thali.png", plateAt, 5, 1, 1);
    cone_ = createSprite(this, "Lag_kone.png", vec(L::kCone), 5, 1, 1);
    createSprite(this, view_->decoration, vec(view_->decorationAt), 10, 1, 1);
    if (hands) createSprite(this, "Hand_nail.png", vec(L::kMirroredNail), 10, -1, 1);
    // The last checkpoint gets no marker, so the 25 points of the hands make 24 markers and the 26
    // of the feet make 25.
    markers_.create(this, view_->checkpoints, view_->checkpointCount - 1, 10);
    const engine::Size design = engine::Director::instance().designSize();
    canvas_ =
        engine::Canvas::create(static_cast<int>(design.width), static_cast<int>(design.height));
    canvas_->setPosition(center);
    // Same z order as the design but added later, so the canvas is drawn over it and hides it
    // until strokes erase holes.
    addChild(canvas_, 0);
    brush_ = createSprite(this, "fire.png", vec(L::kParked), 0, L::kStampScale, L::kStampScale);
    brush_->setLocalZOrder(-1);
    brush_->setBlendFunc(engine::BlendFunc::ERASE);
}

void Lag_Mhedi::addPanel() {
    panel_ = engine::Layer::create();
    panel_->setPosition(vec(L::kPanelHidden));
    addChild(panel_, 10);
    createSprite(panel_, "Lag_panel.png", vec(L::kPanelStrip), 10, 1, 1);
    prevArrow_ = createSprite(panel_, "Lag_back.png", vec(L::kPrevArrow), 10, 1, 1);
    prevArrow_->setOpacity(L::kArrowDisabled);
    nextArrow_ = createSprite(panel_, "Lag_next.png", vec(L::kNextArrow), 10, 1, 1);
    // The ten thumbnails share two places, and scale alone tells which page shows. Index 0 is
    // design 1, so an even index takes the place for odd designs.
    for (int k = 0; k < L::kDesignCount; ++k) {
        const float s = k < 2 ? 1.0f : 0.0f;
        thumbs_[k] = createSprite(panel_, numbered(view_->thumbPrefix, k + 1),
                                  vec(k % 2 == 0 ? L::kThumbOdd : L::kThumbEven), 10, s, s);
    }
}

// Hides all thumbnails, then grows the two of page_: page 2 shows indexes 4 and 5, which are
// designs 5 and 6. A page outside 0 to 4 shows none.
void Lag_Mhedi::next_Prv_Wrok() {
    for (engine::Sprite* t : thumbs_) t->setScale(0);
    prevArrow_->setOpacity(255);
    nextArrow_->setOpacity(255);
    if (page_ < 0 || page_ >= L::kPageCount) return;
    if (page_ == 0) prevArrow_->setOpacity(L::kArrowDisabled);
    if (page_ == L::kPageCount - 1) nextArrow_->setOpacity(L::kArrowDisabled);
    for (int k = 2 * page_; k < 2 * page_ + 2; ++k)
        thumbs_[k]->runAction(
            engine::EaseElasticIn::create(engine::ScaleTo::create(0.2f, 1.0f), 0.2f));
}

// The panel's children are placed in its own coordinates, so the point goes through world space
// into them; the test therefore holds wherever the panel has slid to.
bool Lag_Mhedi::hitsInPanel(engine::Sprite* sprite, const engine::Vec2& p) const {
    const engine::Vec2 inPanel = panel_->convertToNodeSpace(convertToWorldSpace(p));
    return sprite->getBoundingBox().containsPoint(inPanel);
}

bool Lag_Mhedi::onTouchBegan(engine::Touch*) {
    const engine::Vec2 p = location;
    if (home_->getBoundingBox().containsPoint(p)) {
        leave(home_, false);
    } else if (next_->getBoundingBox().containsPoint(p) && next_->getOpacity() == 255) {
        leave(next_, true);
    }
    // A disabled arrow stands at opacity 150 and fails this test, which is what keeps page_ within
    // 0 to 4.
    if (hitsInPanel(prevArrow_, p) && prevArrow_->getOpacity() == 255) {
        turnPage(prevArrow_, -1);
    } else if (hitsInPanel(nextArrow_, p) && nextArrow_->getOpacity() == 255) {
        turnPage(nextArrow_, +1);
    }
    // The tap only notes the design, counted from 1: index 3 is design 4. The current drawing
    // stays until onTouchMoved puts the new one in place.
    for (int k = 0; k < L::kDesignCount; ++k) {
        if (!hitsInPanel(thumbs_[k], p)) continue;
        TapItem();
        thumbs_[k]->runAction(pulse());
        pending_ = true;
        chosen_ = k + 1;
        break;
    }
    if (designButton_->getBoundingBox().containsPoint(p)) {
        TapItem();
        bg->runAction(engine::DelayTime::create(1.5f));
        panel_->runAction(engine::MoveTo::create(0.3f, vec(L::kPanelShown)));
    } else if (coneTrigger_->getBoundingBox().containsPoint(p)) {
        TapItem();
        drawing_ = true;
        cone_->setScale(0);
        drawingCone_->setVisible(true);
        drawingCone_->setPosition(p);
    }
    return true;
}

void Lag_Mhedi::turnPage(engine::Sprite* arrow, int step) {
    TapItem();
    arrow->runAction(pulse());
    TapButton();
    bg->runAction(engine::DelayTime::create(1.0f));
    page_ += step;
    next_Prv_Wrok();
}

void Lag_Mhedi::leave(engine::Sprite* button, bool next) {
    TapItem();
    tap_Effect(button);
    bg->runAction(engine::DelayTime::create(50.0f));
    TapNext = next;
    leaveForLoadingScene(this);
}

void Lag_Mhedi::onTouchMoved(engine::Touch* touch) {
    if (!drawing_) return;
    drawingCone_->setPosition(location);
    // Refilling covers the strokes already drawn, so the new design starts hidden instead of
    // showing through the old holes.
    if (pending_) {
        refillCanvas(canvas_, limb_);
        design_->setTexture(numbered(view_->designPrefix, chosen_));
        pending_ = false;
        panel_->runAction(engine::MoveTo::create(0.3f, vec(L::kPanelHidden)));
    }
    eraseTrail(canvas_, brush_->getPictureFile(), L::kStampScale, touch->getLocation(),
               touch->getPreviousLocation(), engine::Vec2(0, L::kConeTipLift));
    // With the cone at (300, 400) the square spans x 260 to 410 and y 450 to 600, which takes in
    // the tip above the finger. Two markers may be missed: of the hands' 24, 22 are enough.
    const engine::Vec2 cone = drawingCone_->getPosition();
    const engine::Rect reach(cone.x + L::kReachCorner.x, cone.y + L::kReachCorner.y, L::kReachSize,
                             L::kReachSize);
    markers_.pass(reach, markers_.size() - 2, [this] { complete(); });
}

void Lag_Mhedi::complete() {
    next_->setOpacity(255);
    tap_scal_Effect(next_);
    setParticle(this, engine::Vec2(384, 520), false);
    // An empty canvas hides nothing, so the rest of the design appears without being drawn.
    canvas_->clear(0, 0, 0, 0);
    stopAllActions();
}

void Lag_Mhedi::onTouchEnded(engine::Touch*) {
    if (!drawing_) return;
    bg->runAction(engine::DelayTime::create(1.2f));
    engine::Sprite* cone = cone_;
    engine::Sprite* drawingCone = drawingCone_;
    // drawing_ stays true for the 0.3 seconds the cone flies back and drops only when it lands,
    // together with the swap to the cone on the plate.
    drawingCone_->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.3f, vec(L::kCone)),
                                 engine::CallFunc::create([this, cone, drawingCone] {
                                     cone->setScale(1);
                                     drawingCone->setVisible(false);
                                     drawing_ = false;
                                 })));
}

// Back leaves at once, without the one second wait of leave(), and does not touch TapNext.
void Lag_Mhedi::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    TouchOff();
    engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                              engine::Transition::fade(1.0f));
}

bool Lag_Mhedi::isNextShown() const {
    return next_->getOpacity() == 255;
}

void Lag_Mhedi::describeState(SceneState& state) const {
    state.add("view", view_ == &L::kHands ? "hands" : "feet");
    state.add("page", page_);
    state.add("design", chosen_);
    state.add("pending", pending_);
    state.add("drawing", drawing_);
    state.add("reached", markers_.reached());
    state.add("done", isNextShown());
}
