#include "scenes/menus/level_screen.h"

#include "app/globals.h"
#include "scenes/menus/main_screen.h"
#include "scenes/wedding/spa_view.h"

bool Level_Screen::init() {
    return initPlaceholder("tap: spa   back: title");
}

void Level_Screen::onTap() {
    WhichLevel = 1;
    leaveTo(Spa_View::createScene(), 1.0f);
}

void Level_Screen::onBack() {
    leaveTo(Main_Screen::createScene(), 1.0f);
}
