#pragma once
// Mehndi on the hands or the feet (choise_mhedi_View), activities 3 and 4.
// A stand-in until the activity is built: its name, a tap for next and the
// back key to the loading scene.

#include "scenes/placeholder_layer.h"

class Lag_Mhedi : public ActivityPlaceholder {
  public:
    static engine::Scene* createScene();
    static Lag_Mhedi* create();

  protected:
    // Says which view (hands or feet) the dispatcher or the chooser asked for.
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
