#pragma once
// Draws a scene as a whole frame shows it, less some of its subtrees, into a
// surface of its own: what is on screen without the buttons over it, for a
// picture the game keeps. The frame on screen is left as it is.

#include <cairo.h>

#include <vector>

namespace engine {

class Node;
class Scene;

// A width x height premultiplied ARGB32 surface (the caller destroys it),
// opaque black where the scene paints nothing, the nodes of leftOut and
// their subtrees not drawn. Null when cairo cannot make the surface.
cairo_surface_t* drawSceneWithout(const Scene& scene, int width, int height,
                                  const std::vector<const Node*>& leftOut);

}  // namespace engine
