/*
 * Turns effects off by installing a wrapper over the current audio service, and on by putting that
 * service back. Whether effects are audible is not stored anywhere: it is read from which service
 * is installed.
 */
#include "app/effects_switch.h"

#include "app/process_state.h"
#include "engine/services/services.h"

namespace {

class SilentEffects : public engine::Audio {
  public:
    // Must be set before the filter is installed, since the forwarding calls use it unchecked.
    engine::Audio* inner = nullptr;

    void playMusic(const std::string& file, bool loop) override { inner->playMusic(file, loop); }
    void stopMusic() override { inner->stopMusic(); }
    void pauseMusic() override { inner->pauseMusic(); }
    void resumeMusic() override { inner->resumeMusic(); }
    void setMusicVolume(float volume) override { inner->setMusicVolume(volume); }
    float musicVolume() const override { return inner->musicVolume(); }
    bool isMusicPlaying() const override { return inner->isMusicPlaying(); }
    // An id all the same, as for a file that cannot be played: callers keep
    // ids to stop loops later, and stopping one that never sounded is harmless.
    unsigned playEffect(const std::string&, bool, float, float, float) override {
        return ++lastId_;
    }
    void stopEffect(unsigned id) override { inner->stopEffect(id); }
    void stopAllEffects() override { inner->stopAllEffects(); }

  private:
    unsigned lastId_ = 0x40000000u;
};

SilentEffects& filter() {
    static SilentEffects f;
    return f;
}

bool installed() {
    return &engine::audio() == &filter();
}

// If another service has replaced the filter meanwhile, that one stays and only the old pointer is
// dropped.
void takeAway() {
    if (installed()) engine::setAudio(filter().inner);
    filter().inner = nullptr;
}

}  // namespace

void setEffectsAudible(bool audible) {
    static const bool resetRegistered = [] {
        registerProcessReset(takeAway);
        return true;
    }();
    (void)resetRegistered;
    if (audible) {
        takeAway();
    } else if (!installed()) {
        // Reached only when the filter is not installed; otherwise inner would point at the filter
        // itself and forwarded calls would recurse without end.
        filter().inner = &engine::audio();
        engine::setAudio(&filter());
    }
}

bool effectsAudible() {
    return !installed();
}
