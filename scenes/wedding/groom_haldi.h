#pragma once
// The groom's haldi, activity 2 of the wedding chain.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Boy_haldi : public ActivityPlaceholder {
    SCENE_FACTORIES(Boy_haldi)
};
