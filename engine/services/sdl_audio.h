#pragma once
// Real sound through SDL2_mixer: one music stream and effects on mixer
// channels. When no audio device can be opened it stays silent (one log line)
// and the game runs on. Only one may exist at a time: SDL_mixer is global.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    bool isMusicPlaying() const override;
    // Pitch is accepted but SDL_mixer cannot change it; the effect plays at 1.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // False when no device could be opened and everything is silence.
    bool deviceOpen() const { return open_; }
    // How many started effects are still sounding.
    int playingEffects() const;

  private:
    Mix_Chunk* chunk(const std::string& file);
    // The full path of a sound file when it is a whole MP3; otherwise empty,
    // and the name is reported the first time (`kind` words the report).
    std::string findFile(const std::string& file, const std::string& kind);
    void reportOnce(const std::string& file, const std::string& line);

    bool open_ = false;
    bool sdlAudioInit_ = false;
    float volume_ = 1.0f;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    // A name that failed maps to null, so it is reported only once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // The effect id last started on each channel; 0 when none.
    std::vector<unsigned> channelIds_;
    std::unordered_set<std::string> reported_;
    unsigned nextId_ = 1;
    bool pitchReported_ = false;
};

}  // namespace engine
