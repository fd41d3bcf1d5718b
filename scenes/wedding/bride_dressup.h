#pragma once
// The bride's dress-up, activity 6 of the wedding chain.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Dressup_View : public ActivityPlaceholder {
    SCENE_FACTORIES(Dressup_View)
};
