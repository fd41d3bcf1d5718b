#pragma once
// A push button with a normal and a pressed picture. It claims and swallows the
// touches that begin on it and reports each phase to its callback; inside a
// scroll view, a drag takes the touch away from it (it gets CANCELED).

#include <functional>
#include <string>

#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace engine {

class TouchListener;
class Touch;

class Button : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using Callback = std::function<void(Button* sender, TouchEventType type)>;

    // An empty pressed name uses the normal picture for both.
    static Button* create(const std::string& normalPicture, const std::string& pressedPicture = "");

    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressed_; }
    // Swallows by default so what lies under a button never sees its taps.
    void setSwallowTouches(bool s);

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getPressedImage() const { return pressedImage_; }
    std::string getDescription() const override;

    void onEnter() override;
    ~Button() override;

    // Called by an enclosing scroll view that took the touch over.
    void cancelTouch();

  protected:
    Button() = default;
    bool init(const std::string& normalPicture, const std::string& pressedPicture);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    bool hit(const Vec2& world) const;
    void setPressed(bool p);
    void report(TouchEventType type);
    class ScrollView* enclosingScrollView() const;

    Callback callback_;
    TouchListener* listener_ = nullptr;
    Sprite* normal_ = nullptr;
    Sprite* pressedImage_ = nullptr;
    bool enabled_ = true;
    bool pressed_ = false;
    bool tracking_ = false;
    bool swallow_ = true;
    // The enclosing scroll view took this touch over; it still hears the rest.
    bool scrollOwns_ = false;
};

}  // namespace engine
