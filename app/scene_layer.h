#pragma once
// The base of every scene's layer: the background sprite that also carries the
// tap lock, the last touch point, the visible size and its centre, and the
// listener set-up every scene repeats. Scenes override the on... callbacks.

#include "engine/core/math.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

namespace engine {
class KeyListener;
class Node;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class SceneLayer : public engine::Layer {
  public:
    // By the time these run, the last touch point already holds this touch and
    // a locked scene has already claimed it (onTouchBegan is not called then).
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);
    // A key was released; the back key is engine::kKeyBack.
    virtual void onKeyReleased(int keyCode);

    // One more key listener on the scene's key callback, registered like the
    // first.
    void Enable_Keyback();

    const engine::Vec2& lastTouchPoint() const { return location; }
    // While the lock node runs any action, touches are claimed and ignored.
    bool isTapLocked() const;
    engine::Node* tapLockNode() const;

  protected:
    // The engine layer's set-up, then the visible size and centre.
    bool init() override;

    // The scene's key listener, registered with scene-graph priority.
    engine::KeyListener* addKeyListener();
    struct TouchOptions {
        bool withCancelled = true;
        bool swallow = false;
    };
    // The scene's one-touch listener; it stores the touch point before the
    // scene's callback runs and applies the tap lock.
    engine::TouchListener* addTouchListener(TouchOptions options);
    engine::TouchListener* addTouchListener() { return addTouchListener(TouchOptions{}); }

    // The background sprite carries the lock unless a scene names another
    // node; nullptr here means the scene has no tap lock at all.
    void setTapLockNode(engine::Node* node);

    engine::Sprite* bg = nullptr;
    engine::Size visibleSize;
    engine::Vec2 center;
    engine::Vec2 location;
    engine::KeyListener* keyListener = nullptr;
    engine::TouchListener* touchListener = nullptr;

  private:
    void storeTouch(engine::Touch* touch);

    engine::Node* lockNode_ = nullptr;
    bool lockChosen_ = false;
};

// The body of every X::createScene(): an engine scene with a new X layer as its
// only child, or empty when the layer's set-up failed.
template <typename X>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (X* layer = X::create()) scene->addChild(layer);
    return scene;
}
