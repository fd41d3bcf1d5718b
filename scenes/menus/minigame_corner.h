#pragma once
// The mini-game corner. A stand-in until it is built: its name, a tap for the puzzle's level select
// and the back key to the activity chooser.

#include "scenes/placeholder_layer.h"

class Main_Screen1 : public PlaceholderLayer {
  public:
    static engine::Scene* createScene();
    static Main_Screen1* create();

  protected:
    bool init() override;
    void onTap() override;
    void onBack() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
