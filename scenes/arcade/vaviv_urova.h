#pragma once
// Vaviv Urova, the arcade's third wheel game. A stand-in until it is built:
// its name, and the back key to the difficulty screen.

#include "scenes/placeholder_layer.h"

class Crsy_Circle : public PlaceholderLayer {
    SCENE_FACTORIES(Crsy_Circle)

  protected:
    bool init() override;
    void onBack() override;
};
