#pragma once
// Zazodo Davudi, the arcade's second wheel game. A stand-in until it is built:
// its name, and the back key to the difficulty screen.

#include "scenes/placeholder_layer.h"

class WhellPlayArea : public PlaceholderLayer {
    SCENE_FACTORIES(WhellPlayArea)

  protected:
    bool init() override;
    void onBack() override;
};
