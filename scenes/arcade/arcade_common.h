#pragma once
// What the three arcade games share: the fonts and outlines of their labels,
// tinting by a colour table, the tall-screen squeeze, best scores kept only
// when beaten, the four-sparkle celebration and the pause menu.

#include <initializer_list>
#include <string>

#include "engine/core/math.h"
#include "engine/nodes/menu.h"
#include "scenes/arcade/arcade_colour.h"

namespace engine {
class Label;
class Layer;
class Node;
}  // namespace engine

namespace arcade {

inline constexpr const char* kShrikhand = "Shrikhand-Regular.ttf";
inline constexpr const char* kPacifico = "Pacifico.ttf";
inline constexpr const char* kMarkerFelt = "Marker Felt.ttf";
// The soft blue of the score displays, and the hint labels' plain blue.
inline constexpr engine::Color4B kScoreOutline{55, 145, 207, 255};
inline constexpr engine::Color4B kHintOutline{0, 0, 255, 255};
inline constexpr engine::Color4B kResumeOrange{255, 127, 0, 255};

inline engine::Color3B tint(const Rgb& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)};
}

// A label with an outline request (width 0: none drawn).
engine::Label* outlinedLabel(const std::string& text, const std::string& font, float size,
                             const engine::Color4B& outline, float width);
// A score display: Shrikhand in the soft blue outline, hanging from its top
// edge (anchor (0.5, 1)).
engine::Label* hangingScoreLabel(const std::string& text, float size);

// WhichLevel as the two games that read it play it: 1..3 whenever the
// difficulty screen or a retry opened the game; anything else (a script's
// `global set`) plays Easy rather than name a picture that isn't there.
int playedLevel();

// A value that changes at score milestones: the value of the first step
// whose `from` the score has reached (steps listed from the highest), else
// `below`.
struct ScoreStep {
    int from;
    float value;
};
float byScore(int score, std::initializer_list<ScoreStep> steps, float below);
bool isOneOf(int score, std::initializer_list<int> milestones);

// The two "Tap" hints over the halves: they fade in after a second, pulse
// four times and fade away.
void addTapHints(engine::Node* layer, float leftX, float rightX, float y, int z);

// A ball's burst at `at`, in the colour of the fragment picture, which a
// sprite parked off screen lends to the particle system.
void burst(engine::Node* layer, const std::string& fragment, const engine::Vec2& at);

// A button's press: down to 0.9 over `seconds`, then springing back out to
// 1.0 over as long again.
void pressAndSpring(engine::Node* node, float seconds);

// While isIphone5Done holds (always, in this game), the layer is squeezed to
// 0.8 of its height towards the centre and its backgrounds stretched by 1.25,
// so they still fill the screen.
void squeezeForTallScreens(engine::Layer* layer, std::initializer_list<engine::Node*> backgrounds);

// A missing key reads 0.
int storedBest(const std::string& key);
// Stores and flushes `score` when it strictly beats the stored best; true then.
bool storeIfBeaten(const std::string& key, int score);

// The new-best celebration: four sparkle bursts round the screen, made
// stopped and each restarted with its chime after `firstDelay` + k × 0.25 s
// (k = 1..4).
void celebrate(engine::Node* parent, int z, float firstDelay);

// The pause button, the overlay that takes every touch while paused and the
// resume button, each in a menu of its own. The scene adds them in its order
// and dispatches their callback by tag; pausing stops the engine's clock and
// holds it stopped across the background until resume.
class PauseMenu {
  public:
    static constexpr int kPauseTag = 1000;
    static constexpr int kResumeTag = 1001;
    static constexpr int kOverlayTag = 1002;

    void addPauseButton(engine::Node* layer, const engine::Vec2& at, int z,
                        const engine::MenuCallback& callback);
    void addOverlay(engine::Node* layer, const engine::Vec2& centre, int z,
                    const engine::MenuCallback& callback);
    void addResumeButton(engine::Node* layer, const std::string& picture, const std::string& font,
                         const engine::Color4B& outline, float outlineWidth, int z,
                         const engine::MenuCallback& callback);

    // Owner: the scene, which must release the clock when it leaves.
    void pause(const void* owner);
    void resume(const void* owner);
    bool isPaused() const { return paused_; }

    engine::MenuItemImage* pauseButton() const { return pause_; }
    engine::MenuItemImage* overlay() const { return overlay_; }
    engine::MenuItemImage* resumeButton() const { return resume_; }

  private:
    engine::MenuItemImage* pause_ = nullptr;
    engine::MenuItemImage* overlay_ = nullptr;
    engine::MenuItemImage* resume_ = nullptr;
    bool paused_ = false;
};

}  // namespace arcade
