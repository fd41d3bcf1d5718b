#pragma once
// The simulation behind a particle effect: emits, moves, colours and retires
// particles by a ParticleConfig. Plain numbers only; the ParticleSystem node
// decides which space the source position is in and draws the result.

#include <vector>

#include "engine/core/random.h"
#include "engine/nodes/draw_list.h"
#include "engine/nodes/particle_config.h"

namespace engine {

// x and y are in the space of the source position.
struct Particle : DrawnParticle {
    float timeToLive = 0;
    float originX = 0, originY = 0;  // gravity: source at birth; radial: centre
    float dirX = 0, dirY = 0;        // gravity: velocity in points a second
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, angularSpeed = 0;  // radial mode: radians, radians a second
    float radius = 0, deltaRadius = 0;
    float deltaSize = 0, deltaRotation = 0;
    float dr = 0, dg = 0, db = 0, da = 0;
};

class ParticleEmitter {
  public:
    // Keeps a copy of the config and a reference to the random source, which must
    // outlive the emitter.
    ParticleEmitter(const ParticleConfig& config, Random& random);

    // Advances the live particles by dt, retires the expired ones, then emits
    // what the rate owes for this frame at the given source position. A frame
    // that crosses the end of the duration emits only for the part before it.
    void update(float dt, float sourceX, float sourceY);

    void stop();   // no new particles; the live ones run out their lives
    void reset();  // emission starts again from zero, without any particle

    // The texture's size in pixels: a particle is drawn `size` wide, so it
    // covers size * size * height / width, and each new tint of it is a pass
    // over all its pixels (a square of 1 until told).
    void setTextureSize(int width, int height);
    // True once a particle was held back by kParticleAreaBudget.
    bool reachedBudget() const { return reachedBudget_; }
    // What the live particles are counted at against the budget.
    float liveArea() const { return liveArea_; }

    bool isActive() const { return active_; }  // still emitting
    bool isDone() const { return !active_ && particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }

  private:
    // False when the particle would take the system past its area budget.
    bool emit(float sourceX, float sourceY);
    void advance(Particle& p, float dt) const;
    // The most a particle may still cover in a frame of its remaining life,
    // with the tinting its colours may need.
    float areaOf(const Particle& p) const;

    ParticleConfig config_;
    Random& random_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float owed_ = 0;  // fraction of a particle carried to the next frame
    bool active_ = true;
    float aspect_ = 1;
    float tintArea_ = 0;  // what tinting a particle counts at; 0 when the colours do not tint
    bool tints_ = false;
    float liveArea_ = 0;
    bool reachedBudget_ = false;
};

}  // namespace engine
