#include "engine/render/offscreen_drawing.h"

#include <algorithm>

#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_painting.h"

namespace engine {
namespace {

bool underAny(const Node* node, const std::vector<const Node*>& leftOut) {
    for (; node; node = node->getParent())
        if (std::find(leftOut.begin(), leftOut.end(), node) != leftOut.end()) return true;
    return false;
}

}  // namespace

cairo_surface_t* drawSceneWithout(const Scene& scene, int width, int height,
                                  const std::vector<const Node*>& leftOut) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The same list a whole frame draws, so what is kept lands on the same
    // pixels as on screen.
    const Affine root;
    DrawList list;
    collectDrawList(scene, scene.getNodeToParentTransform(), root, 1.0f, list);
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                    [&](const DrawItem& it) { return underAny(it.node, leftOut); }),
                     list.items.end());
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintDrawList(list, {cr, static_cast<double>(height), surface, root});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace engine
