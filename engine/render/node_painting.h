#pragma once
// Paints a node tree onto a cairo target in draw order: sprites, labels,
// segments, particles and canvases, each with its inherited opacity, and the
// content of scroll views clipped to their frames.

#include <cairo.h>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct PaintTarget {
    cairo_t* cr = nullptr;
    double height = 0;                   // of the target in pixels (y flips here)
    cairo_surface_t* surface = nullptr;  // the target itself, never drawn into itself
    Affine rootWorld;                    // where world points land (free particles)
};

void paintDrawList(const DrawList& list, const PaintTarget& target);

// Paints root (whose node-to-world transform is `world`) and its subtree.
void paintTree(const Node& root, const Affine& world, const Affine& parentWorld, float opacity,
               const PaintTarget& target);

}  // namespace engine
