#pragma once
// A node tree flattened into the order it is drawn: global z first, then the
// tree (children below zero, the node, the other children), with each node's
// world transform, the opacity it inherits and the scroll-view clip it sits in.

#include <vector>

#include "engine/core/math.h"
#include "engine/nodes/node.h"

namespace engine {

struct DrawClip {
    Affine world;  // of the clipping node; the clip is its content rect
    Size size;
    int parent = -1;
};

struct DrawItem {
    const Node* node = nullptr;
    Affine world;        // node space -> world (design points, y up)
    Affine parentWorld;  // the parent's space -> world (particles of a relative system)
    float opacity = 1;   // this node's opacity times its ancestors', 0..1
    int clip = -1;       // index into DrawList::clips, -1 for none
    // Drawn in part (its frame is drawn again only where it changed): its
    // resampled pictures come from resamplings made whole, so its pixels are
    // the ones drawing it whole gives.
    bool cut = false;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawClip> clips;
};

// Appends root and its visible subtree; root's own transform is `world`. The
// items of the whole list are then ordered by global z (stable).
void collectDrawList(const Node& root, const Affine& world, const Affine& parentWorld,
                     float opacity, DrawList& out);

}  // namespace engine
