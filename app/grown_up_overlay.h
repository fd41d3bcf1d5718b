#pragma once
// The base of the grown-ups' overlays (the parental gate, the settings panel):
// a dimmed screen and a card over everything the scene draws, that takes every
// touch while it shows and closes on its close button or the back key. The
// scene under it keeps running; only its input is held.

#include <string>

#include "engine/core/math.h"
#include "engine/nodes/layer.h"

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

class GrownUpOverlay : public engine::Layer {
  public:
    // The overlay up now, or nullptr.
    static GrownUpOverlay* showing();
    // Whether a scene must not hear the key being delivered: an overlay shows,
    // or one closed on this very key (it heard it first, being on top).
    static bool holdsKeys();

    engine::Sprite* closeButton() const { return close_; }
    // A tap at a design point of the screen, as the touch listener gives it.
    void tapAt(const engine::Vec2& screenPoint);
    // The back key, as the key listener gives it.
    void back();

  protected:
    // Adds the overlay to the scene that `over` is in, topmost; false when
    // `over` is in none or another overlay already shows.
    bool showOver(engine::Node* over);
    bool init() override;
    void onExit() override;

    // A tap inside the card that is not on the close button, in the overlay's
    // own coordinates.
    virtual void tapInside(const engine::Vec2& point) = 0;
    // The close button and the back key.
    virtual void dismiss() = 0;
    void remove();

    engine::Sprite* addPart(const std::string& picture, const engine::Vec2& at);
    engine::Label* addText(const std::string& text, float size, const engine::Vec2& at);

  private:
    engine::Sprite* close_ = nullptr;
};
