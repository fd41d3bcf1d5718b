#include "scenes/arcade/zazodo_davudi.h"

#include "scenes/arcade/difficulty_screen.h"

engine::Scene* WhellPlayArea::createScene() {
    return sceneWithLayer<WhellPlayArea>();
}

WhellPlayArea* WhellPlayArea::create() {
    return engine::createAutoreleased<WhellPlayArea>();
}

bool WhellPlayArea::init() {
    return initPlaceholder("back: difficulty screen");
}

void WhellPlayArea::onBack() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
