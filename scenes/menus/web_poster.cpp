// The promotion poster over the title screen.
#include "scenes/menus/web_poster.h"

#include "app/app_settings.h"
#include "app/effects.h"
#include "app/keys.h"
#include "app/parental_gate.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/services/services.h"
#include "scenes/menus/main_screen_layout.h"

// Shows one promoted game over a dimmer and keeps touches from the screen below until it is
// closed. init picks the entry from the stored number and flies the poster in; a tap then either
// closes it or opens the entry's address behind the parental gate. Closing stores the next number
// once the poster is out, then removes the whole layer.
bool WebPoster::init() {
    if (!ListenerSwitchLayer::init()) return false;
    addKeyListenerAfterFirstSecond();
    addTouchListener({.withCancelled = false, .swallow = true});
    engine::Director::instance().setInputEnabled(true);

    dimmer_ = createSprite(this, "Black_bg.png", center, 0, 1, 1);
    dimmer_->setGlobalZOrder(main_screen::kPosterGlobalZ);
    dimmer_->setOpacity(main_screen::kDimmerOpacity);

    // Both arrays hold two entries, so the promoted count must not exceed 2.
    for (int i = 0; i < app_settings::kPromotedGameCount; ++i) {
        posters_[i] = app_settings::kPromotedGames[i].poster;
        addresses_[i] = app_settings::kPromotedGames[i].storeAddress;
    }
    // A stored number that names no poster (a damaged or future store) shows
    // the first one rather than nothing.
    const int n = engine::store().getInt(keys::PosterNo);
    shown_ = n == 0 || n == 1 ? n : 0;

    poster_ = createSprite(this, posters_[shown_],
                           center + engine::Vec2(0, main_screen::kPosterStartRise), 0, 1, 1);
    poster_->setVisible(false);
    poster_->setGlobalZOrder(main_screen::kPosterGlobalZ);
    // Hidden for 0.3 s and then 0.8 s in flight, the poster settles 1.1 s after it starts.
    poster_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::Show::create(),
        engine::EaseBackInOut::create(engine::MoveTo::create(0.8f, center))));

    close_ = createSprite(poster_, "close.png", main_screen::kPosterClose, 0, 1, 1);
    close_->setGlobalZOrder(main_screen::kPosterGlobalZ);
    return true;
}

bool WebPoster::onTouchBegan(engine::Touch*) {
    // The close button is the poster's child, so its box is in poster space; converting at each
    // touch keeps the test right while the poster moves.
    const engine::Vec2 inPoster = poster_->convertToNodeSpace(convertToWorldSpace(location));
    if (close_->getBoundingBox().containsPoint(inPoster)) {
        // The button reacts once: a second tap while the poster flies off
        // would advance the poster number twice.
        if (!closing_) close();
    } else if (poster_->getBoundingBox().containsPoint(location)) {
        TapButton();
        ParentalGate::guard(GateReason::Poster, this,
                            [this] { engine::platform().openUrl(addresses_[shown_]); });
    }
    return true;
}

void WebPoster::close() {
    closing_ = true;
    TapButton();
    // Wraps round: with two games, 0 leads to 1 and 1 back to 0.
    const int next = (shown_ + 1) % app_settings::kPromotedGameCount;
    poster_->runAction(
        engine::Sequence::create(engine::EaseBackInOut::create(engine::MoveTo::create(
                                     1.0f, center + engine::Vec2(0, main_screen::kPosterExitRise))),
                                 engine::CallFunc::create([next] {
                                     engine::store().setInt(keys::PosterNo, next);
                                     engine::store().flush();
                                 })));
    // The flight takes 1.0 s and the number is saved at its end; waiting 1.2 s leaves time for
    // that before the layer and its children go.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(1.2f), engine::RemoveSelf::create()));
}

void WebPoster::describeState(SceneState& state) const {
    state.add("poster", shown_);
    state.add("closing", closing_);
}
