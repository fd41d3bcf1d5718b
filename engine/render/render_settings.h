#pragma once
// Switches the renderer between its tuned paths and the plain one (no caches,
// no snapping, one cairo draw per canvas stamp), so benchmarks can measure both
// and tests can check the tuned paths draw what the plain one draws.

namespace engine {

struct RenderSettings {
    bool naive = false;
    // Resampled pictures kept while they stay put (off only to compare).
    bool keepResampled = true;
};

RenderSettings& renderSettings();

}  // namespace engine
