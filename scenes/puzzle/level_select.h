#pragma once
// The puzzle's level select. A stand-in until it is built: its name, and the back key to the
// mini-game corner.

#include "scenes/placeholder_layer.h"

class Levle_Screen : public PlaceholderLayer {
    SCENE_FACTORIES(Levle_Screen)

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
