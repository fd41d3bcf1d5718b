#pragma once
// Listeners for touches (one finger at a time) and keys. A listener is
// registered on a node and hears events only while that node is running, in
// the order the scene is drawn, top first.

#include <functional>

#include "engine/core/ref.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
  public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

  protected:
    EventListener() = default;

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    unsigned long long order_ = 0;
    bool enabled_ = true;
};

// onTouchBegan returning true claims the touch: its moves, end or cancel then
// go to every listener that claimed it. A swallowing claimer hides the began
// from the listeners below it.
class TouchListener : public EventListener {
  public:
    static TouchListener* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

  protected:
    TouchListener() = default;
    bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    bool swallow_ = false;
};

// Every enabled key listener hears every key; nothing swallows keys.
class KeyListener : public EventListener {
  public:
    static KeyListener* create();

    std::function<void(int keyCode)> onKeyReleased;

  protected:
    KeyListener() = default;
    bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

// The back key (the same code as escape).
inline constexpr int kKeyBack = 6;

}  // namespace engine
