#pragma once
// A photo of a dressed figure: the scene as the screen shows it, without its
// panels and buttons, cut to the figure and laid in the game's frame; handed
// to the host to keep, with a flash and the shutter's click when it was kept
// and a note on screen when it was not. Reported as `photo PATH` or
// `photo-failed REASON`.

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace photo {

// The photo's pixels (photo_layout::kPhotoW x kPhotoH; the caller destroys
// the surface): the scene drawn whole without leftOut, its figureW x figureH
// points from `figureOrigin` (the lower-left corner, design points) at the
// frame's window, the frame over it. Null when no surface could be made.
cairo_surface_t* compose(const engine::Scene& scene, engine::Vec2 figureOrigin,
                         const std::vector<const engine::Node*>& leftOut);

// The PNG file of a surface; empty when cairo cannot encode it.
std::string encodePng(cairo_surface_t* surface);

// Takes the photo of the scene `layer` is in and hands it to the host. The
// flash, or the note, goes over `layer`. Returns whether it was kept.
bool take(engine::Node* layer, engine::Vec2 figureOrigin,
          const std::vector<const engine::Node*>& leftOut);

// Just after a photo (the flash's length) and while the note shows, another
// photo waits: a tap on the camera then takes none.
bool showing(const engine::Node* layer);

}  // namespace photo
