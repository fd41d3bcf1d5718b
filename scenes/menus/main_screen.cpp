// The title screen.
#include "scenes/menus/main_screen.h"

#include "app/app_settings.h"
#include "app/common_class.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/grown_up_layout.h"
#include "app/grown_up_panel.h"
#include "app/keys.h"
#include "app/parental_gate.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"
#include "engine/services/services.h"
#include "scenes/menus/loading_screen.h"
#include "scenes/menus/main_screen_layout.h"
#include "scenes/menus/more_game_badge.h"
#include "scenes/menus/web_poster.h"

namespace {

// Builds the title screen's nodes, then runs them from timed actions and taps. init creates the
// badge and poster, the background, bride and buttons, and starts the music; one scheduled
// callback squeezes the running scene later. A touch is tested against the privacy link, the gear,
// play and music in that order, and only play replaces the scene. The shared flag `music` outlives
// the scene, so the button's picture and the volume are set from it on entry, and the picture and
// pulses are refreshed when the grown-ups' panel calls back.
constexpr const char* kScaleFirstTimeKey = "ScaleFirstTime";
constexpr const char* kSoundOn = "sound_on.png";
constexpr const char* kSoundOff = "SoundOff.png";

// The attention pulse of the title and the two buttons: every e seconds a
// half-second squeeze to 0.8 and back to the node's own scale. The waits are
// drawn whether or not the pulses run, so calm motion leaves the game's
// random numbers as they were.
float pulseWait() {
    // The remainder keeps the wait at 3, 4 or 5 seconds: a draw of 7 gives 3 + 7 % 3 = 4.
    return static_cast<float>(3 + engine::random().next() % 3);
}

engine::Action* pulseEvery(float e, float rest, float restY) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(e), engine::ScaleTo::create(0.5f, 0.8f),
                                 engine::ScaleTo::create(0.5f, rest, restY)));
}

}  // namespace

bool Main_Screen::init() {
    if (!DispatcherSwitchLayer::init()) return false;
    addKeyListener();
    addTouchListener();
    maintan = 1;

    // The badge must exist before addButtonsAndTitle, whose showMotion call reaches into it. Order
    // 50 keeps it and the poster above the nodes added later at 0 and 20.
    badge_ = moregame::create();
    addChild(badge_, 50);
    poster_ = WebPoster::create();
    addChild(poster_, 50);

    bg = createSprite(this, "Main_Screen_bg.png", center, 0, 1, 1);
    addBride();
    addButtonsAndTitle();
    // Comes after the buttons because it may change the music button's picture.
    startMusic();

    privacy_ = engine::Label::createWithTTF("Privacy Policy", "Marker Felt.ttf",
                                            main_screen::kPrivacyFontSize);
    privacy_->setTextColor(engine::Color4B{255, 255, 0, 255});
    privacy_->setPosition(main_screen::kPrivacy);
    addChild(privacy_, 20);

    gear_ = createSprite(this, "GrownUpGear.png", grown_up_layout::kGear, 20, 1, 1);

    // Scheduled rather than called here because init can run before any scene is running. The key
    // lets the callback take itself off the schedule.
    schedule([this](float) { ScaleFirstTime(); }, kScaleFirstTimeKey);
    return true;
}

void Main_Screen::addBride() {
    bride_ = createSprite(this, "Main_Screen_Char.png", main_screen::kBride, 0, 1, 1);
    closedEyes_ = createSprite(this, "main_char_Eb.png", main_screen::kBride, 0, 1, 1);
    closedEyes_->setVisible(false);
    // She blinks every d seconds, d picked once per visit; the eyes reopen 0.2 s
    // later on the bride's own clock.
    const float d = static_cast<float>(1 + engine::random().next() % 5);
    // The wait is 1 to 5 seconds, so the 0.2 s the eyes stay shut are over before the next blink
    // begins. The loop runs on the layer and the reopening on the bride, so the loop does not wait
    // for the eyes.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(d), engine::CallFunc::create([this] {
            closedEyes_->setVisible(true);
            bride_->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f),
                engine::CallFunc::create([this] { closedEyes_->setVisible(false); })));
        }))));
}

void Main_Screen::addButtonsAndTitle() {
    play_ =
        createSprite(this, "paly_btne.png", main_screen::kPlay, 0, 1, main_screen::kButtonScaleY);
    music_ = createSprite(this, kSoundOn, main_screen::kMusic, 0, 1, main_screen::kButtonScaleY);
    title_ = createSprite(this, "Main_Screen_title.png", main_screen::kTitle, 0, 1, 1);
    // The draws go title, music, play, after the bride's own; changing their order changes which
    // node gets which wait.
    titleWait_ = pulseWait();
    musicWait_ = pulseWait();
    showMotion();
    // Play is what the title waits for, so its pulse is not decoration.
    play_->runAction(pulseEvery(pulseWait(), 1.0f, main_screen::kButtonScaleY));
}

void Main_Screen::showMotion() {
    const std::pair<engine::Sprite*, float> pulsing[] = {{title_, titleWait_},
                                                         {music_, musicWait_}};
    for (const auto& [node, wait] : pulsing) {
        const float restY = node == music_ ? main_screen::kButtonScaleY : 1.0f;
        if (calmMotion()) {
            // Stopping can catch a pulse half-way, so the resting scale is put back by hand.
            node->stopAllActions();
            node->setScale(1.0f, restY);
        } else if (node->getNumberOfRunningActions() == 0) {
            // Started only on an idle node, so calling showMotion again does not stack a second
            // pulse on the first.
            node->runAction(pulseEvery(wait, 1.0f, restY));
        }
    }
    badge_->showMotion();
}

void Main_Screen::startMusic() {
    // The track starts even when music is off and is merely silenced, so tapMusic can bring it
    // back with the volume alone.
    engine::audio().playMusic("bg.mp3", true);
    // Music switched off stays off across visits (until the next launch).
    if (!music) {
        music_->setTexture(kSoundOff);
        engine::audio().setMusicVolume(0.0f);
    }
}

void Main_Screen::showMusicSwitch() {
    // Changes the picture only; the volume is left as it is.
    music_->setTexture(music ? kSoundOn : kSoundOff);
}

void Main_Screen::ScaleFirstTime() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    // Leaves the callback scheduled, so it tries again until a scene is running.
    if (!running) return;
    engine::store().setFloat(keys::AdScaleRatio, main_screen::kAdScaleRatio);
    engine::store().flush();
    // Entered through a fade, the running scene is the fade itself, so the
    // title screen stays unscaled once it is over.
    running->setScaleY(main_screen::kAdScaleRatio);
    unschedule(kScaleFirstTimeKey);
}

bool Main_Screen::onTouchBegan(engine::Touch*) {
    if (privacy_->getBoundingBox().containsPoint(location)) {
        ParentalGate::guard(GateReason::Privacy, this, [] {
            engine::platform().openUrl(app_settings::kPrivacyPolicyAddress);
        });
    }
    if (gear_->getBoundingBox().containsPoint(location)) {
        TapItem();
        GrownUpPanel::openBehindGate(this, [this] {
            showMusicSwitch();
            showMotion();
        });
        // The gear's tap ends here and is not tested against play or music.
        return true;
    }
    if (play_->getBoundingBox().containsPoint(location)) {
        tapPlay();
    } else if (music_->getBoundingBox().containsPoint(location)) {
        tapMusic();
    }
    return true;
}

void Main_Screen::tapPlay() {
    TapItem();
    setParticle(this, play_->getPosition(), false);
    // The loading scene is built when the 0.2 s bounce ends, not at the tap, so the particles and
    // the bounce are seen first.
    play_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([this] {
            // A second tap during the bounce bounces again but leaves only once.
            if (leaving_) return;
            leaving_ = true;
            engine::Director::instance().replaceScene(LoadingScreen::createScene(),
                                                      engine::Transition::fade(0.1f));
        })));
}

void Main_Screen::tapMusic() {
    TapItem();
    // Picture, flag and volume change together in both branches. The flag is what startMusic reads
    // on the next visit.
    if (music) {
        music_->setTexture(kSoundOff);
        music = false;
        engine::audio().setMusicVolume(0.0f);
        music_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f),
                                                   engine::ScaleTo::create(0.1f, 1.0f)));
    } else {
        music_->setTexture(kSoundOn);
        music = true;
        engine::audio().setMusicVolume(1.0f);
    }
}

void Main_Screen::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) CommonClass::ExitPopup();
}

void Main_Screen::describeState(SceneState& state) const {
    state.add("music", music);
    state.add("leaving", leaving_);
}
