/*
 * Paints a node into a canvas and rubs it out again along a line.
 */
#include "scenes/wedding/erasing_trail.h"

#include "engine/nodes/blend_func.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/sprite.h"

void refillCanvas(engine::Canvas* canvas, engine::Node* node) {
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->draw(node);
    canvas->end();
}

void eraseTrail(engine::Canvas* canvas, const std::string& picture, float scale,
                const engine::Vec2& current, const engine::Vec2& previous,
                const engine::Vec2& lift) {
    const float d = current.distance(previous);
    // One stamp moved along the trail draws what a fresh stamp per point would.
    engine::Sprite* stamp = engine::Sprite::create(picture);
    stamp->setScale(scale);
    stamp->setBlendFunc(engine::BlendFunc::CLEAR);
    canvas->begin();
    // For d = 2.5 the stamps fall 0, 1 and 2 points from current, and previous itself gets none.
    // At d = 0 the body never runs, so nothing is divided by zero.
    for (int i = 0; static_cast<float>(i) < d; ++i) {
        stamp->setPosition(current + (previous - current) * (static_cast<float>(i) / d) + lift);
        canvas->draw(stamp);
    }
    canvas->end();
}
