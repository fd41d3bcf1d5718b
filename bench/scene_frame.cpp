// One frame (update and draw at 768x1024) of every scene of the scene table,
// measured between two and three seconds after the scene opened on a freshly
// launched game, on four paths: path 0 draws only what changed since the last
// frame, path 1 every frame whole, path 2 whole without kept resamplings (the
// renderer as it was before either), path 3 the naive renderer.
// SceneOpen: the slowest frame (whole, update and draw) from asking for the
// scene, through the half-second fade the game mostly opens scenes with, to
// two seconds after it runs: open 0 cold (a fresh process, none of its
// pictures decoded), open 1 warm (the scene fading in over a copy of itself,
// so its pictures are there). The figure is the slowest frame of the run whose
// slowest frame was fastest, as `slowest_ms`.
// A scene added to the table is measured with nothing added here.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "scenes/scene_table.h"

namespace {

constexpr int kSettleFrames = 2 * engine::kFramesPerSecond;
constexpr int kMeasuredFrames = engine::kFramesPerSecond;

// The game launched into the scene of `row`, two seconds in. The first time
// the whole process starts afresh; later reopenings keep the pictures and fonts
// already loaded, as a running game has them.
void openTwoSecondsIn(const SceneRow& row, engine::Renderer& renderer, bool fresh) {
    engine::Director& director = engine::Director::instance();
    if (fresh) {
        resetProcessState();
        engine::setAssetRoot(MANDAP_ASSET_DIR);
        engine::installCanvasRendering();
    } else {
        director.reset();
        resetGlobals();
    }
    director.setWindowSize(768, 1024);
    setFirstSceneFactory(row.create);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // Canvases keep what was painted into them whether a frame is drawn or
    // not, so only the last settling frame needs drawing.
    for (int i = 0; i < kSettleFrames; ++i) director.stepFrame();
    renderer.drawFrame(director.getRunningScene());
}

void sceneFrame(benchmark::State& state, const SceneRow& row) {
    // The scenes' log lines (missing pictures and the like) are not the measure.
    auto previous = engine::setLogSink([](const std::string&) {});
    engine::Renderer renderer(768, 1024);
    openTwoSecondsIn(row, renderer, true);
    const int64_t path = state.range(0);
    renderer.setRegionRedraws(path == 0);
    engine::renderSettings().keepResampled = path <= 1;
    engine::renderSettings().naive = path == 3;
    engine::Director& director = engine::Director::instance();
    int frame = 0;
    for (auto _ : state) {
        if (frame == kMeasuredFrames) {
            // Start over, so every measured frame is two to three seconds in,
            // before a scene's own timers take it elsewhere.
            state.PauseTiming();
            openTwoSecondsIn(row, renderer, false);
            frame = 0;
            state.ResumeTiming();
        }
        director.stepFrame();
        renderer.drawFrame(director.getRunningScene());
        ++frame;
    }
    // What was measured: a scene that left early shows the scene it went to.
    engine::Scene* running = director.getRunningScene();
    state.SetLabel(running ? running->sceneName() : "no scene");
    resetProcessState();
    engine::renderSettings() = engine::RenderSettings{};
    engine::setLogSink(previous);
}

constexpr float kOpenFadeSeconds = 0.5f;

// The slowest frame, in milliseconds, from asking for `row`'s scene (over
// whatever runs) to two seconds after it runs. The first frame makes the
// scene, as a button's callback does in the game.
double slowestOpeningFrame(const SceneRow& row, engine::Renderer& renderer) {
    engine::Director& director = engine::Director::instance();
    const int frames = engine::secondsToFrames(kOpenFadeSeconds) + kSettleFrames;
    double slowest = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (i == 0) director.replaceScene(row.create(), engine::Transition::fade(kOpenFadeSeconds));
        director.stepFrame();
        renderer.drawFrame(director.getRunningScene());
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    return slowest;
}

void sceneOpen(benchmark::State& state, const SceneRow& row) {
    auto previous = engine::setLogSink([](const std::string&) {});
    const bool warm = state.range(0) == 1;
    engine::Renderer renderer(768, 1024);
    renderer.setRegionRedraws(false);
    double best = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Cold: a fresh process on an empty scene. Warm: the scene itself runs.
        resetProcessState();
        engine::setAssetRoot(MANDAP_ASSET_DIR);
        engine::installCanvasRendering();
        engine::Director& director = engine::Director::instance();
        director.setWindowSize(768, 1024);
        setFirstSceneFactory(warm ? row.create : [] { return engine::Scene::create(); });
        AppDelegate app;
        app.applicationDidFinishLaunching();
        for (int i = 0; i < (warm ? kSettleFrames : 1); ++i) {
            director.stepFrame();
            renderer.drawFrame(director.getRunningScene());
        }
        state.ResumeTiming();
        const double slowest = slowestOpeningFrame(row, renderer);
        if (first || slowest < best) best = slowest;
        first = false;
    }
    state.counters["slowest_ms"] = best;
    resetProcessState();
    engine::setLogSink(previous);
}

}  // namespace

int main(int argc, char** argv) {
    for (const SceneRow& row : sceneTable()) {
        benchmark::RegisterBenchmark((std::string("SceneFrame/") + row.name).c_str(), sceneFrame,
                                     row)
            ->ArgName("path")
            ->DenseRange(0, 3)
            ->Unit(benchmark::kMillisecond);
    }
    for (const SceneRow& row : sceneTable()) {
        benchmark::RegisterBenchmark((std::string("SceneOpen/") + row.name).c_str(), sceneOpen, row)
            ->ArgName("open")
            ->DenseRange(0, 1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
