#pragma once
// Mehndi on the hands or the feet (choise_mhedi_View), activities 3 and 4.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Lag_Mhedi : public ActivityPlaceholder {
    SCENE_FACTORIES(Lag_Mhedi)

  protected:
    // Says which view (hands or feet) the dispatcher or the chooser asked for.
    bool init() override;
};
