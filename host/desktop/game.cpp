#include "host/desktop/game.h"

#include "app/app_delegate.h"
#include "scenes/menus/loading_screen.h"

namespace {

AppDelegate& app() {
    static AppDelegate delegate;
    return delegate;
}

}  // namespace

void startGame() {
    setFirstSceneFactory(LoadingScreen::createScene);
    app().applicationDidFinishLaunching();
}

void gameDidEnterBackground() {
    app().applicationDidEnterBackground();
}

void gameWillEnterForeground() {
    app().applicationWillEnterForeground();
}
