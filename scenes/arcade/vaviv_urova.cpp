#include "scenes/arcade/vaviv_urova.h"

#include "scenes/arcade/difficulty_screen.h"

bool Crsy_Circle::init() {
    return initPlaceholder("back: difficulty screen");
}

void Crsy_Circle::onBack() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
