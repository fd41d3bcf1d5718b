/*
 * Reveals the haldi by rubbing out a canvas. The plain groom, the haldi-covered groom and a canvas
 * with a copy of the plain one are stacked in that order, so each erased spot shows the haldi
 * below. strokeOn_ links the touch handlers: a press on the bowl sets it, moves erase and collect
 * checkpoints only while it is set, and lifting the finger or finishing clears it. The last
 * checkpoint calls complete(), which starts the next button's pulse and so makes it tappable.
 */
#include "scenes/wedding/groom_haldi.h"

#include "app/effects.h"
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/runtime/touch.h"
#include "engine/services/services.h"
#include "scenes/scene_table.h"
#include "scenes/wedding/erasing_trail.h"
#include "scenes/wedding/groom_haldi_layout.h"
#include "scenes/wedding/leave_for_loading.h"

namespace {

namespace L = haldi_layout;

engine::Vec2 vec(LayoutPoint p) {
    return {p.x, p.y};
}

}  // namespace

bool Boy_haldi::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener();

    const bool wide = visibleSize.width > visibleSize.height;
    bg = createSprite(this, "Boy_haldi_Bg.png", center, 0, 1, 1);
    maintan = 5;
    bowl_ = createSprite(this, "Boy_haldi_Bowl.png", vec(L::kBowl), 0, 1, 1);
    plate_ = createSprite(this, "Mahdi_tabul.png", vec(L::kPlate), 0, 1, 1);
    groom_ = createSprite(this, "Boy_haldi_Character1.png", vec(L::kGroom), 0, 1, 1);
    // Order 5 puts the closed eyes above the canvas at 0, so a blink is seen over both the plain
    // and the revealed face.
    closedEyes_ = createSprite(this, "Boy_haldi_Eb.png", vec(L::kClosedEyes), 5, 1, 1);
    closedEyes_->setVisible(false);
    startBlinking();
    groomHaldi_ = createSprite(this, "Boy_haldi_Haldi.png", vec(L::kGroomHaldi), 0, 1, 1);
    // Comes after both pictures of the groom: the canvas has to lie over them, and it is filled
    // from groom_.
    addGroom();

    markers_.create(this, L::kCheckpoints, L::kMarkerCount, 10);
    hand_ = createSprite(this, "Boy_haldi_Hand.png", vec(L::kHandRest), 10, 1, 1);
    home_ = createSprite(this, "menu.png", vec(wide ? L::kHomeWide : L::kHome), 0, 1, 1);
    next_ =
        createSprite(this, "Setting_Btn_next.png", vec(wide ? L::kNextWide : L::kNext), 0, 1, 1);
    // At scale 0 the button has no area to tap; the pulse in complete() gives it its size.
    next_->setScale(0);
    home_->setScaleY(0.8f);
    return true;
}

void Boy_haldi::startBlinking() {
    // One blink rate per visit, 1 to 5 s between blinks.
    const float d = static_cast<float>(1 + engine::random().next() % 5);
    engine::Sprite* eyes = closedEyes_;
    // The wait repeats on the layer, but the hide runs on the eyes themselves. A blink that is
    // open when complete() stops the layer's actions therefore still closes.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(d), engine::CallFunc::create([eyes] {
                                     eyes->setVisible(true);
                                     eyes->runAction(engine::Sequence::create(
                                         engine::DelayTime::create(0.2f), engine::Hide::create()));
                                 }))));
}

void Boy_haldi::addGroom() {
    const engine::Size design = engine::Director::instance().designSize();
    // The canvas has the size of the whole design and is centred, not cut to the groom, so
    // refillCanvas() can draw him where he stands on screen.
    canvas_ =
        engine::Canvas::create(static_cast<int>(design.width), static_cast<int>(design.height));
    canvas_->setPosition(center);
    addChild(canvas_, 0);
    brush_ = createSprite(this, "fire.png", center, 0, 1, 1);
    // The sprite stays parked out of sight; strokes take only its picture name and scale for
    // eraseTrail().
    brush_->setPosition(vec(L::kParked));
    brush_->setBlendFunc(engine::BlendFunc::ERASE);
    brush_->setScale(L::kBrushScale);
    brush_->setLocalZOrder(-1);
    refillCanvas(canvas_, groom_);
}

bool Boy_haldi::onTouchBegan(engine::Touch*) {
    // These sprites are direct children of the layer, so the touch can be compared with their
    // boxes without conversion.
    if (home_->getBoundingBox().containsPoint(location)) {
        leave(home_, false);
    } else if (next_->getBoundingBox().containsPoint(location)) {
        leave(next_, true);
    } else if (bowl_->getBoundingBox().containsPoint(location) && !strokeOn_) {
        // Only a press on the bowl starts a stroke; a finger put down elsewhere moves without
        // effect.
        strokeOn_ = true;
        TapItem();
        TapEffect(bowl_);
    }
    return true;
}

void Boy_haldi::leave(engine::Sprite* button, bool next) {
    TapItem();
    tap_Effect(button);
    bg->runAction(engine::DelayTime::create(50.0f));
    // Records which button was pressed, false for home and true for next, before the change of
    // scene starts.
    TapNext = next;
    leaveForLoadingScene(this);
}

void Boy_haldi::onTouchMoved(engine::Touch* touch) {
    if (!strokeOn_) return;
    hand_->setVisible(true);
    hand_->setPosition(location);
    // Erasing from the previous point to the current one leaves no gaps on a quick move: 30 points
    // of travel clear about 30 overlapping squares, each 32 x 5 = 160 points wide.
    eraseTrail(canvas_, brush_->getPictureFile(), brush_->getScale(), touch->getLocation(),
               touch->getPreviousLocation());
    // The hand's whole box collects checkpoints, not just the fingertip. There are 43 points in
    // the table, the last a repeat, so 42 must be reached.
    markers_.pass(hand_->getBoundingBox(), L::kMarkerCount, [this] { complete(); });
}

void Boy_haldi::complete() {
    hand_->setVisible(false);
    // The finger is still down here, so this makes the remaining moves of the same touch do
    // nothing.
    strokeOn_ = false;
    // The same little burst and chime as a finished mehndi, on the groom.
    setParticle(this, groom_->getPosition(), false);
    // Runs on the button and not on the layer, so the stopAllActions() below does not end it.
    next_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.2f, 0.8f))));
    // Wipes what the strokes missed, leaving the haldi-covered picture fully visible.
    canvas_->clear(0, 0, 0, 0);
    // The blinking stops with the layer's actions.
    stopAllActions();
}

// Lifting the finger ends the stroke but keeps what was erased; the bowl must be pressed again to
// go on.
void Boy_haldi::onTouchEnded(engine::Touch*) {
    hand_->setPosition(vec(L::kHandRest));
    strokeOn_ = false;
}

void Boy_haldi::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    TouchOff();
    engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                              engine::Transition::fade(1.0f));
}

bool Boy_haldi::isNextShown() const {
    // The pulse from complete() never ends by itself, so a running action serves as the sign that
    // the haldi is done.
    return next_->getNumberOfRunningActions() > 0;
}

void Boy_haldi::describeState(SceneState& state) const {
    state.add("reached", markers_.reached());
    state.add("stroke", strokeOn_);
    state.add("done", isNextShown());
}
