// Fuzzes the particle file parser, and runs what it accepts for a few frames:
// a value it let through must not make the emitter misbehave.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/nodes/particle_config.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/services/picture_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    auto config = engine::parseParticleConfig(xml, "fuzz.plist");
    if (config) {
        fuzz::require(
            config->maxParticles >= 0 && config->maxParticles <= engine::kMaxParticleCount,
            "particle count within its bound");
        fuzz::require(config->emissionRate >= 0 && config->emissionRate <= engine::kMaxEmissionRate,
                      "emission rate within its bound");
        engine::Random random(7);
        engine::ParticleEmitter emitter(*config, random);
        for (int frame = 0; frame < 8; ++frame) emitter.update(1.0f / 60.0f, 100.0f, 200.0f);
    }
    // Embedded textures are registered by content; a long run must not keep them all.
    engine::clearPictureCache();
    return 0;
}
