#include "engine/services/services.h"

#include "engine/services/memory_store.h"
#include "engine/services/recording_audio.h"
#include "engine/services/recording_platform.h"

#include "engine/core/context.h"

namespace engine {

// What a host does not install: a store in memory, sounds and platform calls
// only recorded, the random source seeded with 1.
struct ServicesPart {
    MemoryStore defaultStore;
    RecordingAudio defaultAudio;
    RecordingPlatform defaultPlatform;
    Store* store = nullptr;
    Audio* audio = nullptr;
    Platform* platform = nullptr;
    Random random{1};
};
ENGINE_CONTEXT_PART_DEFINE(ServicesPart)

Store& store() {
    ServicesPart& s = *context().services;
    return s.store ? *s.store : s.defaultStore;
}
Audio& audio() {
    ServicesPart& s = *context().services;
    return s.audio ? *s.audio : s.defaultAudio;
}
Platform& platform() {
    ServicesPart& s = *context().services;
    return s.platform ? *s.platform : s.defaultPlatform;
}

Random& random() {
    return context().services->random;
}

void setStore(Store* s) {
    context().services->store = s;
}
void setAudio(Audio* a) {
    context().services->audio = a;
}
void setPlatform(Platform* p) {
    context().services->platform = p;
}

}  // namespace engine
