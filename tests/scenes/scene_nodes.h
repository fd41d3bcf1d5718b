#pragma once
// Finding a running scene's sprites by the picture they show, as a player
// would point at them.

#include <string>

#include "engine/nodes/sprite.h"

namespace mandap::testing {

// The first sprite under `parent` (depth first, in child order) showing
// `picture`, or nullptr.
inline engine::Sprite* spriteShowing(engine::Node* parent, const std::string& picture) {
    for (engine::Node* n : parent->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getPictureFile() == picture)
            return s;
        if (engine::Sprite* inner = spriteShowing(n, picture)) return inner;
    }
    return nullptr;
}

}  // namespace mandap::testing
