#include "engine/nodes/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Reserving for a huge maxParticles from a careless file would waste memory for
// particles that the rate never reaches.
constexpr int kReserveLimit = 4096;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Whether any particle can be drawn in a colour other than white, which the
// renderer makes a tinted copy of the texture for.
bool tints(const ParticleConfig& c) {
    auto white = [](const ParticleColor& colour) {
        return colour.r >= 1 && colour.g >= 1 && colour.b >= 1;
    };
    auto none = [](const ParticleColor& v) { return v.r == 0 && v.g == 0 && v.b == 0; };
    return !(white(c.startColor) && white(c.finishColor) && none(c.startColorVariance) &&
             none(c.finishColorVariance));
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, Random& random)
    : config_(config), random_(random), tints_(tints(config)) {
    particles_.reserve(static_cast<size_t>(std::clamp(config_.maxParticles, 0, kReserveLimit)));
    setTextureSize(1, 1);
}

void ParticleEmitter::setTextureSize(int width, int height) {
    if (width <= 0 || height <= 0) width = height = 1;
    // A sliver a thousand times taller than wide is drawn that much larger.
    aspect_ = static_cast<float>(height) / static_cast<float>(width);
    tintArea_ =
        tints_ ? kTintedPixelArea * static_cast<float>(width) * static_cast<float>(height) : 0.0f;
}

float ParticleEmitter::areaOf(const Particle& p) const {
    // The size changes linearly, so what is left of it is largest now or at the end.
    const float end = std::max(0.0f, p.size + p.deltaSize * p.timeToLive);
    const float largest = std::max(p.size, end);
    return std::max(largest * largest * aspect_, kMinParticleArea) + tintArea_;
}

void ParticleEmitter::stop() {
    active_ = false;
}

void ParticleEmitter::reset() {
    particles_.clear();
    liveArea_ = 0;
    elapsed_ = 0;
    owed_ = 0;
    active_ = true;
}

void ParticleEmitter::update(float dt, float sourceX, float sourceY) {
    if (!(dt > 0)) return;

    liveArea_ = 0;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order is free to change: swap the last one in and look at index i again.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        liveArea_ += areaOf(p);
        ++i;
    }

    if (!active_) return;
    float emitting = dt;
    if (config_.duration >= 0) emitting = std::min(dt, config_.duration - elapsed_);
    elapsed_ += dt;
    if (emitting > 0 && config_.emissionRate > 0) {
        owed_ += emitting * config_.emissionRate;
        auto due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        // Particles owed while the pool is full are dropped, not saved up for a
        // burst when it drains.
        int room = config_.maxParticles - static_cast<int>(particles_.size());
        try {
            for (int n = std::min(due, room); n > 0; --n)
                if (!emit(sourceX, sourceY)) break;
        } catch (const std::bad_alloc&) {
            // Out of memory for more particles: the live ones are all it shows.
        }
    }
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
}

bool ParticleEmitter::emit(float sourceX, float sourceY) {
    const ParticleConfig& c = config_;
    auto vary = [this](float value, float variance) {
        return value + variance * random_.minusOneToOne();
    };
    Particle p;

    p.x = sourceX + c.sourcePositionVariancex * random_.minusOneToOne();
    p.y = sourceY + c.sourcePositionVariancey * random_.minusOneToOne();
    p.timeToLive = std::max(0.0f, vary(c.particleLifespan, c.particleLifespanVariance));
    // A particle born dead still gets a divisor for its deltas.
    const float life = std::max(p.timeToLive, 1e-6f);

    ParticleColor start{clamp01(vary(c.startColor.r, c.startColorVariance.r)),
                        clamp01(vary(c.startColor.g, c.startColorVariance.g)),
                        clamp01(vary(c.startColor.b, c.startColorVariance.b)),
                        clamp01(vary(c.startColor.a, c.startColorVariance.a))};
    ParticleColor end{clamp01(vary(c.finishColor.r, c.finishColorVariance.r)),
                      clamp01(vary(c.finishColor.g, c.finishColorVariance.g)),
                      clamp01(vary(c.finishColor.b, c.finishColorVariance.b)),
                      clamp01(vary(c.finishColor.a, c.finishColorVariance.a))};
    p.r = start.r;
    p.g = start.g;
    p.b = start.b;
    p.a = start.a;
    p.dr = (end.r - start.r) / life;
    p.dg = (end.g - start.g) / life;
    p.db = (end.b - start.b) / life;
    p.da = (end.a - start.a) / life;

    p.size = std::max(0.0f, vary(c.startParticleSize, c.startParticleSizeVariance));
    if (c.finishParticleSize != -1) {
        float endSize = std::max(0.0f, vary(c.finishParticleSize, c.finishParticleSizeVariance));
        p.deltaSize = (endSize - p.size) / life;
    }
    const float area = areaOf(p);
    // One particle may always be shown: the caps bound what it costs.
    if (!particles_.empty() && liveArea_ + area > kParticleAreaBudget) {
        reachedBudget_ = true;
        return false;
    }
    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / life;

    const float angle = vary(c.angle, c.angleVariance) * kDegToRad;
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        p.originX = sourceX;
        p.originY = sourceY;
        const float speed = vary(c.speed, c.speedVariance);
        p.dirX = std::cos(angle) * speed;
        p.dirY = std::sin(angle) * speed;
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelVariance);
    } else {
        p.originX = p.x;
        p.originY = p.y;
        p.angle = angle;
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        p.deltaRadius = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / life;
        p.angularSpeed = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegToRad;
        p.x = p.originX + std::cos(p.angle) * p.radius;
        p.y = p.originY + std::sin(p.angle) * p.radius;
    }
    particles_.push_back(p);
    liveArea_ += area;
    return true;
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (config_.emitterType == ParticleConfig::EmitterType::Gravity) {
        float rx = p.x - p.originX, ry = p.y - p.originY;
        const float length = std::sqrt(rx * rx + ry * ry);
        // A particle exactly on its origin has no outward direction; rx and ry stay zero and only
        // gravity acts on it.
        if (length > 0) {
            rx /= length;
            ry /= length;
        }
        // Tangential acceleration turns counter-clockwise around the birth point.
        const float ax = rx * p.radialAccel - ry * p.tangentialAccel + config_.gravityx;
        const float ay = ry * p.radialAccel + rx * p.tangentialAccel + config_.gravityy;
        // Velocity changes before position, so the move already uses this step's acceleration.
        p.dirX += ax * dt;
        p.dirY += ay * dt;
        p.x += p.dirX * dt;
        p.y += p.dirY * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        // Position is recomputed from the centre, angle and radius instead of being accumulated,
        // so rounding errors do not pull the particle off its circle.
        p.x = p.originX + std::cos(p.angle) * p.radius;
        p.y = p.originY + std::sin(p.angle) * p.radius;
    }
    p.r = clamp01(p.r + p.dr * dt);
    p.g = clamp01(p.g + p.dg * dt);
    p.b = clamp01(p.b + p.db * dt);
    p.a = clamp01(p.a + p.da * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
