#pragma once
// Drawing a frame as planned: a scene alone, or a scene change in progress (a
// fade through a colour, the outgoing scene split into columns that slide
// apart, or the incoming scene sliding in from the right over the outgoing one).

#include <cairo.h>

namespace engine {

struct FramePlan;
struct PlannedScene;
struct PaintFaults;

// Paints a planned scene on a target the design size (no clear). False when
// an item failed (see PaintFaults).
bool paintScene(cairo_t* cr, cairo_surface_t* target, const PlannedScene& scene, double height,
                PaintFaults* faults = nullptr);

// `scratch` is a design-size ARGB32 surface the split may draw into. False
// when an item failed, or cairo failed on cr or the scratch surface.
bool paintPlannedFrame(cairo_t* cr, cairo_surface_t* target, const FramePlan& plan, double width,
                       double height, cairo_surface_t* scratch, PaintFaults* faults = nullptr);

}  // namespace engine
