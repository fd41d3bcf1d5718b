// What the haldi and the mehndi cost: one move of the finger 100 design points
// long through each scene's own move handler (the stamps, the hand or cone,
// the checkpoints), and a whole frame of each scene, stepped and drawn.

#include <benchmark/benchmark.h>

#include <functional>

#include "app/globals.h"
#include "bench/render_paths.h"
#include "engine/core/log.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/touch.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"
#include "engine/services/recording_audio.h"
#include "engine/services/services.h"
#include "scenes/wedding/groom_haldi.h"
#include "scenes/wedding/groom_haldi_layout.h"
#include "scenes/wedding/mehndi.h"
#include "scenes/wedding/mehndi_layout.h"

namespace {

using engine::Director;
using engine::Vec2;

engine::RecordingAudio silence;

// A running scene of the game, its stroke begun on `tool`.
template <typename X>
X* runScene(Vec2 tool) {
    engine::resetEngineState();
    engine::setLogSink([](const std::string&) {});
    engine::setAudio(&silence);
    engine::setAssetRoot(MANDAP_ASSET_DIR);
    engine::installCanvasRendering();
    resetGlobals();
    Director::instance().runWithScene(X::createScene());
    Director::instance().stepFrame();
    Director::instance().queueTouch(engine::TouchPhase::BEGAN, tool.x, 1024 - tool.y);
    Director::instance().stepFrame();
    engine::Scene* s = Director::instance().getRunningScene();
    return dynamic_cast<X*>(s->getChildren().front());
}

void finish() {
    Director::instance().reset();
    engine::setCanvasBackendFactory(nullptr);
    engine::setAudio(nullptr);
}

// Moves of 100 points back and forth over the figure, as a drag would send them.
template <typename X>
void moves(benchmark::State& state, X* layer, Vec2 a, Vec2 b) {
    engine::Touch touch;
    touch.begin(a);
    bool forth = true;
    for (auto _ : state) {
        touch.moveTo(forth ? b : a);
        forth = !forth;
        layer->onTouchMoved(&touch);
    }
    benchmark::DoNotOptimize(layer->checkpointMarkers().reached());
}

void BM_HaldiMove100(benchmark::State& state) {
    auto* haldi = runScene<Boy_haldi>({haldi_layout::kBowl.x, haldi_layout::kBowl.y});
    moves(state, haldi, Vec2(300, 420), Vec2(360, 500));  // 100 points apart
    finish();
}
BENCHMARK(BM_HaldiMove100)->Unit(benchmark::kMicrosecond);

void BM_MehndiMove100(benchmark::State& state) {
    choise_mhedi_View = state.range(0) != 0;
    namespace L = mehndi_layout;
    auto* mehndi = runScene<Lag_Mhedi>({L::kConeTrigger.x, L::kConeTrigger.y});
    moves(state, mehndi, Vec2(560, 420), Vec2(620, 500));
    finish();
}
BENCHMARK(BM_MehndiMove100)->ArgName("hands")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A frame while the finger draws: the move, the scheduler and the drawing.
template <typename X>
void frames(benchmark::State& state, Vec2 tool, Vec2 a, Vec2 b, int pathArg) {
    runScene<X>(tool);
    engine::Renderer renderer(768, 1024);
    RenderPath path(state, renderer, pathArg);
    bool forth = true;
    for (auto _ : state) {
        const Vec2 p = forth ? b : a;
        forth = !forth;
        Director::instance().queueTouch(engine::TouchPhase::MOVED, p.x, 1024 - p.y);
        Director::instance().stepFrame();
        renderer.drawFrame(Director::instance().getRunningScene());
        benchmark::DoNotOptimize(renderer.frame());
    }
    finish();
}

void BM_HaldiFrame(benchmark::State& state) {
    frames<Boy_haldi>(state, {haldi_layout::kBowl.x, haldi_layout::kBowl.y}, {300, 420}, {310, 430},
                      0);
}
BENCHMARK(BM_HaldiFrame)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_MehndiFrame(benchmark::State& state) {
    choise_mhedi_View = state.range(0) != 0;
    namespace L = mehndi_layout;
    frames<Lag_Mhedi>(state, {L::kConeTrigger.x, L::kConeTrigger.y}, {560, 420}, {570, 430}, 1);
}
BENCHMARK(BM_MehndiFrame)
    ->ArgNames({"hands", "path"})
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
