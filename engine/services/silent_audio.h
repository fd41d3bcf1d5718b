#pragma once
// The headless host's audio: silent like RecordingAudio, but it looks at each
// sound it is asked to play, so a missing or broken MP3 is reported in a
// headless run once, in the same words as the window's audio.

#include <set>
#include <string>

#include "engine/services/recording_audio.h"

namespace engine {

class SilentAudio : public RecordingAudio {
  public:
    void playMusic(const std::string& file, bool loop) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;

  private:
    void check(const std::string& file, const char* kind);
    std::set<std::string> checked_;
};

}  // namespace engine
