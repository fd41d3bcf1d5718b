#pragma once
// What the spa's recipe files share: the girl's look and a layer cut from the
// bride model, centred where the scene puts it.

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

}  // namespace assetgen
