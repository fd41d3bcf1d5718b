#pragma once
// A node tree flattened into the order it is drawn: global z first, then the
// tree (children below zero, the node, the other children), with each node's
// world transform, the opacity it inherits, the scroll-view clip it sits in
// and what it shows, as plain data and views into the nodes. This is all the
// renderer reads of a scene: it knows no node class. A list is read while the
// nodes it was collected from stand as they were (within one frame).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nodes/blend_func.h"

namespace engine {

struct Picture;
using PicturePtr = std::shared_ptr<const Picture>;

// A label's text as drawn; the label keeps its look in one.
struct TextLook {
    std::string text;
    std::string font;
    float size = 12.0f;
    Color4B color = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    float outlineWidth = 0.0f;  // points around each glyph; 0 for none
};

// A line segment with round caps, in its node's space.
struct DrawSegment {
    Vec2 from;
    Vec2 to;
    float radius;  // half the line's width
    Color4F color;

    // Whether it covers any pixel: a half-width that is a positive number (one
    // that is no number, or infinite, is taken as none, as cairo would stroke
    // it over everything while no box of pixels holds it).
    bool shows() const { return radius > 0.0f && std::isfinite(radius); }
};

// What a particle looks like; the simulation keeps more beside it.
struct DrawnParticle {
    float x = 0, y = 0;                // where to draw it, in the space of its system's positions
    float size = 0;                    // diameter in points
    float rotation = 0;                // degrees, clockwise like node rotation
    float r = 1, g = 1, b = 1, a = 1;  // straight (not premultiplied), 0..1
};

// Free: particles stay where they were born when the system moves (world
// points); relative: they follow the system's parent (its space); grouped:
// they follow the system itself (its own space).
enum class ParticleSpace : uint8_t { Free = 0, Relative = 1, Grouped = 2 };

// The live particles of a system where the simulation keeps them: `count`
// particles `stride` bytes apart.
struct ParticleView {
    const DrawnParticle* first;
    size_t count;
    size_t stride;
    const DrawnParticle& operator[](size_t i) const {
        return *reinterpret_cast<const DrawnParticle*>(
            reinterpret_cast<const unsigned char*>(first) + i * stride);
    }
};

// The segments of a line node where it keeps them.
struct SegmentView {
    const DrawSegment* first;
    size_t count;
};

class CanvasBackend;

enum class DrawKind : uint8_t { NOTHING, SPRITE, LABEL, PARTICLES, SEGMENTS, CANVAS };

// Who an item was drawn from: the same node frame after frame, and how it is
// named in a log line (its name, else its kind and what it shows).
struct DrawName {
    const void* id = nullptr;
    std::string (*describe)(const void* id) = nullptr;
    std::string text() const { return describe ? describe(id) : std::string(); }
};

struct DrawClip {
    Affine world;  // of the clipping node; the clip is its content rect
    Size size;
    int parent = -1;
};

// Collected for every node drawn, every frame (and for every stamp of a
// stroke), so it is kept small: what only one kind shows shares its room.
struct DrawItem {
    DrawItem() = default;
    DrawItem(const DrawName& name_, const Affine& world_, const Affine& parentWorld_,
             float opacity_, float globalZ_, int clip_)
        : name(name_),
          world(world_),
          parentWorld(parentWorld_),
          opacity(opacity_),
          globalZ(globalZ_),
          clip(clip_) {}

    DrawName name;
    Affine world;  // node space -> world (design points, y up)
    // The parent's space -> world, which only particles of a relative system
    // read (a node drawn into a canvas has it only if it is such a system).
    Affine parentWorld;
    float opacity = 1;  // this node's opacity times its ancestors', 0..1
    float globalZ = 0;  // the order between items before the tree's
    int clip = -1;      // index into DrawList::clips, -1 for none
    DrawKind kind = DrawKind::NOTHING;
    // Drawn in part (its frame is drawn again only where it changed): its
    // resampled pictures come from resamplings made whole, so its pixels are
    // the ones drawing it whole gives.
    bool cut = false;
    // Particles: whether the system simulates at all (a description it could
    // not read gives none), and the space its particles live in.
    bool simulated = false;
    ParticleSpace space = ParticleSpace::Free;

    // A sprite's and a particle system's picture (null or empty: none).
    const PicturePtr* picture = nullptr;
    BlendFunc blend;                 // sprite, particles
    Color3B color = Color3B::WHITE;  // the node's tint: sprite, label
    float contentHeight = 0;         // label, canvas (pictures are drawn from their top)
    // By kind; the others' are not set.
    union {
        const TextLook* text = nullptr;  // label
        ParticleView particles;          // particles (when simulated)
        SegmentView segments;            // segments
        CanvasBackend* canvas;           // canvas: its pixels (null without a backend)
    };
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawClip> clips;
    // The node the list was collected from, and whether it has no children
    // (a canvas stamps a lone erasing sprite rather than paint it).
    DrawName root;
    bool rootAlone = false;
};

}  // namespace engine
