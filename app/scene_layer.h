#pragma once
// The base of every scene's layer: the background sprite that also carries the
// tap lock, the last touch point, the visible size and its centre, and the
// listener set-up every scene repeats. Scenes override the on... callbacks.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"

namespace engine {
class KeyListener;
class Node;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

// The scalar state a scene keeps (page, tool in hand, counts, flags), as
// `dump tree` prints it at the end of the layer's line, one field without
// spaces: state={page:2;tool:lips}. A text value's spaces print as '_'.
class SceneState {
  public:
    void add(const std::string& name, int value);
    void add(const std::string& name, bool value);
    void add(const std::string& name, float value);
    void add(const std::string& name, const std::string& value);
    void add(const std::string& name, const char* value) { add(name, std::string(value)); }
    bool empty() const { return entries_.empty(); }
    std::string text() const;

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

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

    // The scene's own touch listener; nullptr when it has none.
    const engine::TouchListener* ownTouchListener() const { return touchListener; }

    // "state={...}" from describeState(); empty when the scene declares none.
    std::string getDumpState() const override;

  protected:
    // A scene names the state a test or a script wants to see here.
    virtual void describeState(SceneState&) const {}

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

// A scene layer's factory functions, written first in its class body:
// X::createScene() (an engine scene holding a new X), X::create() and the
// friendship that lets createAutoreleased reach the protected init(). The class
// body goes on in public.
#define SCENE_FACTORIES(X)                                \
  public:                                                 \
    static engine::Scene* createScene() {                 \
        return sceneWithLayer<X>();                       \
    }                                                     \
    static X* create() {                                  \
        return engine::createAutoreleased<X>();           \
    }                                                     \
    template <typename T, typename... Args>               \
    friend T* engine::createAutoreleased(Args&&... args); \
                                                          \
  public:

// The body of every X::createScene(): an engine scene with a new X layer as its
// only child, or empty when the layer's set-up failed.
template <typename X>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (X* layer = X::create()) scene->addChild(layer);
    return scene;
}
