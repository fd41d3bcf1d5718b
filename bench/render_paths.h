#pragma once
// A frame benchmark on each of the renderer's paths, its argument "path": 0
// draws only what changed since the last frame, 1 every frame whole, 2 the
// naive renderer (no caches, no snapping, a draw per stamp).

#include <benchmark/benchmark.h>

#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

// Sets renderer (and the render settings) to the path of argument `arg`;
// the settings are put back when it goes.
class RenderPath {
  public:
    RenderPath(const benchmark::State& state, engine::Renderer& renderer, int arg = 0) {
        const int64_t path = state.range(arg);
        renderer.setRegionRedraws(path == 0);
        engine::renderSettings().naive = path == 2;
    }
    ~RenderPath() { engine::renderSettings() = engine::RenderSettings{}; }
    RenderPath(const RenderPath&) = delete;
    RenderPath& operator=(const RenderPath&) = delete;
};
