/*
 * Plays music and effects through SDL_mixer, staying silent when no device opens. The constructor
 * opens the device and sizes channelIds_, which links each mixer channel to the id of the effect
 * last started there; playEffect fills it, and the stop calls and playingEffects go by it. Sound
 * files pass through findFile before loading, and loaded effects stay in chunks_ until the
 * destructor.
 */
#include "engine/services/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/services/assets.h"
#include "engine/services/mp3_check.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64. The clamp matters below zero too: SDL_mixer takes a
// negative volume as a question and changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The sound libraries under SDL (ALSA above all) print their own errors on
// stderr when there is no device, eight lines of them; the one line we log
// says it for the player. Standard error is put back before we log.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered before the switch still belongs on the real stderr.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushed while the descriptor still points at /dev/null, or leftover library text would
        // appear once it is restored.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio() {
    bool initialised = false, mp3 = false, opened = false;
    // Error texts are copied at once, since a later SDL call can overwrite them.
    std::string initError, mp3Error, openError;
    {
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialised) initError = SDL_GetError();
        if (initialised) {
            mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
            if (!mp3) mp3Error = Mix_GetError();
            opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
            if (!opened) openError = Mix_GetError();
        }
    }
    if (!initialised) {
        log("audio: no sound, SDL audio unavailable (" + initError + ")");
        return;
    }
    // Set before the device check, so the destructor shuts SDL audio down even when no device
    // opened.
    sdlAudioInit_ = true;
    if (!mp3) log("audio: MP3 decoding unavailable (" + mp3Error + ")");
    if (!opened) {
        log("audio: no sound, cannot open the audio device (" + openError + ")");
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated. Id 0 marks a channel that no effect owns.
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
}

SdlAudio::~SdlAudio() {
    // Channels and music must stop, and their data go, while the device is
    // still open: halting after Mix_CloseAudio crashes.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    if (music_) Mix_FreeMusic(music_);
    if (open_) Mix_CloseAudio();
    if (sdlAudioInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::reportOnce(const std::string& file, const std::string& line) {
    // Keyed by file, not by message: a second, different problem with the same file stays
    // unlogged, and findFile refuses the file from then on.
    if (reported_.insert(file).second) log(line);
}

std::string SdlAudio::findFile(const std::string& file, const std::string& kind) {
    if (reported_.count(file)) return {};
    if (std::string problem = soundFileProblem(file, kind); !problem.empty()) {
        reportOnce(file, problem);
        return {};
    }
    return assetPath(file);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = nullptr;
    std::string path = findFile(file, "sound");
    // SDL_mixer reports running out of memory as a null chunk, like any other failure.
    if (!path.empty() && open_) {
        loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) reportOnce(file, "sound unreadable: " + file + " (" + Mix_GetError() + ")");
    }
    // Failures are stored as null too, so a bad file is not loaded again at each play.
    chunks_.emplace(file, loaded);
    return loaded;
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    // The same file, if still loaded, restarts without being read again.
    if (file != musicFile_ || !music_) {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        musicFile_ = file;
        std::string path = findFile(file, "music");
        if (path.empty() || !open_) return;
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            reportOnce(file, "music unreadable: " + file + " (" + Mix_GetError() + ")");
            return;
        }
    }
    Mix_VolumeMusic(mixerVolume(volume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        reportOnce(file, "music cannot play: " + file + " (" + Mix_GetError() + ")");
}

void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    // Kept even with no device open; playMusic applies it at each start.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(volume_));
}

bool SdlAudio::isMusicPlaying() const {
    // Mix_PlayingMusic also counts paused music, hence the second question.
    return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    unsigned id = nextId_++;
    // After the largest unsigned value the count wraps to 0, which means no effect here, so it
    // skips to 1.
    if (nextId_ == 0) nextId_ = 1;
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        log("audio: pitch changes are not supported; effects play at their own pitch");
    }
    Mix_Chunk* c = chunk(file);
    if (!c) return id;

    // Volume and panning are set on the free channel before it starts, so the
    // first samples already sound right.
    int channel = Mix_GroupAvailable(-1);
    // With every channel busy the effect is dropped rather than cutting another off; its id then
    // matches no channel in stopEffect.
    if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) return id;
    Mix_Volume(channel, mixerVolume(gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan gets quieter: 0.5 gives left 128 and right 255, and -1 gives
    // left 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return id;
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    if (id == 0 || !open_) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        if (channelIds_[ch] != id) continue;
        // Only while this id still owns the channel: a later effect may have it.
        if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
        channelIds_[ch] = 0;
    }
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

int SdlAudio::playingEffects() const {
    int n = 0;
    // An effect that ends by itself leaves its id behind, so the mixer must confirm the channel is
    // still playing.
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] != 0 && Mix_Playing(static_cast<int>(ch))) ++n;
    return n;
}

}  // namespace engine
