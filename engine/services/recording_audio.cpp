/*
 * Stands in for a sound device: each call that would change what is heard adds a line to events_,
 * while the music calls also keep the flags and volume that the getters answer from.
 */
#include "engine/services/recording_audio.h"

#include "engine/core/number_text.h"

namespace engine {

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    playing_ = true;
    paused_ = false;
    events_.add("music " + file);
}

void RecordingAudio::stopMusic() {
    playing_ = false;
    events_.add("music-stop");
}

void RecordingAudio::pauseMusic() {
    paused_ = true;
    events_.add("music-pause");
}

void RecordingAudio::resumeMusic() {
    paused_ = false;
    events_.add("music-resume");
}

void RecordingAudio::setMusicVolume(float volume) {
    volume_ = volume;
    events_.add("music-volume " + numberText(volume));
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    events_.add("sound " + file);
    // Ids count up from 1 whatever the file, and none is remembered as playing.
    return nextId_++;
}

void RecordingAudio::stopEffect(unsigned id) {
    events_.add("sound-stop");
}

void RecordingAudio::stopAllEffects() {
    events_.add("sound-stop-all");
}

}  // namespace engine
