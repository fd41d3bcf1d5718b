#pragma once
// Background music and one-shot effects. Two implementations: SDL2_mixer for
// real sound, and a silent one that records what was asked (tests, --mute).

#include <string>

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    virtual float musicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;

    // Returns an id for stopEffect(); 0 never names an effect. A file that
    // cannot be played is silence (and one log line), but still gets an id.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
