/*
 * Times each scene of the table over several rounds and writes the median round's mean
 * milliseconds per frame. A round makes a new renderer, resets the process state, launches the app
 * with the row's scene first and steps past the opening before the clock starts. Logging is
 * silenced for the whole run.
 */
#include "host/web/web_bench.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "engine/services/services.h"
#include "scenes/scene_table.h"

namespace web {

namespace {

constexpr int kSettleFrames = 2 * engine::kFramesPerSecond;
constexpr int kMeasuredFrames = engine::kFramesPerSecond;
// Each scene is measured this many times over, from a fresh opening each time.
constexpr int kRounds = 5;

void openTwoSecondsIn(const SceneRow& row, engine::Renderer& renderer,
                      const std::string& assetDir) {
    resetProcessState();
    // The director of the context the reset made.
    engine::Director& director = engine::Director::instance();
    engine::setAssetRoot(assetDir);
    engine::installCanvasRendering();
    director.setWindowSize(768, 1024);
    setFirstSceneFactory(row.create);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    for (int i = 0; i < kSettleFrames; ++i) director.stepFrame();
    // Drawn off the clock, so the first timed frame does not pay for a new renderer's first full
    // draw.
    renderer.drawFrame(director.getRunningScene());
}

}  // namespace

void benchScenes(const std::string& assetDir, std::ostream& out) {
    auto previous = engine::setLogSink([](const std::string&) {});
    for (const SceneRow& row : sceneTable()) {
        std::vector<double> rounds;
        for (int round = 0; round < kRounds; ++round) {
            engine::Renderer renderer(768, 1024);
            openTwoSecondsIn(row, renderer, assetDir);
            // Each opening resets the process, and with it the director.
            engine::Director& director = engine::Director::instance();
            const double start = emscripten_get_now();
            for (int i = 0; i < kMeasuredFrames; ++i) {
                director.stepFrame();
                renderer.drawFrame(director.getRunningScene());
            }
            rounds.push_back((emscripten_get_now() - start) / kMeasuredFrames);
        }
        std::sort(rounds.begin(), rounds.end());
        char ms[32];
        // Index 5 / 2 = 2 is the middle of five sorted rounds: 1.2, 1.3, 1.4, 1.6, 9.0 gives
        // 1.400, so one stalled round does not shift the result.
        std::snprintf(ms, sizeof ms, "%.3f", rounds[rounds.size() / 2]);
        out << "bench " << row.name << ' ' << ms << '\n';
    }
    // Drops the last scene's state while the log is still silent; the caller's sink returns only
    // afterwards.
    resetProcessState();
    engine::setLogSink(previous);
}

}  // namespace web
