#pragma once
// Vaviv Urova, the arcade's third wheel game. A stand-in until it is built:
// its name, and the back key to the difficulty screen.

#include "scenes/placeholder_layer.h"

class Crsy_Circle : public PlaceholderLayer {
  public:
    static engine::Scene* createScene();
    static Crsy_Circle* create();

  protected:
    bool init() override;
    void onBack() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
