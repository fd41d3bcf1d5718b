#include "host/desktop/game.h"

#include "engine/runtime/director.h"
#include "engine/services/services.h"
#include "host/desktop/demo_scene.h"

// Until the game's own launch is wired in, the host plays the engine's demo.
void startGame() {
    engine::Director::instance().runWithScene(DemoScene::createScene());
}

void gameDidEnterBackground() {
    engine::Director::instance().pause();
    engine::audio().pauseMusic();
}

void gameWillEnterForeground() {
    engine::Director::instance().resume();
    engine::audio().resumeMusic();
}
