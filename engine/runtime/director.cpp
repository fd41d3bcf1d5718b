/*
 * Steps the game one frame at a time and owns the scene shown and the scene asked for. A request
 * from replaceScene is parked in next_ until stepScenes, late in a frame, swaps it in directly or
 * wraps both scenes in a TransitionScene that becomes running_. running_ and next_ each hold one
 * reference, which moves between them rather than being taken again. Input is switched off while a
 * transition runs and back on when finishTransition hands over to the incoming scene.
 */
#include "engine/runtime/director.h"

#include <cmath>

#include "engine/core/autorelease_pool.h"
#include "engine/core/context.h"
#include "engine/nodes/scene.h"
#include "engine/services/picture_cache.h"

namespace engine {

int secondsToFrames(double seconds) {
    // 0.1 * 60 is 6.000000000000001 in a double: without the slack a wait of
    // a tenth of a second would take seven frames.
    double frames = seconds * kFramesPerSecond;
    // 0.11 s is 6.6 frames and gives 7; zero gives ceil(-0.000001), which is 0.
    return static_cast<int>(std::ceil(frames - 1e-6));
}

// The context drops the director before its pool: the director's last reset
// drains the pool, and the pool releases whatever is added after that.
ENGINE_CONTEXT_PART_DEFINE(Director)

Director& Director::instance() {
    // The director belongs to the current context, so a reference to it must not be kept across
    // resetEngineState.
    return *context().director;
}

Director::Director() = default;

Director::~Director() {
    // Runs while the dispatcher, scheduler and action manager still exist; members are destroyed
    // after this body.
    reset();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    setRunning(scene);
}

// Takes over a reference the caller already holds. running_ is set before onEnter, so code run
// from there finds the new scene through getRunningScene.
void Director::setRunning(Scene* scene) {
    running_ = scene;
    running_->onEnter();
    if (observer_.onRunning) observer_.onRunning(scene->sceneName());
}

void Director::replaceScene(Scene* scene) {
    replaceScene(scene, Transition::none());
}

void Director::replaceScene(Scene* scene, const Transition& how) {
    if (!scene) return;
    // Told at the time of asking, so a request that a later one displaces has been reported as
    // well.
    if (observer_.onReplace)
        observer_.onReplace(scene->sceneName(), transitionKindName(how.kind),
                            how.kind == TransitionKind::NONE ? 0.0f : how.duration);
    // Retained before the old request is released: asking twice for the same scene could otherwise
    // free it in between.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    nextHow_ = how;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(running_) != nullptr;
}

void Director::stepFrame() {
    // Counted first, so whatever happens inside frame N is stamped N / 60: the
    // game time the frame's step brings the clock to.
    ++frames_;
    deliverInput();
    if (!paused_) {
        scheduler_.update(kFrameSeconds);
        actions_.update(kFrameSeconds);
    }
    // A paused frame passes 0, so a running transition stands still, but a waiting replacement is
    // still taken up.
    stepScenes(paused_ ? 0.0f : kFrameSeconds);
    if (drawHook_ && running_) drawHook_(running_);
    AutoreleasePool::instance().drain();
    // The scene that went is gone now; its pictures go with it unless the
    // scene that came uses them too.
    if (sceneLeft_) {
        sceneLeft_ = false;
        releaseUnusedPictures();
    }
}

void Director::stepScenes(float dt) {
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) {
        t->advance(dt);
        if (t->isFinished()) finishTransition();
    }
    if (!next_) return;
    // Ended early, so running_ is now its incoming scene, and that one becomes the outgoing scene
    // below.
    if (isInTransition()) finishTransition();
    Scene* scene = next_;
    // Cleared before any scene callback runs: a replaceScene from onExit or onEnter then parks a
    // fresh request for the next frame.
    next_ = nullptr;
    Scene* old = running_;
    if (!old) {
        setRunning(scene);
        return;
    }
    if (nextHow_.kind == TransitionKind::NONE || nextHow_.duration <= 0.0f) {
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
        sceneLeft_ = true;
        setRunning(scene);
        return;
    }
    TransitionScene* t = TransitionScene::create(nextHow_, scene, old);
    // The transition retains both scenes itself, so the director can drop its own two references
    // once it holds the transition. A new transition is first advanced in the next frame, so this
    // one draws it at progress 0.
    t->retain();
    scene->release();
    old->release();
    running_ = t;
    dispatcher_.setEnabled(false);
    t->onEnter();
}

void Director::finishTransition() {
    auto* t = dynamic_cast<TransitionScene*>(running_);
    if (!t) return;
    // finish comes before onExit: it empties the transition's scene pointers, so the exit does not
    // reach the incoming scene, whose reference passes to running_.
    Scene* in = t->finish();
    t->onExit();
    t->release();
    sceneLeft_ = true;
    running_ = in;
    dispatcher_.setEnabled(true);
    if (observer_.onRunning) observer_.onRunning(in->sceneName());
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::setWindowSize(float width, float height) {
    // Zero, negative and NaN sizes leave the old one in place, which keeps viewToDesign from
    // dividing by zero.
    if (width > 0 && height > 0) window_ = Size(width, height);
}

void Director::setDesignSize(float width, float height) {
    if (width > 0 && height > 0) design_ = Size(width, height);
}

// With a 384x512 window and a 768x1024 design, pixel (96, 128) becomes x = 192 and y = 1024 - 256
// = 768.
Vec2 Director::viewToDesign(const Vec2& pixel) const {
    return {pixel.x * design_.width / window_.width,
            design_.height - pixel.y * design_.height / window_.height};
}

void Director::queueTouch(TouchPhase phase, float viewX, float viewY) {
    queue_.push_back({false, phase, Vec2(viewX, viewY), 0});
}

void Director::queueKey(int code) {
    queue_.push_back({true, TouchPhase::BEGAN, Vec2::ZERO, code});
}

void Director::deliverInput() {
    std::vector<QueuedInput> queue;
    // Input queued by a callback lands in the emptied queue_ for the next frame and leaves this
    // loop's vector untouched.
    queue.swap(queue_);
    for (const QueuedInput& in : queue) {
        if (in.isKey) {
            dispatcher_.keyReleased(in.code);
            continue;
        }
        Vec2 p = viewToDesign(in.pixel);
        switch (in.phase) {
            case TouchPhase::BEGAN:
                dispatcher_.touchBegan(p);
                break;
            case TouchPhase::MOVED:
                dispatcher_.touchMoved(p);
                break;
            case TouchPhase::ENDED:
                dispatcher_.touchEnded(p);
                break;
            case TouchPhase::CANCELLED:
                dispatcher_.touchCancelled(p);
                break;
        }
    }
}

void Director::reset() {
    sceneLeft_ = false;
    if (next_) {
        // A scene still waiting was not entered through the director, so it is released without
        // onExit or cleanup.
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    // Cleared after the scene's exit, so input queued from there is dropped too.
    queue_.clear();
    AutoreleasePool::instance().drain();
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    scheduler_.clear();
    actions_.clear();
    observer_ = {};
    drawHook_ = nullptr;
    paused_ = false;
    frames_ = 0;
    window_ = kDefaultDesignSize;
    design_ = kDefaultDesignSize;
}

}  // namespace engine
