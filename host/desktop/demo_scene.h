#pragma once
// The engine's demonstration: a scene that exercises pictures, text, a button,
// sound, the store, actions, particles, the erasable canvas and a fade, with no
// game code at all. The host's own end-to-end tests play it.

#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

namespace engine {
class Canvas;
class Sprite;
class Touch;
}  // namespace engine

class DemoScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    static DemoScene* create();

    // The patch of the canvas that a drag erases, in design points.
    static engine::Rect patchRect();

  protected:
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

  private:
    void onButton();
    void erase(const engine::Vec2& from, const engine::Vec2& to);
    void leave();

    engine::Sprite* star_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    int taps_ = 0;
    bool leaving_ = false;
};

// Where the first demo leads: a plain card that goes back on a tap or the back key.
class DemoSecondScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    static DemoSecondScene* create();

  protected:
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

  private:
    bool leaving_ = false;
};
