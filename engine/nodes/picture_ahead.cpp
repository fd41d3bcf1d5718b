#include "engine/nodes/picture_ahead.h"

#include <cstddef>

#include "engine/core/context.h"
#include "engine/core/memory_budgets.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// A running scene whose pictures were all decoded is looked at again only
// this often: nodes it adds later (a popup) are found within half a second.
constexpr int kQuietFrames = 30;

// Decodes pending pictures in drawing order until `allowance` bytes are
// spent; false when one is still left.
bool decodeTree(const Node& node, size_t& allowance) {
    const Picture* picture = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(&node))
        picture = sprite->getPicture().get();
    else if (auto* particles = dynamic_cast<const ParticleSystem*>(&node))
        picture = particles->getPicture().get();
    if (picture && !picture->decoded()) {
        if (allowance == 0) return false;
        const size_t bytes = static_cast<size_t>(picture->width) * picture->height * 4;
        picture->surface();
        allowance = bytes >= allowance ? 0 : allowance - bytes;
    }
    for (const Node* child : node.getChildren())
        if (!decodeTree(*child, allowance)) return false;
    return true;
}

}  // namespace

// The tree looked at last and the frames left before it is looked at again.
struct AheadPart {
    const Scene* lastTree = nullptr;
    int quietFrames = 0;
};
ENGINE_CONTEXT_PART_DEFINE(AheadPart)

void decodePicturesAhead(const Scene& tree, bool incoming) {
    AheadPart& a = *context().ahead;
    if (!incoming && &tree == a.lastTree && a.quietFrames > 0) {
        --a.quietFrames;
        return;
    }
    a.lastTree = &tree;
    size_t allowance = kDecodeAheadPerFrame;
    a.quietFrames = decodeTree(tree, allowance) ? kQuietFrames : 0;
}

}  // namespace engine
