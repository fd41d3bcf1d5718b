/*
 * Passes launch, background and foreground calls to one AppDelegate, built on first use; the
 * first-scene factory is set before launch needs it.
 */
#include "host/desktop/game.h"

#include "app/app_delegate.h"
#include "scenes/scene_table.h"

namespace {

AppDelegate& app() {
    static AppDelegate delegate;
    return delegate;
}

}  // namespace

void startGame() {
    setFirstSceneFactory(createFirstScene);
    app().applicationDidFinishLaunching();
}

void gameDidEnterBackground() {
    app().applicationDidEnterBackground();
}

void gameWillEnterForeground() {
    app().applicationWillEnterForeground();
}
