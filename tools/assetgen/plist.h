#pragma once
// Particle descriptions in the common particle-designer property-list format.

#include <string>

#include "tools/assetgen/color.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

// GL blend factors, written as the integers the format stores.
inline constexpr int kGlOne = 1;
inline constexpr int kGlSrcAlpha = 0x0302;
inline constexpr int kGlOneMinusSrcAlpha = 0x0303;

struct ParticleLook {
    std::string texture;  // picture file name, also made by the generator
    int maxParticles = 100;
    double duration = 1;      // seconds; -1 emits forever
    double emissionRate = 0;  // per second; 0 means maxParticles / lifespan
    double lifespan = 1, lifespanVariance = 0;
    double angle = 90, angleVariance = 360;  // degrees, 90 is up
    double speed = 100, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVariance = 0;
    double tangentialAccel = 0, tangentialAccelVariance = 0;
    double startSize = 32, startSizeVariance = 0;
    double finishSize = 0, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    Color startColor = palette::white, startColorVariance{0, 0, 0, 0};
    Color finishColor = palette::white.withAlpha(0), finishColorVariance{0, 0, 0, 0};
    int blendSource = kGlSrcAlpha, blendDestination = kGlOne;
};

// The XML property list of a gravity-mode emitter.
std::string particlePlist(const ParticleLook& look);

void addParticle(Registry& registry, std::string name, ParticleLook look);

}  // namespace assetgen
