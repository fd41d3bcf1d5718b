/*
 * Checks a sound file's first use and logs any problem, then passes the call on to RecordingAudio
 * either way.
 */
#include "engine/services/silent_audio.h"

#include "engine/core/log.h"
#include "engine/services/mp3_check.h"

namespace engine {

void SilentAudio::check(const std::string& file, const char* kind) {
    // Keyed by name alone, so a file already checked as music is not checked again as an effect.
    if (!checked_.insert(file).second) return;
    if (std::string problem = soundFileProblem(file, kind); !problem.empty()) log(problem);
}

void SilentAudio::playMusic(const std::string& file, bool loop) {
    check(file, "music");
    RecordingAudio::playMusic(file, loop);
}

unsigned SilentAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    check(file, "sound");
    return RecordingAudio::playEffect(file, loop, pitch, pan, gain);
}

}  // namespace engine
