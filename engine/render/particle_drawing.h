#pragma once
// Drawing the live particles of a particle system: each one its picture at its
// size and rotation, tinted by its colour, in the space its position type puts
// it in.

#include <cairo.h>

#include "engine/core/math.h"

namespace engine {

class ParticleSystem;
struct DrawItem;

// rootWorld is the world space of the whole drawing (where free particles live).
void drawParticles(cairo_t* cr, const ParticleSystem& system, const DrawItem& item,
                   const Affine& rootWorld, double targetHeight);

}  // namespace engine
