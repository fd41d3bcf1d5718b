#pragma once
// The reveal that the haldi and the mehndi share: a canvas holding a plain copy
// of a picture over its painted twin, erased along the finger's path.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

// Clears the canvas to transparent and draws `node` into it where it stands on
// screen.
void refillCanvas(engine::Canvas* canvas, engine::Node* node);

// Clears one rectangle of `picture` at `scale` per design point of the move
// from `current` back towards `previous` (none for a move of length 0), each
// `lift` above the point, and puts the pixels on screen at once.
void eraseTrail(engine::Canvas* canvas, const std::string& picture, float scale,
                const engine::Vec2& current, const engine::Vec2& previous,
                const engine::Vec2& lift = engine::Vec2(0, 0));
