#pragma once
// The arcade menu. A stand-in until it is built: its name, and the back key to the mini-game
// corner.

#include "scenes/placeholder_layer.h"

class MainLevleScreen : public PlaceholderLayer {
    SCENE_FACTORIES(MainLevleScreen)

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
