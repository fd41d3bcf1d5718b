#pragma once
// The bride's makeup, activity 5 of the wedding chain.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Makup_view : public ActivityPlaceholder {
    SCENE_FACTORIES(Makup_view)
};
