#pragma once
// Delivers touches and keys to listeners in scene-graph order: the node drawn
// on top first (global z, then the tree's draw order, reversed). Adding or
// removing listeners, nodes or scenes from inside a callback is safe: a listener
// removed during an event hears no more of it, and one added hears the next.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class EventListener;
class TouchListener;
class KeyListener;
class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();

    // Retains the listener; it hears events while node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAllEventListeners();

    // The global input switch: with it off no touch and no key reaches any
    // listener (and a touch in progress is forgotten). A key already being
    // delivered when it goes off still reaches the listeners after the one
    // that switched it.
    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }

    // Design points. One touch at a time: a began while a touch is down ends
    // nothing and is ignored.
    void touchBegan(const Vec2& p);
    void touchMoved(const Vec2& p);
    void touchEnded(const Vec2& p);
    void touchCancelled(const Vec2& p);
    void keyReleased(int code);

    // The listeners that would hear the next began, in order (for tests).
    std::vector<EventListener*> orderedListeners(bool touch) const;

  private:
    void finishTouch(const Vec2& p, bool cancelled);

    std::vector<EventListener*> listeners_;
    std::vector<TouchListener*> claimers_;
    Touch* touch_ = nullptr;
    bool touchDown_ = false;
    bool enabled_ = true;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine
