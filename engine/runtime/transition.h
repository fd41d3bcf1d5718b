#pragma once
// A scene change that takes time: while it runs it is the running scene and
// holds both the scene going out and the one coming in (both keep running, so
// the new scene's set-up timers and actions start at once). It describes its
// frames to the renderer by its kind, its progress and the two scenes' lists.

#include <string>

#include "engine/core/math.h"
#include "engine/nodes/scene.h"

namespace engine {

// "none", "fade", "split-cols", "slide-in-r": the trace's words.
const char* transitionKindName(TransitionKind kind);

// How to replace: Transition::fade(1.0f) fades through black.
struct Transition {
    TransitionKind kind = TransitionKind::NONE;
    float duration = 0.0f;
    Color3B color = Color3B::BLACK;

    static Transition none() { return {}; }
    static Transition fade(float seconds, Color3B c = Color3B::BLACK) {
        return {TransitionKind::FADE, seconds, c};
    }
    static Transition splitCols(float seconds) { return {TransitionKind::SPLIT_COLS, seconds}; }
    static Transition slideInR(float seconds) { return {TransitionKind::SLIDE_IN_R, seconds}; }
};

class TransitionScene : public Scene {
  public:
    static TransitionScene* create(const Transition& how, Scene* in, Scene* out);

    TransitionKind kind() const { return how_.kind; }
    const Transition& transition() const { return how_; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    // 0 at the start, 1 at the end.
    float progress() const;
    bool isFinished() const;
    void advance(float dt);

    // For drawing a fade: the colour's opacity over the scenes (0..1), and
    // whether the incoming scene is the one shown (second half).
    float fadeAlpha() const;
    bool showsInScene() const;

    std::string sceneName() const override;
    void prepareFrame() override;
    void describeFrame(double width, double height, FramePlan& out) const override;
    DrawRole drawRole() const override { return DrawRole::SCENES; }
    void nestedScenes(const Scene*& out, const Scene*& in) const override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    ~TransitionScene() override;

  protected:
    TransitionScene() = default;
    bool init(const Transition& how, Scene* in, Scene* out);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    friend class Director;
    // Hands over: the outgoing scene exits, the incoming one stays running.
    Scene* finish();

    Transition how_;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    double elapsed_ = 0.0;
};

}  // namespace engine
