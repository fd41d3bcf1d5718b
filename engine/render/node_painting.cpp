/*
 * Walks a draw list in order and hands each item that is not skipped to the drawing routine of its
 * kind. paintDrawList owns the loop, the clip and the error check, while paintItem drops items
 * that cannot show and picks the routine. All of them share one cairo context: a matrix set here
 * goes back to identity before the next step, and paintSegments sets no operator, so it relies on
 * finding OVER.
 */
#include "engine/render/node_painting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas_backend.h"
#include "engine/render/label_drawing.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/resample_cache.h"

namespace engine {
namespace {

void paintSegments(const DrawItem& item, const PaintTarget& t) {
    cairo_t* cr = t.cr;
    cairo_matrix_t m = deviceMatrix(item.world, t.height);
    if (!samplesThrough(m)) return;
    cairo_set_matrix(cr, &m);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (size_t i = 0; i < item.segments.count; ++i) {
        const DrawSegment& s = item.segments.first[i];
        if (!s.shows()) continue;
        cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b,
                              static_cast<double>(s.color.a * item.opacity));
        cairo_set_line_width(cr, 2.0 * s.radius);
        cairo_move_to(cr, s.from.x, s.from.y);
        cairo_line_to(cr, s.to.x, s.to.y);
        cairo_stroke(cr);
    }
    cairo_identity_matrix(cr);
}

void paintCanvas(const DrawItem& item, const PaintTarget& t) {
    cairo_surface_t* pixels = canvasSurface(item.canvas);
    // A canvas whose pixels are the target itself would be read while it is written. A failed
    // surface would pass its error on to the frame's context.
    if (!pixels || pixels == t.surface || cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS)
        return;
    SurfaceSource src{pixels, cairo_image_surface_get_width(pixels),
                      cairo_image_surface_get_height(pixels), false};
    paintSurface(t.cr, src, pictureMatrix(item.world, item.contentHeight, t.height), item.opacity,
                 blendMode(BlendFunc::ALPHA_PREMULTIPLIED));
}

void paintItem(const DrawItem& item, const PaintTarget& t) {
    if (item.opacity <= 0.0f) return;
    // A node flattened to (nearly) nothing, as a flip passes through scale 0,
    // covers no pixel; cairo asked to draw through such a matrix fails, and the
    // failure sticks to the frame, which would stay black from then on.
    const Affine& w = item.world;
    // The determinant is the area scale: 0.0005 both ways gives 2.5e-7 and is dropped, 0.01 both
    // ways gives 1e-4 and is drawn.
    if (std::fabs(static_cast<double>(w.a) * w.d - static_cast<double>(w.b) * w.c) < 1e-6) return;
    switch (item.kind) {
        case DrawKind::SPRITE:
            drawPicture(t.cr, *item.picture, item.world, t.height, item.opacity, item.color,
                        item.blend);
            return;
        case DrawKind::LABEL:
            drawLabel(t.cr, item, t.height);
            return;
        case DrawKind::PARTICLES:
            drawParticles(t.cr, item, t.rootWorld, t.height);
            return;
        case DrawKind::SEGMENTS:
            paintSegments(item, t);
            return;
        case DrawKind::CANVAS:
            paintCanvas(item, t);
            return;
        case DrawKind::NOTHING:
            return;
    }
}

void applyClip(const DrawList& list, int clip, const PaintTarget& t) {
    // Each cairo_clip intersects with the clip already set and empties the path, so walking up the
    // parents leaves the area common to all the frames. A clip can only shrink, so the caller must
    // have saved the context first.
    for (int c = clip; c >= 0; c = list.clips[static_cast<size_t>(c)].parent) {
        const DrawClip& dc = list.clips[static_cast<size_t>(c)];
        cairo_matrix_t m = deviceMatrix(dc.world, t.height);
        // A frame flattened to nothing shows none of its content.
        if (samplesThrough(m)) {
            cairo_set_matrix(t.cr, &m);
            cairo_rectangle(t.cr, 0, 0, dc.size.width, dc.size.height);
            cairo_identity_matrix(t.cr);
        } else {
            cairo_rectangle(t.cr, 0, 0, 0, 0);
        }
        cairo_clip(t.cr);
    }
}

}  // namespace

bool paintDrawList(const DrawList& list, const PaintTarget& t) {
    int current = -1;
    for (const DrawItem& item : list.items) {
        if (t.faults && std::find(t.faults->skipped.begin(), t.faults->skipped.end(),
                                  item.name.id) != t.faults->skipped.end())
            continue;
        // Neighbouring items with the same clip share one saved state: for clips -1, 2, 2, -1 the
        // second item saves and clips, the third reuses that and the fourth restores.
        if (item.clip != current) {
            if (current >= 0) cairo_restore(t.cr);
            current = item.clip;
            if (current >= 0) {
                cairo_save(t.cr);
                applyClip(list, current, t);
            }
        }
        KeepEveryResampling keep(item.cut);
        paintItem(item, t);
        // A cairo error sticks to the context, so checking after each item pins it on the item
        // that caused it.
        if (cairo_status_t status = cairo_status(t.cr); status != CAIRO_STATUS_SUCCESS) {
            if (t.faults && !t.faults->failed.id) {
                t.faults->failed = item.name;
                t.faults->status = status;
            }
            return false;
        }
    }
    if (current >= 0) cairo_restore(t.cr);
    return cairo_status(t.cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace engine
