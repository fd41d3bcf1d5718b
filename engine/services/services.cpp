/*
 * Hands out the process-wide services: each accessor reads a global pointer on every call and
 * falls back to a shared built-in object when it is null.
 */
#include "engine/services/services.h"

#include "engine/services/memory_store.h"
#include "engine/services/recording_audio.h"
#include "engine/services/recording_platform.h"

namespace engine {
namespace {

struct Defaults {
    MemoryStore store;
    RecordingAudio audio;
    RecordingPlatform platform;
};

// Built on first use, so a call made during static initialisation still gets constructed objects.
Defaults& defaults() {
    static Defaults d;
    return d;
}

Store* g_store = nullptr;
Audio* g_audio = nullptr;
Platform* g_platform = nullptr;

}  // namespace

Store& store() {
    return g_store ? *g_store : defaults().store;
}
Audio& audio() {
    return g_audio ? *g_audio : defaults().audio;
}
Platform& platform() {
    return g_platform ? *g_platform : defaults().platform;
}

Random& random() {
    static Random r(1);
    return r;
}

void setStore(Store* s) {
    g_store = s;
}
void setAudio(Audio* a) {
    g_audio = a;
}
void setPlatform(Platform* p) {
    g_platform = p;
}

// Assigns into the existing objects, so references handed out earlier stay valid; installed
// pointers are left alone.
void resetDefaultServices() {
    defaults().store = MemoryStore();
    defaults().audio = RecordingAudio();
    defaults().platform = RecordingPlatform();
    random().seed(1);
}

}  // namespace engine
