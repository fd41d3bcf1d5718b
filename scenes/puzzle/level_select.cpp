#include "scenes/puzzle/level_select.h"

#include "scenes/menus/minigame_corner.h"

bool Levle_Screen::init() {
    return initPlaceholder("back: mini-game corner");
}

void Levle_Screen::onTap() {}

void Levle_Screen::onBack() {
    leaveTo(Main_Screen1::createScene(), 1.0f);
}
