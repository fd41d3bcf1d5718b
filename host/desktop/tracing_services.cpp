/*
 * Passes calls on to the wrapped service first and writes the trace event afterwards. For the
 * store the event depends on the result: the three setters share one helper that traces a kept or
 * failed write and counts the failures, and a flush can bring that count back to zero. The count
 * is kept even when the trace is disabled. Services and trace are held by reference, so they must
 * outlive these decorators.
 */
#include "host/desktop/tracing_services.h"

#include "engine/core/number_text.h"
#include "engine/services/store.h"

namespace desktop {

// The inner write has already run as the caller's argument, so writeError() is read right after
// the failure it explains. A kept setInt("LV", 500) gives "store LV int 500"; `kept` is returned
// unchanged.
bool TracingStore::traced(bool kept, const std::string& key, engine::ValueType type, double value) {
    if (kept) {
        trace_.event("store", key + " " + engine::valueTypeName(type) + " " +
                                  engine::formatStoreValue(type, value));
    } else {
        ++errors_;
        trace_.event("store-error", key + " " + inner_.writeError());
    }
    return kept;
}

bool TracingStore::setInt(const std::string& key, int value) {
    return traced(inner_.setInt(key, value), key, engine::ValueType::Int, value);
}

bool TracingStore::setBool(const std::string& key, bool value) {
    return traced(inner_.setBool(key, value), key, engine::ValueType::Bool, value ? 1.0 : 0.0);
}

bool TracingStore::setFloat(const std::string& key, float value) {
    return traced(inner_.setFloat(key, value), key, engine::ValueType::Float,
                  static_cast<double>(value));
}

// Writes no event either way; a failure shows only in the error count.
bool TracingStore::clear() {
    if (inner_.clear()) return true;
    ++errors_;
    return false;
}

bool TracingStore::flush() {
    bool flushed = inner_.flush();
    // Writes traced as not kept that reached the file now are committed now,
    // and nothing of the run is lost any more.
    std::vector<engine::StoreEntry> late;
    // Asked even when the flush failed. After two failed sets that are both recovered, two "store"
    // lines come before any "flush" line and the count drops from 2 to 0.
    if (inner_.takeRecovered(late)) {
        for (const engine::StoreEntry& e : late) traced(true, e.key, e.type, e.value);
        errors_ = 0;
    }
    if (!flushed) return false;
    trace_.event("flush");
    return true;
}

void TracingAudio::playMusic(const std::string& file, bool loop) {
    inner_.playMusic(file, loop);
    trace_.event("music", file);
}

void TracingAudio::stopMusic() {
    inner_.stopMusic();
    trace_.event("music-stop");
}

void TracingAudio::pauseMusic() {
    inner_.pauseMusic();
    trace_.event("music-pause");
}

void TracingAudio::resumeMusic() {
    inner_.resumeMusic();
    trace_.event("music-resume");
}

// Traces the volume asked for, not one read back from the inner service.
void TracingAudio::setMusicVolume(float volume) {
    inner_.setMusicVolume(volume);
    trace_.event("music-volume", engine::numberText(volume));
}

// The id is the inner service's own, so stopEffect can hand it back untranslated. The event is
// written whatever id comes back.
unsigned TracingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                  float gain) {
    unsigned id = inner_.playEffect(file, loop, pitch, pan, gain);
    trace_.event("sound", file);
    return id;
}

void TracingAudio::stopEffect(unsigned id) {
    inner_.stopEffect(id);
    trace_.event("sound-stop");
}

void TracingAudio::stopAllEffects() {
    inner_.stopAllEffects();
    trace_.event("sound-stop-all");
}

void TracingPlatform::openUrl(const std::string& address) {
    inner_.openUrl(address);
    trace_.event("url", address);
}

// The event waits for the inner call to return, so a box that blocks is traced after it closes.
// The title is left out of the trace.
void TracingPlatform::messageBox(const std::string& text, const std::string& title) {
    inner_.messageBox(text, title);
    trace_.event("message", text);
}

}  // namespace desktop
