// What the puzzle board costs: one move of the finger (the guide line, the
// scan of the dots, and a traced line where the finger reaches a dot), and one
// whole frame (update and draw) mid-stroke with the four win bursts going.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/process_state.h"
#include "bench/render_paths.h"
#include "engine/core/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "scenes/puzzle/level_data.h"
#include "scenes/puzzle/puzzle_board.h"
#include "scenes/puzzle/puzzle_board_layout.h"

namespace {

using engine::Director;
using engine::Vec2;

// Level 14: the most lines (18) and, with level 16, the most dots (13).
constexpr int kLevel = 14;

HelloWorld* openBoard(bool fresh = true) {
    if (fresh) {
        resetProcessState();
        engine::setLogSink([](const std::string&) {});
        engine::setAssetRoot(MANDAP_ASSET_DIR);
    } else {
        // A new board on the pictures already loaded.
        Director::instance().reset();
    }
    WhichLevel = kLevel;
    timer_work = false;
    Director::instance().runWithScene(HelloWorld::createScene());
    Director::instance().stepFrame();
    engine::Scene* scene = Director::instance().getRunningScene();
    return dynamic_cast<HelloWorld*>(scene->getChildren().front());
}

Vec2 dot(int i) {
    const puzzle::Point p = puzzle::level(kLevel)->dots[static_cast<size_t>(i)];
    return {p.x, p.y};
}

// The finger down on the figure's first dot.
void startStroke() {
    engine::EventDispatcher& input = Director::instance().getEventDispatcher();
    const Vec2 start = dot(puzzle::level(kLevel)->path.front());
    input.touchBegan(start);
}

// A move that traces nothing: the finger swings between two points clear of
// every dot, so each move redraws the guide line and scans all thirteen dots.
void BM_MoveWithoutTracing(benchmark::State& state) {
    openBoard();
    startStroke();
    engine::EventDispatcher& input = Director::instance().getEventDispatcher();
    const Vec2 a(380, 900), b(390, 905);
    bool flip = false;
    for (auto _ : state) {
        input.touchMoved(flip ? a : b);
        flip = !flip;
    }
    resetProcessState();
}
BENCHMARK(BM_MoveWithoutTracing)->Unit(benchmark::kMicrosecond);

// A move onto the next dot of the figure: each one traces a line. A fresh
// board is built (untimed) once the figure is done.
void BM_MoveTracingALine(benchmark::State& state) {
    const std::vector<int>& path = puzzle::level(kLevel)->path;
    openBoard();
    startStroke();
    size_t next = 1;
    for (auto _ : state) {
        if (next == path.size()) {
            state.PauseTiming();
            openBoard(/*fresh=*/false);
            startStroke();
            next = 1;
            state.ResumeTiming();
        }
        Director::instance().getEventDispatcher().touchMoved(dot(path[next++]));
    }
    resetProcessState();
}
// A fixed count: left to itself the library would run millions of moves and
// rebuild the board for every eighteen of them.
BENCHMARK(BM_MoveTracingALine)->Iterations(18 * 5000)->Unit(benchmark::kMicrosecond);

// A frame two seconds in, half the figure blue, the guide line out to the
// finger and the four bursts of the win emitting over it.
void BM_FrameMidStrokeWithSparkles(benchmark::State& state) {
    HelloWorld* board = openBoard();
    for (int i = 0; i < 120; ++i) Director::instance().stepFrame();
    startStroke();
    const std::vector<int>& path = puzzle::level(kLevel)->path;
    engine::EventDispatcher& input = Director::instance().getEventDispatcher();
    for (size_t i = 1; i < path.size() / 2; ++i) input.touchMoved(dot(path[i]));
    input.touchMoved(Vec2(384, 700));
    for (int k = 0; k < 4; ++k) {
        auto* burst = engine::ParticleSystem::create("sparkel" + std::to_string(k + 1) + ".plist");
        burst->setPosition(puzzle_board::kSparkles[k]);
        board->addChild(burst, 10000000);
    }
    for (int i = 0; i < 6; ++i) Director::instance().stepFrame();
    engine::Renderer renderer(768, 1024);
    RenderPath renderPath(state, renderer);
    Director::instance().setDrawHook([&renderer](engine::Scene* s) { renderer.drawFrame(s); });
    for (auto _ : state) {
        Director::instance().stepFrame();
        benchmark::DoNotOptimize(renderer.frame());
    }
    // MANDAP_BENCH_PNG=path keeps a picture of the frame to look at.
    if (const char* png = std::getenv("MANDAP_BENCH_PNG")) renderer.writePng(png);
    resetProcessState();
}
BENCHMARK(BM_FrameMidStrokeWithSparkles)
    ->ArgName("path")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
