/*
 * Shows the puzzle's levels as numbered buttons and starts the board for the one tapped. All
 * twenty buttons are built once in init and the pages share nine grid places; buttons of other
 * pages wait at scale 0, and a page turn shrinks them all before popping in the new page. Whether
 * a level is open is read from the store while its button is built, then carried by the button's
 * opacity, which the touch handler tests. The chosen number reaches the board through the global
 * WhichLevel.
 */
#include "scenes/puzzle/level_select.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/puzzle/puzzle_board.h"
#include "scenes/scene_table.h"

using namespace level_select;

namespace {

constexpr engine::Color4B kBlack{0, 0, 0, 255};

// The label is a child of the button, so it shrinks and grows with it when pages turn. Its
// position counts from the button's corner: on a 150-point picture the number, with dy 5, sits at
// (75, 80) and the time, with dy -30, at (75, 45).
engine::Label* buttonLabel(engine::Sprite* button, const std::string& text, float size, float dy) {
    engine::Label* label = engine::Label::createWithTTF(text, "Marker Felt.ttf", size);
    const engine::Size s = button->getContentSize();
    label->setPosition(s.width / 2, s.height / 2 + dy);
    label->setTextColor(kBlack);
    button->addChild(label, 100);
    return label;
}

// A locked level's padlock, over the lower right of its number; an open
// level shows none, so the two read apart at a glance.
void addPadlock(engine::Sprite* button) {
    engine::Sprite* lock = engine::Sprite::create(kPadlockPicture);
    const engine::Size s = button->getContentSize();
    lock->setPosition(s.width / 2 + kPadlockOffset.x, s.height / 2 + kPadlockOffset.y);
    // One above the labels' 100, so the padlock covers the number where they overlap.
    button->addChild(lock, 101);
}

void goToCorner() {
    engine::Director::instance().replaceScene(createSceneByName("Main_Screen1"),
                                              engine::Transition::fade(0.5f));
}

}  // namespace

bool Levle_Screen::init() {
    if (!SceneLayer::init()) return false;
    Enable_Keyback();

    bg = createSprite(this, "LevelBg.png", engine::Vec2(384, 512), 0, 1, 1);
    CommonClass::FullAd();
    auto* sky = engine::ParticleSystem::create("SkyParticle.plist");
    addChild(sky, 0);
    sky->setPosition(384, 512);
    sky->setScale(1.7f);
    decorateSky(sky);

    const engine::Vec2 top(0, static_cast<float>(3 * i5_Height));
    logo_ = createSprite(this, "coollogo.png", kLogo + top, 0, 0, 0);
    // It grows, flips over once, waits, shrinks, and starts again.
    decorate(logo_,
             engine::RepeatForever::create(engine::Sequence::create(
                 engine::ScaleTo::create(0.5f, 1.1f),
                 engine::EaseElasticInOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.3f),
                 engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.4f, -1.0f, 1.0f),
                 engine::ScaleTo::create(0.4f, 1.0f, 1.0f), engine::DelayTime::create(2.1f),
                 engine::ScaleTo::create(0.5f, 0.0f))),
             1.0f, 1.0f);

    home_ = createSprite(this, "PlayareaHomeBtn.png", kHome + top, 0, 0, 0);
    // One round of the loop lasts 6 seconds. The zero-length ScaleTo at its end snaps the button
    // to nothing, so the next round grows from there.
    decorate(home_,
             engine::RepeatForever::create(engine::Sequence::create(
                 engine::ScaleTo::create(0.5f, 1.1f),
                 engine::EaseElasticInOut::create(engine::ScaleTo::create(0.5f, 1.0f, 0.8f), 0.3f),
                 engine::DelayTime::create(5.0f), engine::ScaleTo::create(0.0f, 0.0f))),
             1.0f, 0.8f);
    if (isIphone5) home_->setScaleY(0.8f);

    // Levels nine apart share a place: 1, 10 and 19 all sit at (175, 744). This is filled first
    // because addLevelButton reads positions_.
    for (int i = 0; i < kLevels; ++i) positions_[static_cast<size_t>(i)] = kGrid[i % kPerPage];
    for (int i = 0; i < kLevels; ++i) addLevelButton(i);

    const engine::Vec2 bottom(0, static_cast<float>(-i5_Height));
    next_ = createSprite(this, "NextBtn_Lv.png", kNext + bottom, 0, 1, 1);
    next_->setOpacity(kUsable);
    previous_ = createSprite(this, "Prv_Btn_Lv.png", kPrevious + bottom, 0, 1, 1);
    // The first page has nothing before it; the dimmed opacity also makes the arrow refuse taps.
    previous_->setOpacity(kDimmed);
    page_ = 0;

    addTouchListener({.withCancelled = false, .swallow = false});
    return true;
}

// i counts from 0 and picks the store keys, while the label shows i + 1. A level is locked when
// its stored value is exactly kLocked; any other value leaves the button at full opacity.
void Levle_Screen::addLevelButton(int i) {
    const auto at = static_cast<size_t>(i);
    engine::Sprite* button = engine::Sprite::create("levelnuber_btn.png");
    addChild(button);
    buttons_[at] = button;
    numbers_[at] = buttonLabel(button, std::to_string(i + 1), 48, kNumberRise);
    button->setPosition(positions_[at]);

    engine::Store& store = engine::store();
    if (timer_work) {
        if (store.getInt(keys::Level_Open_Timer(i)) == kLocked) {
            button->setOpacity(kDimmed);
            addPadlock(button);
        } else if (const float time = store.getFloat(keys::Level_complet_timer(i));
                   time != kNoTime) {
            // The stored time counts clock ticks, not seconds: a win with 60 of 100 ticks left is
            // stored as 40 and reads "40.00". It stays below 100, so it cannot be taken for
            // kNoTime.
            times_[at] = buttonLabel(button, std::to_string(i + 1), 25, -kTimeDrop);
            char text[32];
            std::snprintf(text, sizeof text, "%.02f", static_cast<double>(time));
            times_[at]->setString(text);
        }
    } else if (store.getInt(keys::Level_Open(i)) == kLocked) {
        button->setOpacity(kDimmed);
        addPadlock(button);
    }

    // Scale 0 hides the button and collapses its box, which keeps pages that share places from
    // taking each other's taps.
    button->setScale(0);
    if (i < kPerPage) popIn(i);
}

void Levle_Screen::popIn(int i) {
    buttons_[static_cast<size_t>(i)]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.1f),
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
}

void Levle_Screen::pressArrow(engine::Sprite* arrow) {
    tap_Sound();
    arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f),
                                              engine::ScaleTo::create(0.2f, 1.0f),
                                              engine::DelayTime::create(0.5f)));
}

bool Levle_Screen::onTouchBegan(engine::Touch*) {
    const engine::Vec2 p = location;
    // Opacity says whether the arrow leads anywhere, and its running pulse blocks a second page
    // turn until it ends.
    auto usable = [&p](engine::Sprite* arrow) {
        return arrow->getBoundingBox().containsPoint(p) && arrow->getOpacity() == kUsable &&
               arrow->getNumberOfRunningActions() == 0;
    };
    if (usable(next_)) {
        pressArrow(next_);
        Next_Work();
    } else if (usable(previous_)) {
        pressArrow(previous_);
        Prv_work();
    } else if (home_->getBoundingBox().containsPoint(p)) {
        tap_Sound();
        bg->runAction(engine::DelayTime::create(15.0f));
        home_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f, 0.8f),
            engine::DelayTime::create(0.5f), engine::CallFunc::create(goToCorner)));
    }

    for (int i = 0; i < kLevels; ++i) {
        engine::Sprite* button = buttons_[static_cast<size_t>(i)];
        if (!button->getBoundingBox().containsPoint(p) || button->getOpacity() != kUsable) continue;
        tap_Sound();
        bg->runAction(engine::DelayTime::create(15.0f));
        // Set before the scene is created, because HelloWorld::init reads WhichLevel when the
        // callback runs 0.9 seconds later.
        WhichLevel = i + 1;
        button->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
            engine::DelayTime::create(0.5f), engine::CallFunc::create([] {
                engine::Director::instance().replaceScene(
                    HelloWorld::createScene(), sceneChange(engine::Transition::slideInR(0.5f)));
            })));
        break;
    }
    return true;
}

void Levle_Screen::hideButtons() {
    // A page still popping in would otherwise grow back over the new one.
    for (engine::Sprite* b : buttons_) {
        b->stopAllActions();
        b->setScale(0);
    }
}

void Levle_Screen::Next_Work() {
    // The last button of the page shown. Read from the page rather than from
    // the buttons' scales: those are still small while the page pops in.
    const int last = std::min(page_ * kPerPage + kPerPage - 1, kLevels - 1);
    hideButtons();
    ++page_;
    for (int i = last + 1; i <= last + kPerPage && i < kLevels; ++i) popIn(i);
    // Leaving page 0, last is 8 and 18 > 19 fails, so the arrow stays usable. Leaving page 1, last
    // is 17 and 27 > 19 holds, so it is dimmed on page 2, which ends with level 20.
    if (last + 10 > kLevels - 1) next_->setOpacity(kDimmed);
    if (previous_->getOpacity() != kUsable) previous_->setOpacity(kUsable);
}

// Relies on there being three pages: a step back lands on page 0 or on page 1, whose buttons are 9
// to 17. The dimmed arrow on page 0 keeps page_ from going below 0.
void Levle_Screen::Prv_work() {
    hideButtons();
    --page_;
    if (page_ == 0) {
        previous_->setOpacity(kDimmed);
        for (int i = 0; i < kPerPage; ++i) popIn(i);
    } else {
        for (int i = kPerPage; i < 2 * kPerPage; ++i) popIn(i);
    }
    next_->setOpacity(kUsable);
}

void Levle_Screen::describeState(SceneState& state) const {
    state.add("page", page_);
    state.add("mode", timer_work ? "timed" : "normal");
}

void Levle_Screen::onTouchEnded(engine::Touch*) {
    engine::logf("Vec2(%3.0f,%3.0f)", static_cast<double>(location.x),
                 static_cast<double>(location.y));
}

void Levle_Screen::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    bg->runAction(engine::DelayTime::create(15.0f));
    goToCorner();
}
