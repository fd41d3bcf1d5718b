#include "scenes/wedding/groom_haldi.h"

engine::Scene* Boy_haldi::createScene() {
    return sceneWithLayer<Boy_haldi>();
}

Boy_haldi* Boy_haldi::create() {
    return engine::createAutoreleased<Boy_haldi>();
}
