#pragma once
// The engine's process-wide services. Each starts as an in-memory or recording
// implementation, so the engine and the game work in a test without any set-up;
// a host installs the real ones at start.

#include "engine/core/random.h"
#include "engine/services/audio.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"

namespace engine {

Store& store();
Audio& audio();
Platform& platform();
Random& random();

// Not owned; the object must outlive its use. nullptr puts the built-in
// default back (tests do this in TearDown).
void setStore(Store* s);
void setAudio(Audio* a);
void setPlatform(Platform* p);

}  // namespace engine
