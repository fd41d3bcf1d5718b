#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/nodes/scroll_view.h"
#include "engine/runtime/transition.h"

namespace engine {
namespace {

void collect(const Node& n, const Affine& world, const Affine& parentWorld, float opacity, int clip,
             DrawList& out) {
    // A node scaled to nothing shows nothing, nor does its subtree; handing
    // cairo its singular matrix would put the context in an error state and
    // silence everything drawn after it (a menu button waiting at scale 0).
    if (!n.isVisible() || !world.isInvertible()) return;
    float own = opacity * static_cast<float>(n.getOpacity()) / 255.0f;
    if (auto* t = dynamic_cast<const TransitionScene*>(&n)) {
        // Nested transitions are not drawn with their effect; both scenes show.
        if (Scene* s = t->getOutScene())
            collect(*s, world * s->getNodeToParentTransform(), world, own, clip, out);
        if (Scene* s = t->getInScene())
            collect(*s, world * s->getNodeToParentTransform(), world, own, clip, out);
        return;
    }
    int childClip = clip;
    if (dynamic_cast<const ScrollView*>(&n)) {
        out.clips.push_back({world, n.getContentSize(), clip});
        childClip = static_cast<int>(out.clips.size()) - 1;
    }
    const auto& children = n.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], world * children[i]->getNodeToParentTransform(), world, own,
                childClip, out);
    out.items.push_back({&n, world, parentWorld, own, clip});
    for (; i < children.size(); ++i)
        collect(*children[i], world * children[i]->getNodeToParentTransform(), world, own,
                childClip, out);
}

}  // namespace

void collectDrawList(const Node& root, const Affine& world, const Affine& parentWorld,
                     float opacity, DrawList& out) {
    collect(root, world, parentWorld, opacity, -1, out);
    bool flat = std::all_of(out.items.begin(), out.items.end(), [&](const DrawItem& it) {
        return it.node->getGlobalZOrder() == out.items.front().node->getGlobalZOrder();
    });
    if (!flat)
        std::stable_sort(out.items.begin(), out.items.end(),
                         [](const DrawItem& a, const DrawItem& b) {
                             return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
                         });
}

}  // namespace engine
