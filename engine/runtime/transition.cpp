/*
 * Keeps two scenes running during a scene change and describes each frame of it for the renderer.
 * advance adds up frame time, progress maps it to 0..1, and describeFrame derives the order,
 * offset and fade of the scenes from that. One reference to each scene is held until finish ends
 * the outgoing one and hands the incoming one's reference to the caller.
 */
#include "engine/runtime/transition.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/nodes/draw_list_collect.h"
#include "engine/nodes/picture_ahead.h"

namespace engine {

const char* transitionKindName(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::NONE:
            return "none";
        case TransitionKind::FADE:
            return "fade";
        case TransitionKind::SPLIT_COLS:
            return "split-cols";
        case TransitionKind::SLIDE_IN_R:
            return "slide-in-r";
    }
    return "none";
}

TransitionScene* TransitionScene::create(const Transition& how, Scene* in, Scene* out) {
    return createAutoreleased<TransitionScene>(how, in, out);
}

bool TransitionScene::init(const Transition& how, Scene* in, Scene* out) {
    // Fails before anything is retained, so the destructor finds two null pointers. A null
    // outgoing scene is accepted.
    if (!in || !Scene::init()) return false;
    how_ = how;
    in_ = in;
    in_->retain();
    out_ = out;
    if (out_) out_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

float TransitionScene::progress() const {
    // A change without length counts as complete, and the division below is not reached with zero.
    if (how_.duration <= 0.0f) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / static_cast<double>(how_.duration), 0.0, 1.0));
}

bool TransitionScene::isFinished() const {
    // The tolerance absorbs the rounding gathered by summing frame steps.
    return elapsed_ >= static_cast<double>(how_.duration) - kTimeTolerance;
}

void TransitionScene::advance(float dt) {
    elapsed_ += static_cast<double>(dt);
}

float TransitionScene::fadeAlpha() const {
    float p = progress();
    // Rises to 1 at the midpoint and falls again: progress 0.25 gives 0.5, 0.5 gives 1 and 0.75
    // gives 0.5. showsInScene switches scenes at that peak, when the colour covers them fully.
    return p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
}

bool TransitionScene::showsInScene() const {
    return how_.kind != TransitionKind::FADE || progress() >= 0.5f;
}

void TransitionScene::prepareFrame() {
    if (in_) decodePicturesAhead(*in_, true);
}

void TransitionScene::describeFrame(double width, double /*height*/, FramePlan& out) const {
    out.transition = true;
    out.kind = how_.kind;
    const double p = progress();
    out.progress = static_cast<float>(p);
    // A null scene leaves its entry as it was, not marked as shown.
    auto plan = [](const Scene* s, PlannedScene& into, double offsetX) {
        if (!s) return;
        into.shown = true;
        into.root = Affine::translation(static_cast<float>(offsetX), 0.0f);
        collectDrawList(*s, into.root * s->getNodeToParentTransform(), into.root, 1.0f, into.list);
    };
    switch (how_.kind) {
        case TransitionKind::FADE:
            plan(showsInScene() ? in_ : out_, out.first, 0);
            out.fadeColor = how_.color;
            out.fadeAlpha = fadeAlpha();
            return;
        case TransitionKind::SPLIT_COLS:
            plan(in_, out.first, 0);
            plan(out_, out.second, 0);
            return;
        case TransitionKind::SLIDE_IN_R:
            plan(out_, out.first, 0);
            // The incoming scene starts one full width to the right: at progress 0.25 and width
            // 768 it stands at 576.
            plan(in_, out.second, std::round((1.0 - p) * width));
            return;
        case TransitionKind::NONE:
            plan(in_, out.first, 0);
            return;
    }
}

void TransitionScene::nestedScenes(const Scene*& out, const Scene*& in) const {
    out = out_;
    in = in_;
}

std::string TransitionScene::sceneName() const {
    return in_ ? in_->sceneName() : getKind();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The outgoing scene is normally running already; the check keeps it from being entered twice.
    if (out_ && !out_->isRunning()) out_->onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_ && in_->isRunning()) in_->onExit();
    Scene::onExit();
}

void TransitionScene::cleanup() {
    if (out_) out_->cleanup();
    if (in_) in_->cleanup();
    Scene::cleanup();
}

// Each pointer is cleared here, so a later onExit or destructor does not touch that scene again.
// The incoming scene is neither exited nor released; the caller now owns its reference.
Scene* TransitionScene::finish() {
    if (out_) {
        Scene* out = out_;
        out_ = nullptr;
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->release();
    }
    Scene* in = in_;
    in_ = nullptr;
    return in;
}

}  // namespace engine
