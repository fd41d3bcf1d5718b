#pragma once
// Paints a draw list onto a cairo target in its order: sprites, labels,
// segments, particles and canvases, each with its inherited opacity, and the
// content of scroll views clipped to their frames.

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nodes/draw_list.h"

namespace engine {

// What went wrong while painting a frame. cairo gives up on a context (and
// often its surface) for good once one paint fails, so painting stops at the
// first item that fails; the caller makes the frame afresh and paints it
// again with that item among those skipped.
struct PaintFaults {
    std::vector<const void*> skipped;  // items (by DrawName::id) painted as if invisible
    DrawName failed;                   // the first item that failed (id null: none)
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
};

struct PaintTarget {
    cairo_t* cr = nullptr;
    double height = 0;                   // of the target in pixels (y flips here)
    cairo_surface_t* surface = nullptr;  // the target itself, never drawn into itself
    Affine rootWorld;                    // where world points land (free particles)
    PaintFaults* faults = nullptr;       // none: painting just stops at a failure
};

// False when an item failed (cr is then in an error state and nothing after
// the item was painted).
bool paintDrawList(const DrawList& list, const PaintTarget& target);

}  // namespace engine
