#pragma once
// Drawing the live particles of a particle system: each one its picture at its
// size and rotation, tinted by its colour, in the space its position type puts
// it in.

#include <cairo.h>

#include "engine/core/math.h"

namespace engine {

struct DrawItem;

// A particle system's item of a draw list. rootWorld is the world space of the
// whole drawing (where free particles live).
void drawParticles(cairo_t* cr, const DrawItem& item, const Affine& rootWorld, double targetHeight);

}  // namespace engine
