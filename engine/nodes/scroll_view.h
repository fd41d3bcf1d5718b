#pragma once
// A horizontally scrolling window onto a wider content: drag and fling it, let
// it bounce back past the ends, or animate it to either end. The content
// offset is the content's position: 0 shows the left end, viewWidth -
// contentWidth the right end.

#include <functional>

#include "engine/nodes/node.h"
#include "engine/runtime/touch.h"

namespace engine {

class TouchListener;

class ScrollView : public Node {
  public:
    static ScrollView* create();

    // The window on screen (also this node's content size).
    void setViewSize(const Size& s);
    const Size& getViewSize() const { return getContentSize(); }
    // The size of the scrolling content.
    void setInnerContainerSize(const Size& s);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    // Children go into the scrolling content.
    void addScrollChild(Node* child, int localZ = 0);

    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }

    // Any offset is taken as given, in bounds or not; a drag then brings it back.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    float minOffsetX() const;                  // the right end
    float maxOffsetX() const { return 0.0f; }  // the left end

    // Animated, slowing towards the end; a duration of 0 jumps at once.
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    // Animated to any offset, slowing towards the end.
    void scrollToOffset(float x, float seconds);
    bool isScrolling() const { return animating_ || dragging_ || flinging_; }
    // Where the content is going: the end of a running animation, else where it is.
    float targetOffsetX() const { return animating_ ? animTo_ : getContentOffset().x; }

    // Content made of pages `width` wide: a touch that ends glides it over
    // `seconds` to the page nearest to where a fling would have carried it,
    // within the ends, and never leaves it between two. 0 turns it off.
    void setPaging(float width, float seconds);
    // Called with the offset when the content comes to rest after an
    // animation, a glide, a bounce or a fling.
    std::function<void(float offsetX)> onSettled;

    // A drag longer than this (points) takes the touch from a child button.
    static constexpr float kDragThreshold = 10.0f;

    void update(float dt) override;
    DrawRole drawRole() const override { return DrawRole::CLIP; }
    void onEnter() override;
    ~ScrollView() override;

    // A child button's touch, offered to the scroll view before the button acts
    // on it; returns true when the scroll view took the touch over.
    bool interceptChildTouch(Touch* touch, TouchPhase phase);

  protected:
    ScrollView() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded();
    void scrollTo(float x, float seconds);
    void settled();

    Node* container_ = nullptr;
    TouchListener* listener_ = nullptr;
    bool bounce_ = true;
    bool dragging_ = false;
    bool tracking_ = false;
    bool flinging_ = false;
    bool animating_ = false;
    float startX_ = 0.0f;
    float lastX_ = 0.0f;
    float velocity_ = 0.0f;
    float animFrom_ = 0.0f;
    float animTo_ = 0.0f;
    double animElapsed_ = 0.0;
    float animDuration_ = 0.0f;
    bool animAttenuated_ = true;
    float pageWidth_ = 0.0f;
    float pageSeconds_ = 0.0f;
};

}  // namespace engine
