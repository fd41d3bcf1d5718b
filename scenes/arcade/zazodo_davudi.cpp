#include "scenes/arcade/zazodo_davudi.h"

#include "scenes/arcade/difficulty_screen.h"

bool WhellPlayArea::init() {
    return initPlaceholder("back: difficulty screen");
}

void WhellPlayArea::onBack() {
    leaveTo(LevelScreenWhell::createScene(), 1.0f);
}
