#pragma once
// What the renderer is to draw in a frame, as the scene module describes it:
// the running scene's draw list, or a scene change in progress with the lists
// of the scenes it shows and how far it has come.

#include <initializer_list>

#include "engine/core/math.h"
#include "engine/nodes/draw_list.h"

namespace engine {

enum class TransitionKind { NONE, FADE, SPLIT_COLS, SLIDE_IN_R };

// A scene as the frame draws it: its list, collected with its place on the
// frame; `root` is where world points land (free particles).
struct PlannedScene {
    bool shown = false;
    DrawList list;
    Affine root;
};

struct FramePlan {
    // A scene change in progress: drawn whole every frame, with its effect.
    bool transition = false;
    TransitionKind kind = TransitionKind::NONE;
    float progress = 0;  // of the change, 0..1
    // A fade: the colour over the scene shown, at fadeAlpha (0..1).
    Color3B fadeColor = Color3B::BLACK;
    float fadeAlpha = 0;
    // Drawn in this order. The running scene alone: first. A fade: first
    // (the scene shown). Split columns: first the incoming scene, second the
    // outgoing one split over it. Sliding in: first the outgoing scene, second
    // the incoming one at its place. No effect: first (the incoming scene).
    PlannedScene first, second;

    // Ready for describing the next frame; the lists keep their memory.
    void reset() {
        for (PlannedScene* s : {&first, &second}) {
            s->shown = false;
            s->list.items.clear();
            s->list.clips.clear();
            s->list.root = {};
            s->list.rootAlone = false;
            s->root = Affine();
        }
        transition = false;
        kind = TransitionKind::NONE;
        progress = fadeAlpha = 0;
        fadeColor = Color3B::BLACK;
    }
};

// What the renderer draws a frame from (a scene).
class FrameSource {
  public:
    // Once before each frame is drawn: what is done ahead of need (decoding
    // pictures before they show).
    virtual void prepareFrame() = 0;
    // What the frame shows on a width x height target (of design points).
    virtual void describeFrame(double width, double height, FramePlan& out) const = 0;

  protected:
    ~FrameSource() = default;
};

}  // namespace engine
