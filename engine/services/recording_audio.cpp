/*
 * Answers audio requests without a device: each play, stop, pause, resume or volume call appends
 * one line to a shared event list. A few fields carry the music state between calls, so a new
 * piece clears an earlier pause, while resuming alone does not make stopped music count as
 * playing.
 */
#include "engine/services/recording_audio.h"

#include "engine/core/number_text.h"

namespace engine {

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    playing_ = true;
    paused_ = false;
    events_.push_back("music " + file);
}

void RecordingAudio::stopMusic() {
    playing_ = false;
    events_.push_back("music-stop");
}

void RecordingAudio::pauseMusic() {
    paused_ = true;
    events_.push_back("music-pause");
}

void RecordingAudio::resumeMusic() {
    paused_ = false;
    events_.push_back("music-resume");
}

// Kept and recorded as given, without clamping: 1.5 reads back as 1.5.
void RecordingAudio::setMusicVolume(float volume) {
    volume_ = volume;
    events_.push_back("music-volume " + numberText(volume));
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    events_.push_back("sound " + file);
    return nextId_++;
}

void RecordingAudio::stopEffect(unsigned id) {
    events_.push_back("sound-stop");
}

void RecordingAudio::stopAllEffects() {
    events_.push_back("sound-stop-all");
}

}  // namespace engine
