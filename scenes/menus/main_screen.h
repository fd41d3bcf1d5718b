#pragma once
// The title screen. A stand-in until it is built: its name, a tap for play
// (through the loading scene to the chooser) and the back key for the host's
// exit dialog.

#include "scenes/placeholder_layer.h"

class Main_Screen : public PlaceholderLayer {
    SCENE_FACTORIES(Main_Screen)

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
};
