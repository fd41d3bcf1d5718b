#include "engine/nodes/draw_list_collect.h"

#include <algorithm>

#include "engine/nodes/scene.h"

namespace engine {
namespace {

std::string describeNode(const void* id) {
    return nodeLabel(*static_cast<const Node*>(id));
}

DrawName nameOf(const Node& n) {
    return {&n, describeNode};
}

void collect(const Node& n, const Affine& world, const Affine& parentWorld, float opacity, int clip,
             DrawList& out) {
    // A node scaled to nothing shows nothing, nor does its subtree; handing
    // cairo its singular matrix would put the context in an error state and
    // silence everything drawn after it (a menu button waiting at scale 0).
    if (!n.isVisible() || !world.isInvertible()) return;
    float own = opacity * static_cast<float>(n.getOpacity()) / 255.0f;
    const DrawRole role = n.drawRole();
    if (role == DrawRole::SCENES) {
        // Nested transitions are not drawn with their effect; both scenes show.
        const Scene* shown[2] = {};
        static_cast<const Scene&>(n).nestedScenes(shown[0], shown[1]);
        for (const Scene* s : shown)
            if (s) collect(*s, world * s->getNodeToParentTransform(), world, own, clip, out);
        return;
    }
    int childClip = clip;
    if (role == DrawRole::CLIP) {
        out.clips.push_back({world, n.getContentSize(), clip});
        childClip = static_cast<int>(out.clips.size()) - 1;
    }
    const auto& children = n.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], world * children[i]->getNodeToParentTransform(), world, own,
                childClip, out);
    // Made field by field, not cleared first and then filled: a stroke
    // collects a list a stamp.
    DrawItem& item =
        out.items.emplace_back(nameOf(n), world, parentWorld, own, n.getGlobalZOrder(), clip);
    n.describeDrawing(item);
    for (; i < children.size(); ++i)
        collect(*children[i], world * children[i]->getNodeToParentTransform(), world, own,
                childClip, out);
}

bool underAny(const Node* node, const std::vector<const Node*>& leftOut) {
    for (; node; node = node->getParent())
        if (std::find(leftOut.begin(), leftOut.end(), node) != leftOut.end()) return true;
    return false;
}

}  // namespace

void collectDrawList(const Node& root, const Affine& world, const Affine& parentWorld,
                     float opacity, DrawList& out) {
    out.root = nameOf(root);
    out.rootAlone = root.getChildrenCount() == 0;
    collect(root, world, parentWorld, opacity, -1, out);
    bool flat = std::all_of(out.items.begin(), out.items.end(), [&](const DrawItem& it) {
        return it.globalZ == out.items.front().globalZ;
    });
    if (!flat)
        std::stable_sort(
            out.items.begin(), out.items.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
}

void collectSceneWithout(const Scene& scene, const std::vector<const Node*>& leftOut,
                         DrawList& out) {
    // The same list a whole frame draws, so what is kept lands on the same
    // pixels as on screen.
    collectDrawList(scene, scene.getNodeToParentTransform(), Affine(), 1.0f, out);
    out.items.erase(std::remove_if(out.items.begin(), out.items.end(),
                                   [&](const DrawItem& it) {
                                       return underAny(static_cast<const Node*>(it.name.id),
                                                       leftOut);
                                   }),
                    out.items.end());
}

std::string nodeLabel(const Node& node) {
    if (!node.getName().empty()) return node.getName();
    std::string what = node.getDescription();
    return what.empty() ? node.getKind() : node.getKind() + " " + what;
}

}  // namespace engine
