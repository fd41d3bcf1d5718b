#pragma once
// The frame loop and the running scene. One frame (stepFrame) is, in order:
// deliver the queued input, run the scheduler (updates, timers, actions), change
// or advance the scene, draw (through the host's hook), release what was only
// held for the frame. Time only moves by whole frames of kFrameSeconds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/action_manager.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/touch.h"
#include "engine/runtime/transition.h"

namespace engine {

class Scene;
template <typename T>
struct ContextPart;

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 0.016666668f;  // 1/60 as a float
// The window and design space of a fresh director: a portrait phone.
inline constexpr Size kDefaultDesignSize{768, 1024};

// Seconds to whole frames, rounded up; a float's noise never adds a frame
// (1.0 s is 60 frames).
int secondsToFrames(double seconds);

struct SceneObserver {
    // A replacement was asked for: the new scene's name, the transition's kind
    // word and its seconds (0 for none).
    std::function<void(const std::string& name, const std::string& kind, float seconds)> onReplace;
    // A scene became the running one (not a transition).
    std::function<void(const std::string& name)> onRunning;
};

class Director {
  public:
    static Director& instance();

    // ---- scenes ----------------------------------------------------------
    // The first scene: running at once.
    void runWithScene(Scene* scene);
    // Takes effect in the scene step of the current frame (or of the next frame
    // when asked between frames), so it is safe from any callback. Asked again
    // before then, the later request wins. Asked during a transition, the
    // transition is finished first.
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, const Transition& how);
    // The scene being shown: a TransitionScene while one runs.
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const;

    // ---- the clock -------------------------------------------------------
    void stepFrame();
    // The clock stops: no updates, timers, actions or transitions advance;
    // input is still delivered and frames still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Frames stepped since the start (or the last reset), paused ones included;
    // inside a frame it already counts that frame.
    uint64_t elapsedFrames() const { return frames_; }
    double gameTime() const { return static_cast<double>(frames_) / kFramesPerSecond; }

    // ---- view ------------------------------------------------------------
    // The window in pixels and the design space in points; the whole design
    // is stretched over the window, each axis on its own.
    void setWindowSize(float width, float height);
    void setDesignSize(float width, float height);
    Size windowSize() const { return window_; }
    Size designSize() const { return design_; }
    Size visibleSize() const { return design_; }
    // View pixels (origin top left) to design points (origin bottom left).
    Vec2 viewToDesign(const Vec2& pixel) const;

    // ---- input -----------------------------------------------------------
    // The host queues view pixels; they are delivered at the start of the
    // next frame.
    void queueTouch(TouchPhase phase, float viewX, float viewY);
    void queueKey(int code);
    void setInputEnabled(bool enabled) { dispatcher_.setEnabled(enabled); }
    bool isInputEnabled() const { return dispatcher_.isEnabled(); }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }

    // ---- hooks -----------------------------------------------------------
    void setSceneObserver(SceneObserver observer) { observer_ = std::move(observer); }
    // Called in the draw step of each frame with the running scene.
    void setDrawHook(std::function<void(Scene*)> hook) { drawHook_ = std::move(hook); }

    // Ends the running scene and forgets everything (scenes, listeners, timers,
    // queued input, hooks, sizes, pause, input switch) and drains the pool:
    // each test starts from a fresh director.
    void reset();
    ~Director();

  private:
    friend Director* makeContextPart(ContextPart<Director>*);
    Director();
    void deliverInput();
    void stepScenes(float dt);
    void setRunning(Scene* scene);
    void finishTransition();

    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        Vec2 pixel;
        int code;
    };

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    // A scene left in this frame: pictures only it used are let go at the
    // frame's end.
    bool sceneLeft_ = false;
    Transition nextHow_;
    bool paused_ = false;
    uint64_t frames_ = 0;
    Size window_ = kDefaultDesignSize;
    Size design_ = kDefaultDesignSize;
    std::vector<QueuedInput> queue_;
    EventDispatcher dispatcher_;
    Scheduler scheduler_;
    ActionManager actions_;
    SceneObserver observer_;
    std::function<void(Scene*)> drawHook_;
};

}  // namespace engine
