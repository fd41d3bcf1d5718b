#include "scenes/wedding/spa_view.h"

engine::Scene* Spa_View::createScene() {
    return sceneWithLayer<Spa_View>();
}

Spa_View* Spa_View::create() {
    return engine::createAutoreleased<Spa_View>();
}
