#pragma once
// Decorators that pass every call to the real service and write the matching
// trace event: what the game stored, played and asked of the platform.

#include "engine/services/audio.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"
#include "host/desktop/trace.h"

namespace desktop {

// "store KEY TYPE VALUE" on every set that was kept, "store-error KEY REASON"
// on one that was not; "flush" on a flush that did its work. A flush that
// puts writes not kept before onto the file after all traces each as kept.
class TracingStore : public engine::Store {
  public:
    TracingStore(engine::Store& inner, Trace& trace) : inner_(inner), trace_(trace) {}

    int getInt(const std::string& key) const override { return inner_.getInt(key); }
    bool getBool(const std::string& key) const override { return inner_.getBool(key); }
    float getFloat(const std::string& key) const override { return inner_.getFloat(key); }
    bool setInt(const std::string& key, int value) override;
    bool setBool(const std::string& key, bool value) override;
    bool setFloat(const std::string& key, float value) override;
    bool has(const std::string& key) const override { return inner_.has(key); }
    std::vector<engine::StoreEntry> entries() const override { return inner_.entries(); }
    bool clear() override;
    bool flush() override;
    std::string writeError() const override { return inner_.writeError(); }

    // Sets and clears not kept that are still not on the file.
    int errors() const { return errors_; }

  private:
    bool traced(bool kept, const std::string& key, engine::ValueType type, double value);

    engine::Store& inner_;
    Trace& trace_;
    int errors_ = 0;
};

// "sound FILE", "sound-stop", "sound-stop-all", "music FILE", "music-stop",
// "music-volume V", "music-pause", "music-resume".
class TracingAudio : public engine::Audio {
  public:
    TracingAudio(engine::Audio& inner, Trace& trace) : inner_(inner), trace_(trace) {}

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return inner_.musicVolume(); }
    bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

  private:
    engine::Audio& inner_;
    Trace& trace_;
};

// "url ADDRESS", "message TEXT".
class TracingPlatform : public engine::Platform {
  public:
    TracingPlatform(engine::Platform& inner, Trace& trace) : inner_(inner), trace_(trace) {}

    void openUrl(const std::string& address) override;
    void messageBox(const std::string& text, const std::string& title) override;

  private:
    engine::Platform& inner_;
    Trace& trace_;
};

}  // namespace desktop
