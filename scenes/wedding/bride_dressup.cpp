#include "scenes/wedding/bride_dressup.h"

engine::Scene* Dressup_View::createScene() {
    return sceneWithLayer<Dressup_View>();
}

Dressup_View* Dressup_View::create() {
    return engine::createAutoreleased<Dressup_View>();
}
