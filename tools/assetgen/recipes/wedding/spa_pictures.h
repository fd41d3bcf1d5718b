#pragma once
// What the spa's recipe files share: the girl's look, a layer cut from the
// bride model centred where the scene puts it, and pictures drawn 1.25 times
// taller than they are meant to look, since the spa shows its layer squeezed.

#include <cairo.h>

#include <functional>
#include <string>

#include "scenes/wedding/spa_view_layout.h"
#include "tools/assetgen/figures/bride.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

inline bride::Look spaLook() {
    return bride::Look{};
}

// A picture centred on `centre` (the scene's position for it) that holds
// `modelBox` whole and draws `inModel` in the bride's model space.
void addSpaLayer(Registry& registry, std::string name, spa_layout::Point centre,
                 bride::Box modelBox, std::function<void(cairo_t*)> inModel);

// A picture that looks w x h on the spa's screen: `draw` works in those
// on-screen pixels (y down), the file is taller by the squeeze.
void addSquashedPicture(Registry& registry, std::string name, int w, int h,
                        std::function<void(cairo_t*)> draw);

}  // namespace assetgen
