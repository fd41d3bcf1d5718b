#include "scenes/wedding/makeup.h"

engine::Scene* Makup_view::createScene() {
    return sceneWithLayer<Makup_view>();
}

Makup_view* Makup_view::create() {
    return engine::createAutoreleased<Makup_view>();
}
