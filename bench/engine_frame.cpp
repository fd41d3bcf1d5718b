// What one frame of the engine's own work costs: a scene of 500 nodes each
// running an action, and a touch dispatched through 20 listeners.

#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/event_listener.h"

namespace {

using namespace engine;

// Resets first, so nothing left by an earlier benchmark adds to the frame. The layer belongs to
// the running scene, so callers use it only before their closing reset.
Layer* runLayer() {
    resetEngineState();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    return layer;
}

void BM_FrameWith500ActingNodes(benchmark::State& state) {
    Layer* layer = runLayer();
    for (int i = 0; i < 500; ++i) {
        Node* n = Node::create();
        // With i below 500 the modulo changes nothing: the nodes lie on a diagonal from (0, 0) to
        // (499, 499).
        n->setPosition(Vec2(static_cast<float>(i % 768), static_cast<float>(i)));
        layer->addChild(n, i % 7);
        // One round lasts 0.5 + 0.5 + 0.3 + 0.3 = 1.6 seconds and ends at scale 1. Repeating
        // forever keeps every node busy however many frames are timed.
        n->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(0.5f, 90),
            EaseBackOut::create(ScaleTo::create(0.3f, 1.2f)), ScaleTo::create(0.3f, 1.0f))));
    }
    // One untimed frame keeps any first-frame work out of the measurement.
    Director::instance().stepFrame();
    for (auto _ : state) Director::instance().stepFrame();
    resetEngineState();
}
BENCHMARK(BM_FrameWith500ActingNodes);

void BM_TouchThrough20Listeners(benchmark::State& state) {
    Layer* layer = runLayer();
    int heard = 0;
    for (int i = 0; i < 20; ++i) {
        Node* n = Node::create();
        layer->addChild(n, i % 3);
        TouchListener* l = TouchListener::create();
        // The comma counts the call and then returns true, which claims the touch. Since heard is
        // captured by reference, these listeners must not fire after the function returns.
        l->onTouchBegan = [&heard](Touch*) { return ++heard, true; };
        l->onTouchMoved = [&heard](Touch*) { ++heard; };
        l->onTouchEnded = [&heard](Touch*) { ++heard; };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    }
    Director::instance().stepFrame();
    EventDispatcher& d = Director::instance().getEventDispatcher();
    // Each iteration is one complete gesture, so the next one begins with no touch still down.
    for (auto _ : state) {
        d.touchBegan(Vec2(100, 100));
        d.touchMoved(Vec2(110, 100));
        d.touchEnded(Vec2(120, 100));
    }
    benchmark::DoNotOptimize(heard);
    resetEngineState();
}
BENCHMARK(BM_TouchThrough20Listeners);

}  // namespace
