#pragma once
// The mini-game corner. A stand-in until it is built: its name, a tap for the puzzle's level select
// and the back key to the activity chooser.

#include "scenes/placeholder_layer.h"

class Main_Screen1 : public PlaceholderLayer {
    SCENE_FACTORIES(Main_Screen1)

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
