#pragma once
// The activity chooser. A stand-in until it is built: its name, a tap to open
// the first activity (as its spa button does) and the back key to the title
// screen.

#include "scenes/placeholder_layer.h"

class Level_Screen : public PlaceholderLayer {
    SCENE_FACTORIES(Level_Screen)

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
