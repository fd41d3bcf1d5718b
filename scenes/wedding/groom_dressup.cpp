#include "scenes/wedding/groom_dressup.h"

engine::Scene* Dress_up_boy::createScene() {
    return sceneWithLayer<Dress_up_boy>();
}

Dress_up_boy* Dress_up_boy::create() {
    return engine::createAutoreleased<Dress_up_boy>();
}
