#pragma once
// Flattening a node tree into the draw list the renderer reads.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nodes/draw_list.h"

namespace engine {

class Node;
class Scene;

// Appends root and its visible subtree; root's own transform is `world`. The
// items of the whole list are then ordered by global z (stable).
void collectDrawList(const Node& root, const Affine& world, const Affine& parentWorld,
                     float opacity, DrawList& out);

// The list a whole frame draws of scene, less the nodes of leftOut and their
// subtrees (what is on screen without the buttons over it).
void collectSceneWithout(const Scene& scene, const std::vector<const Node*>& leftOut,
                         DrawList& out);

// How a node is named in a log line: its name, else its kind and what it shows.
std::string nodeLabel(const Node& node);

}  // namespace engine
