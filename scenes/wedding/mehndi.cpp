#include "scenes/wedding/mehndi.h"

#include "app/globals.h"

engine::Scene* Lag_Mhedi::createScene() {
    return sceneWithLayer<Lag_Mhedi>();
}

Lag_Mhedi* Lag_Mhedi::create() {
    return engine::createAutoreleased<Lag_Mhedi>();
}

bool Lag_Mhedi::init() {
    return initPlaceholder(choise_mhedi_View ? "hands   tap: next   back: loading"
                                             : "feet   tap: next   back: loading");
}
