#include "engine/render/transition_drawing.h"

#include <cmath>

#include "engine/render/node_painting.h"
#include "engine/runtime/transition.h"

namespace engine {
bool paintScene(cairo_t* cr, cairo_surface_t* target, const Scene& scene, double width,
                double height, PaintFaults* faults, double offsetX, double offsetY) {
    (void)width;
    Affine root = Affine::translation(static_cast<float>(offsetX), static_cast<float>(offsetY));
    return paintTree(scene, root * scene.getNodeToParentTransform(), root, 1.0f,
                     {cr, height, target, root, faults});
}

namespace {

constexpr int kSplitColumns = 3;

void paintPhases(cairo_t* cr, cairo_surface_t* target, const TransitionScene& t, double width,
                 double height, cairo_surface_t* scratch, PaintFaults* faults) {
    Scene* in = t.getInScene();
    Scene* out = t.getOutScene();
    const double p = t.progress();
    switch (t.kind()) {
        case TransitionKind::FADE: {
            Scene* shown = t.showsInScene() ? in : out;
            if (shown) paintScene(cr, target, *shown, width, height, faults);
            const Color3B& c = t.transition().color;
            cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, t.fadeAlpha());
            cairo_paint(cr);
            return;
        }
        case TransitionKind::SPLIT_COLS: {
            if (in) paintScene(cr, target, *in, width, height, faults);
            if (!out || !scratch) return;
            cairo_t* sc = cairo_create(scratch);
            cairo_set_operator(sc, CAIRO_OPERATOR_CLEAR);
            cairo_paint(sc);
            cairo_set_operator(sc, CAIRO_OPERATOR_OVER);
            paintScene(sc, scratch, *out, width, height, faults);
            cairo_destroy(sc);
            // Alternate columns leave upwards and downwards, all gone at the end.
            double colWidth = width / kSplitColumns;
            double shift = std::round(p * height);
            for (int i = 0; i < kSplitColumns; ++i) {
                double x0 = std::round(i * colWidth), x1 = std::round((i + 1) * colWidth);
                double dy = i % 2 == 0 ? -shift : shift;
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
            if (out) paintScene(cr, target, *out, width, height, faults);
            if (in)
                paintScene(cr, target, *in, width, height, faults, std::round((1.0 - p) * width),
                           0);
            return;
        case TransitionKind::NONE:
            if (in) paintScene(cr, target, *in, width, height, faults);
            return;
    }
}

}  // namespace

bool paintTransition(cairo_t* cr, cairo_surface_t* target, const TransitionScene& t, double width,
                     double height, cairo_surface_t* scratch, PaintFaults* faults) {
    paintPhases(cr, target, t, width, height, scratch, faults);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
           (!scratch || cairo_surface_status(scratch) == CAIRO_STATUS_SUCCESS);
}

}  // namespace engine
