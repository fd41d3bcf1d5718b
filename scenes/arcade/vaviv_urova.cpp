#include "scenes/arcade/vaviv_urova.h"

#include "scenes/arcade/difficulty_screen.h"

engine::Scene* Crsy_Circle::createScene() {
    return sceneWithLayer<Crsy_Circle>();
}

Crsy_Circle* Crsy_Circle::create() {
    return engine::createAutoreleased<Crsy_Circle>();
}

bool Crsy_Circle::init() {
    return initPlaceholder("back: difficulty screen");
}

void Crsy_Circle::onBack() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
