#pragma once
// Shapes on colours: with the grown-ups' "ColourShapes" on, every coloured
// thing of a wheel game carries the symbol of its colour as a child sprite
// "ColourShape_N.png" (N its number in the arcade colour table), centred where
// it is put and kept upright however its parent turns. Off, nothing is added.

#include <string>

#include "engine/core/math.h"
#include "scenes/arcade/arcade_colour.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace arcade {

// The child's name and its picture's.
std::string colourShapePicture(int number);
bool colourShapesOn();

// The symbol of `colour` on `parent` at `at` (parent's coordinates), shown at
// `scale`; nullptr when shapes are off.
engine::Sprite* addColourShape(engine::Node* parent, const Rgb& colour, const engine::Vec2& at,
                               float scale);
// The symbol follows its thing's new colour (nullptr: shapes are off).
void showColourShape(engine::Sprite* shape, const Rgb& colour);

// A point of a wheel at `bearing` degrees clockwise from 12 o'clock, `radius`
// from the centre of a square picture of side `side`, in its coordinates.
engine::Vec2 onWheel(int side, double bearing, double radius);

}  // namespace arcade
