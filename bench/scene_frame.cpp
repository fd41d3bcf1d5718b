// One frame (update and draw at 768x1024) of every scene of the scene table,
// measured between two and three seconds after the scene opened on a freshly
// launched game, on four paths: path 0 draws only what changed since the last
// frame, path 1 every frame whole, path 2 whole without kept resamplings (the
// renderer as it was before either), path 3 the naive renderer.
// A scene added to the table is measured with nothing added here.

#include <benchmark/benchmark.h>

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

}  // namespace

int main(int argc, char** argv) {
    for (const SceneRow& row : sceneTable()) {
        benchmark::RegisterBenchmark((std::string("SceneFrame/") + row.name).c_str(), sceneFrame,
                                     row)
            ->ArgName("path")
            ->DenseRange(0, 3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
