#include "scenes/arcade/arcade_menu.h"

#include "scenes/menus/minigame_corner.h"

bool MainLevleScreen::init() {
    return initPlaceholder("back: mini-game corner");
}

void MainLevleScreen::onTap() {}

void MainLevleScreen::onBack() {
    leaveTo(Main_Screen1::createScene(), 1.0f);
}
