#include "scenes/arcade/arcade_menu.h"

#include "scenes/menus/minigame_corner.h"

engine::Scene* MainLevleScreen::createScene() {
    return sceneWithLayer<MainLevleScreen>();
}

MainLevleScreen* MainLevleScreen::create() {
    return engine::createAutoreleased<MainLevleScreen>();
}

bool MainLevleScreen::init() {
    return initPlaceholder("back: mini-game corner");
}

void MainLevleScreen::onTap() {}

void MainLevleScreen::onBack() {
    leaveTo(Main_Screen1::createScene(), 1.0f);
}
