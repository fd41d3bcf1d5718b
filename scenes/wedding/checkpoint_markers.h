#pragma once
// Hidden checkpoints that record where a tool has been, as the haldi, the
// mehndi and the spa use them: an invisible "fire.png" marker per point whose
// scale says whether it was reached (1 open, 0 reached), and a count that
// completes the activity when it reaches a threshold.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "scenes/wedding/layout_point.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CheckpointMarkers {
  public:
    // A hidden marker at each of `count` points, added to `parent` at local
    // z-order z.
    void create(engine::Node* parent, const LayoutPoint* points, int count, int z);

    // One pass over the markers in order: each whose point lies in `area` is
    // reached (counted once) and, whenever the count is at least `threshold`,
    // `complete` runs and the pass goes on with the next marker, so a marker
    // still under the tool counts again towards the next round.
    void pass(const engine::Rect& area, int threshold, const std::function<void()>& complete);

    // Every marker open again and the count back to 0.
    void reset();

    int reached() const { return reached_; }
    int size() const { return static_cast<int>(markers_.size()); }
    const std::vector<engine::Sprite*>& markers() const { return markers_; }

  private:
    std::vector<engine::Sprite*> markers_;
    std::vector<engine::Vec2> points_;
    int reached_ = 0;
};
