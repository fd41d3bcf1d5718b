#pragma once
// The activity chooser. A stand-in until it is built: its name, a tap to open
// the first activity (as its spa button does) and the back key to the title
// screen.

#include "scenes/placeholder_layer.h"

class Level_Screen : public PlaceholderLayer {
  public:
    static engine::Scene* createScene();
    static Level_Screen* create();

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
