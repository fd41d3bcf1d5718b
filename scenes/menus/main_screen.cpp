#include "scenes/menus/main_screen.h"

#include "app/common_class.h"
#include "scenes/menus/loading_screen.h"

bool Main_Screen::init() {
    return initPlaceholder("tap: play   back: exit");
}

void Main_Screen::onTap() {
    leaveTo(LoadingScreen::createScene(), 0.1f);
}

void Main_Screen::onBack() {
    CommonClass::ExitPopup();
}
