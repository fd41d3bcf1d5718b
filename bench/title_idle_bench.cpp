// The idle title screen as the window draws it: the game launched into the
// title, its poster closed, three seconds left to settle, then one frame drawn
// at a time (only what changed: the badge's rays turning, now and then the
// title's and the play button's pulse). Only the drawing is timed, not the
// frame's update. The window's frames come 16 ms apart and the process sleeps
// between them, so the caches are cold when a frame starts: argument "asleep"
// 1 sleeps that long (untimed) before each frame, as the window does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "scenes/scene_table.h"

namespace {

void titleIdle(benchmark::State& state) {
    auto previous = engine::setLogSink([](const std::string&) {});
    const SceneRow* title = nullptr;
    for (const SceneRow& row : sceneTable())
        if (std::strcmp(row.name, "Main_Screen") == 0) title = &row;
    if (!title) {
        state.SkipWithError("no Main_Screen in the scene table");
        return;
    }
    resetProcessState();
    engine::setAssetRoot(MANDAP_ASSET_DIR);
    engine::installCanvasRendering();
    engine::Director& director = engine::Director::instance();
    director.setWindowSize(768, 1024);
    setFirstSceneFactory(title->create);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    auto frames = [&](double seconds) {
        for (int i = 0; i < engine::secondsToFrames(seconds); ++i) director.stepFrame();
    };
    // The poster lands; its close button (at 660, 152 of the window, from its
    // top left) sends it away.
    frames(3);
    const float cx = 660, cy = 152;
    director.queueTouch(engine::TouchPhase::BEGAN, cx, cy);
    director.stepFrame();
    director.queueTouch(engine::TouchPhase::ENDED, cx, cy);
    frames(3);

    engine::Renderer renderer(768, 1024);
    renderer.drawFrame(director.getRunningScene());
    const bool asleep = state.range(0) != 0;
    double area = 0;
    std::vector<double> took;  // each frame's drawing, in microseconds
    for (auto _ : state) {
        state.PauseTiming();
        if (asleep) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        director.stepFrame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        renderer.drawFrame(director.getRunningScene());
        took.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        for (const engine::PixelBox& b : renderer.changedBoxes())
            area += static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0);
    }
    // Most frames redraw only the rays' box; the median is theirs.
    std::nth_element(took.begin(), took.begin() + took.size() / 2, took.end());
    state.counters["median_us"] = took[took.size() / 2];
    engine::Scene* running = director.getRunningScene();
    state.SetLabel((running ? running->sceneName() : std::string("no scene")) + ", " +
                   std::to_string(renderer.partFrames()) + " drawn in part, " +
                   std::to_string(static_cast<long>(area / state.iterations())) +
                   " pixels a frame");
    resetProcessState();
    engine::setLogSink(previous);
}
// A fixed count, so the sleeps (not timed, but taken) stay a few seconds.
BENCHMARK(titleIdle)->ArgName("asleep")->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(titleIdle)->ArgName("asleep")->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
