// The mini-game corner.
#include "scenes/menus/minigame_corner.h"

#include <cstdio>

#include "app/effects.h"
#include "app/globals.h"
#include "app/keys.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/menus/minigame_corner_layout.h"
#include "scenes/scene_table.h"

namespace mc = minigame_corner;

// Lays out the mini-game corner and turns a touch on one of its four buttons, or the back key,
// into a single scene change. Mode and home taps pass through bounceThenLeave, while the arcade
// tap and the back key call leave directly; leave_'s flag admits one caller. The tap lock is no
// variable but a delay action running on the background, which locked() looks for. The timed mode
// is handed on through the shared `timer_work`, cleared on entry and set by the master button.
bool Main_Screen1::init() {
    if (!SceneLayer::init()) return false;
    addKeyListener();
    timer_work = false;

    arcade_ =
        createSprite(this, "MiniGameBtn.png", mc::kArcade, 10, mc::kArcadeScale, mc::kArcadeScale);
    const engine::Size size = arcade_->getContentSize();
    // As a child of the arcade button the circle takes its scale too: a 400-pixel picture shows
    // 400 x 0.3 x 1.5 = 180 points wide in the layer.
    engine::Sprite* circle =
        createSprite(arcade_, "playarea_circle_3.png",
                     engine::Vec2(size.width / 2, size.height / 2), 0, 0.3f, 0.3f);
    decorate(circle, engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));

    createPuzzleKeysOnce();

    bg = createSprite(this, "MainscreenBg.png", engine::Vec2(384, 512), 0, 1, 1);
    auto* sky = engine::ParticleSystem::create("SkyParticle.plist");
    addChild(sky, 0);
    sky->setPosition(384, 512);
    sky->setScale(mc::kSkyScale);
    decorateSky(sky);
    // The squeeze is about the centre, so positions above the 1024-point screen come back into
    // view: home at y 1070 appears at 512 + 558 x 0.8 = 958.4. The background's 1.25 cancels it,
    // since 0.8 x 1.25 = 1.
    setScaleY(mc::kLayerScaleY);
    bg->setScaleY(mc::kBackgroundScaleY);

    addButtons();
    // The arcade button ignores the tap lock, so the scene checks it itself
    // for the others rather than letting the skeleton swallow every touch.
    setTapLockNode(nullptr);
    addTouchListener();
    return true;
}

void Main_Screen1::createPuzzleKeysOnce() {
    engine::Store& store = engine::store();
    // Later visits stop here, so levels opened since the first visit are not closed again.
    if (store.getBool(keys::fist_time)) return;
    for (int i = 0; i < mc::kPuzzleLevels; ++i) {
        store.setInt(keys::Level_Open(i), mc::kLevelClosed);
        store.setInt(keys::Level_Open_Timer(i), mc::kLevelClosed);
        store.setFloat(keys::Level_complet_timer(i), static_cast<float>(mc::kLevelClosed));
    }
    // Reopens level 0 in both modes after the loop closed all 20. Its timed result stays at 500,
    // as no win has been recorded.
    store.setInt(keys::Level_Open(0), 0);
    store.setInt(keys::Level_Open_Timer(0), 0);
    // Marked done last: a game killed half-way through does it all again next
    // time instead of leaving levels missing (a missing key reads as open).
    store.setBool(keys::fist_time, true);
}

void Main_Screen1::addButtons() {
    // The mode buttons start at scale 0, so the first half second grows them from nothing; later
    // rounds begin at 1.0. A round lasts 1.5 s plus the rest: 3 s for normal, 4.5 s for master.
    auto modePulse = [](float rest) {
        return engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.1f),
            engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(rest)));
    };
    normal_ = createSprite(this, "NormalMode.png", mc::kNormalMode, 0, 0, 0);
    normal_->runAction(modePulse(1.5f));
    master_ = createSprite(this, "MasterMode.png", mc::kMasterMode, 0, 0, 0);
    master_->runAction(modePulse(3.0f));
    home_ = createSprite(this, "PlayareaHomeBtn.png", mc::kHome, 0, 0, 0);
    // Each round ends by dropping the button to 0 in no time, so the next one pops it in anew,
    // about every 6 seconds.
    decorate(home_,
             engine::RepeatForever::create(engine::Sequence::create(
                 engine::ScaleTo::create(0.5f, 1.1f),
                 engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.3f),
                 engine::DelayTime::create(5.0f), engine::ScaleTo::create(0.0f, 0.0f))),
             1.0f, 1.0f);
}

bool Main_Screen1::locked() const {
    // Works because the lock's delay is the only action this scene runs on the background; another
    // action there would lock the buttons as well.
    return bg->getNumberOfRunningActions() > 0;
}

bool Main_Screen1::onTouchBegan(engine::Touch*) {
    const engine::Vec2 p = location;
    if (arcade_->isVisible() && arcade_->getBoundingBox().containsPoint(p)) {
        tapArcade();
    } else if (normal_->getBoundingBox().containsPoint(p) && !locked()) {
        engine::Director::instance().setInputEnabled(false);
        bounceThenLeave(normal_, "Levle_Screen");
    } else if (master_->getBoundingBox().containsPoint(p) && !locked()) {
        engine::Director::instance().setInputEnabled(false);
        // Both modes open the same scene, so the flag has to be set before it is built.
        timer_work = true;
        bounceThenLeave(master_, "Levle_Screen");
    } else if (home_->getBoundingBox().containsPoint(p) && !locked()) {
        bounceThenLeave(home_, "LoadingScreen");
    }
    return true;
}

void Main_Screen1::tapArcade() {
    bg->runAction(engine::DelayTime::create(mc::kTapLockSeconds));
    tap_Sound();
    arcade_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.6f),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, mc::kArcadeScale))));
    // Does not wait for the bounce: the 0.4 s pop plays while the one-second fade is already
    // running.
    leave("MainLevleScreen", 1.0f);
}

void Main_Screen1::bounceThenLeave(engine::Sprite* button, const char* next) {
    bg->runAction(engine::DelayTime::create(mc::kTapLockSeconds));
    tap_Sound();
    // The scene changes 0.9 s after the tap, then fades for 0.5 s, well within the 15 s lock.
    // `next` is kept as a bare pointer until then, so callers must pass text that lives on, such
    // as a literal.
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this, next] { leave(next, 0.5f); })));
}

void Main_Screen1::leave(const char* next, float fadeSeconds) {
    // The arcade button works through the home button's bounce; whichever asks
    // first leaves, so the arcade menu is not cut short by the loading scene.
    if (leaving_) return;
    // Set before the next scene is built, so a later request returns without building another.
    leaving_ = true;
    engine::Director::instance().replaceScene(createSceneByName(next),
                                              engine::Transition::fade(fadeSeconds));
}

void Main_Screen1::onTouchEnded(engine::Touch*) {
    char text[48];
    // Rounds to whole points and pads to three places: (80.4, 1070.2) gives "Vec2( 80,1070)". The
    // size argument cuts longer text to fit the buffer.
    std::snprintf(text, sizeof text, "Vec2(%3.0f,%3.0f)", location.x, location.y);
    engine::log(text);
}

void Main_Screen1::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    engine::Director::instance().setInputEnabled(false);
    // Skips the tap lock, so the back key can still win while a button is bouncing.
    leave("Level_Screen", 1.0f);
}

void Main_Screen1::describeState(SceneState& state) const {
    state.add("tapLock", locked());
    state.add("leaving", leaving_);
}
