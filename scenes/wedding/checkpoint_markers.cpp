/*
 * Counts how many of a set of points a moving area has covered, with each marker's scale as the
 * record; markers_ and points_ share their indexes.
 */
#include "scenes/wedding/checkpoint_markers.h"

#include "app/effects.h"
#include "engine/nodes/sprite.h"

void CheckpointMarkers::create(engine::Node* parent, const LayoutPoint* points, int count, int z) {
    markers_.clear();
    points_.clear();
    reached_ = 0;
    for (int k = 0; k < count; ++k) {
        const engine::Vec2 p(points[k].x, points[k].y);
        engine::Sprite* marker =
            createSprite(parent, "fire.png", p, static_cast<unsigned>(z), 1, 1);
        marker->setVisible(false);
        markers_.push_back(marker);
        points_.push_back(p);
    }
}

void CheckpointMarkers::pass(const engine::Rect& area, int threshold,
                             const std::function<void()>& complete) {
    for (size_t k = 0; k < markers_.size(); ++k) {
        if (!area.containsPoint(points_[k])) continue;
        // The scale is read before it is cleared, so a point covered again adds nothing.
        if (markers_[k]->getScale() != 0.0f) ++reached_;
        markers_[k]->setScale(0);
        if (reached_ >= threshold) {
            // Resetting first means complete() finds the count at 0.
            reset();
            complete();
        }
    }
}

void CheckpointMarkers::reset() {
    for (engine::Sprite* m : markers_) m->setScale(1);
    reached_ = 0;
}
