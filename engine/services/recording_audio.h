#pragma once
// Silent audio that remembers what it was asked to play, in the trace's words
// ("music Bg_Sound.mp3", "sound TapButton.mp3", "sound-stop-all", ...): how
// many of each and the latest in order, not every one (a headless run plays
// millions). Tests read events(); --mute runs use it for silence.

#include <string>

#include "engine/core/recent_lines.h"
#include "engine/services/audio.h"

namespace engine {

class RecordingAudio : public Audio {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    bool isMusicPlaying() const override { return playing_ && !paused_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    const RecentLines& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    const std::string& currentMusic() const { return music_; }
    bool musicPaused() const { return paused_; }

  private:
    RecentLines events_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace engine
