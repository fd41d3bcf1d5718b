#pragma once
// The spa and facial treatments, activity 1 of the wedding chain.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Spa_View : public ActivityPlaceholder {
    SCENE_FACTORIES(Spa_View)
};
