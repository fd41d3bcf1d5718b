#pragma once
// The engine's process-wide state put back as it is when the program loads:
// the director (scenes, listeners, timers, the release pool), the services and
// their built-in defaults, the asset root, the picture, particle and label
// caches, the canvas backend, the render settings and the node arrival counter. Fixtures and
// benchmarks call it between cases; hosts call it at start and end.

namespace engine {

void resetEngineState();

}  // namespace engine
