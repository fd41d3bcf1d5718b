#pragma once
// Drawing a scene change in progress: a fade through a colour, the outgoing
// scene split into columns that slide apart, or the incoming scene sliding in
// from the right over the outgoing one.

#include <cairo.h>

namespace engine {

class Scene;
class TransitionScene;

struct PaintFaults;

// Paints a scene at its place on a target the design size (no clear). False
// when an item failed (see PaintFaults).
bool paintScene(cairo_t* cr, cairo_surface_t* target, const Scene& scene, double width,
                double height, PaintFaults* faults = nullptr, double offsetX = 0,
                double offsetY = 0);

// `scratch` is a design-size ARGB32 surface the split may draw into. False
// when an item failed, or cairo failed on cr or the scratch surface.
bool paintTransition(cairo_t* cr, cairo_surface_t* target, const TransitionScene& t, double width,
                     double height, cairo_surface_t* scratch, PaintFaults* faults = nullptr);

}  // namespace engine
