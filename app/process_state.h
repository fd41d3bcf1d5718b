#pragma once
// The whole process put back as it is when the program loads, for every test
// fixture, benchmark and host: the running scene ended, then the game's
// statics (whatever registered here, the open alerts, the host, the first-scene
// factory, the globals), then the engine's (engine/runtime/engine_state.h).

#include <functional>

void resetProcessState();

// A process-wide static above the engine (a scene's cache, a host's table)
// registers how to put itself back, once; the latest registered runs first.
void registerProcessReset(std::function<void()> reset);
