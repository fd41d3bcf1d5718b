#include "scenes/menus/minigame_corner.h"

#include "app/globals.h"
#include "scenes/menus/level_screen.h"
#include "scenes/puzzle/level_select.h"

bool Main_Screen1::init() {
    return initPlaceholder("tap: puzzle   back: chooser");
}

void Main_Screen1::onTap() {
    timer_work = false;
    leaveTo(Levle_Screen::createScene(), 1.0f);
}

void Main_Screen1::onBack() {
    leaveTo(Level_Screen::createScene(), 1.0f);
}
