#pragma once
// Paints a node tree onto a cairo target in draw order: sprites, labels,
// segments, particles and canvases, each with its inherited opacity, and the
// content of scroll views clipped to their frames.

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// What went wrong while painting a frame. cairo gives up on a context (and
// often its surface) for good once one paint fails, so painting stops at the
// first item that fails; the caller makes the frame afresh and paints it
// again with that item among those skipped.
struct PaintFaults {
    std::vector<const Node*> skipped;  // painted as if invisible
    const Node* failed = nullptr;      // the first item that failed, if any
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

// How a node is named in a log line: its name, else its kind and what it shows.
std::string nodeLabel(const Node& node);

// Paints root (whose node-to-world transform is `world`) and its subtree.
bool paintTree(const Node& root, const Affine& world, const Affine& parentWorld, float opacity,
               const PaintTarget& target);

}  // namespace engine
