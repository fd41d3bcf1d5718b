/*
 * Paints the plan's first scene as the bottom layer, then, while a transition runs, lays one thing
 * over it: a flat colour, the second scene cut into moving columns, or the second scene whole. The
 * split alone goes through the scratch surface, so that one rendering of the scene can be copied
 * once per column. Cairo's status is read once, after all the painting.
 */
#include "engine/render/transition_drawing.h"

#include <cmath>

#include "engine/nodes/frame_plan.h"
#include "engine/render/node_painting.h"

namespace engine {

bool paintScene(cairo_t* cr, cairo_surface_t* target, const PlannedScene& scene, double height,
                PaintFaults* faults) {
    return paintDrawList(scene.list, {cr, height, target, scene.root, faults});
}

namespace {

constexpr int kSplitColumns = 3;

void paintShown(cairo_t* cr, cairo_surface_t* target, const PlannedScene& scene, double height,
                PaintFaults* faults) {
    if (scene.shown) paintScene(cr, target, scene, height, faults);
}

void paintPhases(cairo_t* cr, cairo_surface_t* target, const FramePlan& plan, double width,
                 double height, cairo_surface_t* scratch, PaintFaults* faults) {
    paintShown(cr, target, plan.first, height, faults);
    if (!plan.transition) return;
    const double p = plan.progress;
    switch (plan.kind) {
        case TransitionKind::FADE: {
            const Color3B& c = plan.fadeColor;
            cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, plan.fadeAlpha);
            cairo_paint(cr);
            return;
        }
        case TransitionKind::SPLIT_COLS: {
            // Without a scratch surface the first scene simply stands alone.
            if (!plan.second.shown || !scratch) return;
            cairo_t* sc = cairo_create(scratch);
            // Scratch may still hold earlier pixels, so it is emptied first; OVER must then come
            // back, since CLEAR would erase wherever the scene draws.
            cairo_set_operator(sc, CAIRO_OPERATOR_CLEAR);
            cairo_paint(sc);
            cairo_set_operator(sc, CAIRO_OPERATOR_OVER);
            paintScene(sc, scratch, plan.second, height, faults);
            cairo_destroy(sc);
            // Alternate columns leave upwards and downwards, all gone at the end.
            double colWidth = width / kSplitColumns;
            double shift = std::round(p * height);
            for (int i = 0; i < kSplitColumns; ++i) {
                // Neighbours round the same boundary, so no gap or overlap appears: width 1000
                // gives edges 0, 333, 667, 1000.
                double x0 = std::round(i * colWidth), x1 = std::round((i + 1) * colWidth);
                // Y grows downwards, so columns 0 and 2 rise while 1 sinks; at p = 0.5 and height
                // 1080 each has moved 540.
                double dy = i % 2 == 0 ? -shift : shift;
                // Clips only ever intersect: without the restore, the second column would be cut
                // to nothing.
                cairo_save(cr);
                cairo_rectangle(cr, x0, 0, x1 - x0, height);
                cairo_clip(cr);
                cairo_set_source_surface(cr, scratch, 0, dy);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            return;
        }
        case TransitionKind::SLIDE_IN_R:
            paintShown(cr, target, plan.second, height, faults);
            return;
        case TransitionKind::NONE:
            return;
    }
}

}  // namespace

bool paintPlannedFrame(cairo_t* cr, cairo_surface_t* target, const FramePlan& plan, double width,
                       double height, cairo_surface_t* scratch, PaintFaults* faults) {
    paintPhases(cr, target, plan, width, height, scratch, faults);
    // A cairo error sticks to its context or surface, so checking here also catches earlier
    // failures.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
           (!scratch || cairo_surface_status(scratch) == CAIRO_STATUS_SUCCESS);
}

}  // namespace engine
