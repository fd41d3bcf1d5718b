#include "scenes/arcade/colour_shapes.h"

#include <cmath>
#include <numbers>

#include "app/grown_up_settings.h"
#include "engine/nodes/sprite.h"

namespace arcade {

namespace {

constexpr const char* kUprightKey = "KeepUpright";

// The symbol's own turn undoes every turn above it, once a frame, so it reads
// the right way up wherever its wheel or ball has turned it to; and being
// upright, it can undo the games' squeeze of their layer too, and stay round.
void keepUpright(engine::Sprite* shape, float scale) {
    shape->schedule(
        [shape, scale](float) {
            float turned = 0, sx = 1, sy = 1;
            for (const engine::Node* n = shape->getParent(); n; n = n->getParent()) {
                turned += n->getRotation();
                sx *= n->getScaleX();
                sy *= n->getScaleY();
            }
            shape->setRotation(-std::fmod(turned, 360.0f));
            shape->setScale(scale, sy != 0 ? scale * sx / sy : scale);
        },
        kUprightKey);
}

}  // namespace

std::string colourShapePicture(int number) {
    return "ColourShape_" + std::to_string(number) + ".png";
}

bool colourShapesOn() {
    return grown_ups::isOn(grown_ups::Setting::ColourShapes);
}

engine::Sprite* addColourShape(engine::Node* parent, const Rgb& colour, const engine::Vec2& at,
                               float scale) {
    if (!colourShapesOn()) return nullptr;
    const std::string picture = colourShapePicture(colourNumber(colour));
    engine::Sprite* shape = engine::Sprite::create(picture);
    shape->setName(picture);
    shape->setPosition(at);
    shape->setScale(scale);
    parent->addChild(shape, 5);
    keepUpright(shape, scale);
    return shape;
}

void showColourShape(engine::Sprite* shape, const Rgb& colour) {
    if (!shape) return;
    const std::string picture = colourShapePicture(colourNumber(colour));
    shape->setTexture(picture);
    shape->setName(picture);
}

engine::Vec2 onWheel(int side, double bearing, double radius) {
    const double a = bearing * std::numbers::pi / 180.0;
    const double c = side / 2.0;
    return {static_cast<float>(c + radius * std::sin(a)),
            static_cast<float>(c + radius * std::cos(a))};
}

}  // namespace arcade
