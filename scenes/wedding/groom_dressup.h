#pragma once
// The groom's dress-up, activity 7 of the wedding chain.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Dress_up_boy : public ActivityPlaceholder {
    SCENE_FACTORIES(Dress_up_boy)
};
