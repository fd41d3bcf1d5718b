#pragma once
// A particle effect as described by a particle-designer property list: what to
// emit, how it moves and how it looks. Loading it also registers the texture the
// file carries inside itself.

#include <optional>
#include <string>

#include "engine/nodes/draw_list.h"
#include "engine/services/picture_cache.h"

namespace engine {

// Blend factors as the files write them (OpenGL enum values).
namespace blend {
constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kSrcColor = 0x0300;
constexpr int kOneMinusSrcColor = 0x0301;
constexpr int kSrcAlpha = 0x0302;          // 770
constexpr int kOneMinusSrcAlpha = 0x0303;  // 771
constexpr int kDstAlpha = 0x0304;
constexpr int kOneMinusDstAlpha = 0x0305;
constexpr int kDstColor = 0x0306;
constexpr int kOneMinusDstColor = 0x0307;
}  // namespace blend

// Bounds on what a file may ask for: the game's effects use a few hundred
// particles; a file asking for billions would take all memory.
constexpr int kMaxParticleCount = 5000;
constexpr float kMaxEmissionRate = 5000.0f;  // particles a second
// Past these a particle shows nothing more on a 768x1024 scene: one as wide
// as the scene's diagonal covers it whatever its angle; one that crosses the
// scene within a frame is never seen twice; and no scene of the game stays
// up for a minute without the player moving on. Value and variance together
// stay within them (the game's own files: size 150, speed 720, life 6.5 s).
constexpr float kMaxParticleSize = 1280.0f;           // points
constexpr float kMaxParticleSpeed = 1280.0f * 60.0f;  // points a second
constexpr float kMaxParticleLifespan = 60.0f;         // seconds
// The area one system's live particles may cover in a frame, in square
// points of its particle space: one and a half 768x1024 scenes. Each particle
// is counted at the most it may still cover (its size is largest now or at the
// end of its life), at no less than kMinParticleArea (drawing even a speck has
// a cost, and so a system has at most 2048 particles), and, when its colours
// tint the texture, with a quarter of the texture's pixels (a new tint is a
// pass over all of them, cheaper a pixel than drawing). A particle that would
// take the system past the budget is not emitted, unless it would be the only
// one. Drawing costs about 2.3 ns a square point, so a full budget is under
// 3 ms of a frame; the game's largest effect (the spa's steam) takes two
// thirds of it.
constexpr float kParticleAreaBudget = 1.5f * 768.0f * 1024.0f;
constexpr float kMinParticleArea = kParticleAreaBudget / 2048.0f;  // 24 x 24 points
constexpr float kTintedPixelArea = 0.25f;  // square points a tinted texture pixel counts
// A particle file bigger than this is not one (the largest embedded texture
// fits well inside it).
constexpr size_t kMaxParticleFileBytes = 8u << 20;

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    // Free: particles stay where they were born when the emitter moves; relative:
    // they follow the emitter's parent; grouped: they follow the emitter itself.
    using PositionType = ParticleSpace;

    EmitterType emitterType = EmitterType::Gravity;
    PositionType positionType = PositionType::Free;
    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1 emits for ever
    float emissionRate = 0;  // particles a second; from the file or max / lifespan

    float particleLifespan = 0, particleLifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x

    // Where the designer's canvas put the emitter; the game places effects by
    // node position, so this is kept for reference only.
    float sourcePositionx = 0, sourcePositiony = 0;
    float sourcePositionVariancex = 0, sourcePositionVariancey = 0;

    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = -1, finishParticleSizeVariance = 0;  // -1: same as start
    float rotationStart = 0, rotationStartVariance = 0;             // degrees
    float rotationEnd = 0, rotationEndVariance = 0;

    ParticleColor startColor{1, 1, 1, 1}, startColorVariance;
    ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance;

    // Gravity mode.
    float speed = 0, speedVariance = 0;
    float gravityx = 0, gravityy = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radial mode: particles circle their birth point from maxRadius to minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees a second

    int blendFuncSource = blend::kSrcAlpha;
    int blendFuncDestination = blend::kOneMinusSrcAlpha;

    std::string textureFileName;  // as written in the file
    // The picture to draw each particle with (loadPicture): the embedded texture's
    // registered name when the file carries one, else textureFileName.
    std::string textureName;
    // The embedded texture itself, held so that clearing the picture cache
    // cannot take it from an effect that is still loaded.
    PicturePtr embeddedTexture;
};

// Parses a property list. Null, with one log line naming `nameForLog` and the
// fault, when it is not XML, has no top-level dict, lacks maxParticles, or holds a
// value of the wrong kind or past a float's range. A damaged embedded texture is
// logged and the effect falls back to textureFileName. A particle count, an
// emission rate, a size, a speed or a lifespan past its bound is capped there,
// with one log line naming the file and every value capped.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml,
                                                  const std::string& nameForLog);

// By asset file name: a regular file of at most kMaxParticleFileBytes. Cached
// by name, failures too, so a game that fires the same effect on every tap
// reads and logs it once.
std::optional<ParticleConfig> loadParticleConfig(const std::string& file);

// Logs, the first time for each file, that a system of that file reached
// kParticleAreaBudget and emits no more until some of its particles retire.
void reportParticleBudget(const std::string& file);

// Forgets the cached files and which files reached the budget.
void clearParticleConfigCache();

}  // namespace engine
