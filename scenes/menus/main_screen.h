#pragma once
// The title screen: the bride who blinks, the title, play (through the loading
// scene to the activity chooser), the music switch and the privacy link, with
// the more-games badge and the promotion poster over it. The back key asks the
// host for its exit dialog.

#include "app/input_switch_layers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class moregame;
class WebPoster;

class Main_Screen : public DispatcherSwitchLayer {
    SCENE_FACTORIES(Main_Screen)

    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(int keyCode) override;
    // Once a scene runs: the banner's room (0.91 of the height) for the host,
    // and the scene squeezed to it. Runs once.
    void ScaleFirstTime();

    engine::Sprite* bride() const { return bride_; }
    engine::Sprite* closedEyes() const { return closedEyes_; }
    engine::Sprite* playButton() const { return play_; }
    engine::Sprite* musicButton() const { return music_; }
    engine::Sprite* title() const { return title_; }
    engine::Label* privacyLink() const { return privacy_; }
    // Opens the grown-ups' panel, behind the parental gate.
    engine::Sprite* gearButton() const { return gear_; }

  protected:
    bool init() override;
    void describeState(SceneState& state) const override;

  private:
    void addBride();
    void addButtonsAndTitle();
    void startMusic();
    void tapPlay();
    void tapMusic();
    // The music button after the grown-ups' panel may have switched music.
    void showMusicSwitch();
    // The title's and the music button's pulses and the badge's rays, still
    // while motion is calm; again after the panel, which may have switched it.
    void showMotion();

    moregame* badge_ = nullptr;
    WebPoster* poster_ = nullptr;
    engine::Sprite* bride_ = nullptr;
    engine::Sprite* closedEyes_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* music_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Label* privacy_ = nullptr;
    engine::Sprite* gear_ = nullptr;
    bool leaving_ = false;
    float titleWait_ = 0, musicWait_ = 0;
};
