// Dizid Evar's busiest frame, updated and drawn: the ball falling while a
// miss's burst plays (the game's budget is 6 ms). The scene benchmark
// measures every arcade screen's ordinary frames.

#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "app/process_state.h"
#include "bench/render_paths.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "scenes/arcade/dizid_evar.h"

namespace {

using engine::Director;

void start(engine::Scene* scene, int settleFrames) {
    Director::instance().runWithScene(scene);
    for (int i = 0; i < settleFrames; ++i) Director::instance().stepFrame();
}

// Hard, so the wheel has its six sectors; a burst like a miss's is added
// beside the falling ball and the scene is built again before the ball lands.
void BM_DizidEvarFallingBallAndBurst(benchmark::State& state) {
    resetProcessState();
    engine::setAssetRoot(MANDAP_ASSET_DIR);
    WhichLevel = 3;
    engine::Renderer renderer(768, 1024);
    RenderPath path(state, renderer);
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            start(PlayArea::createScene(), 70);  // the ball is on its way
            auto* layer = static_cast<PlayArea*>(
                Director::instance().getRunningScene()->getChildren().front());
            layer->addChild(engine::Sprite::create("Particle_Obj_4.png"));
            auto* burst = engine::ParticleSystem::create("Fruit_CuttingNew.plist");
            burst->setTexture("Particle_Obj_4.png");
            burst->setPosition(384, 500);
            layer->addChild(burst, 15);
            left = 60;  // the burst's second of life
            state.ResumeTiming();
        }
        Director::instance().stepFrame();
        renderer.drawFrame(Director::instance().getRunningScene());
        --left;
    }
    resetProcessState();
}
BENCHMARK(BM_DizidEvarFallingBallAndBurst)
    ->ArgName("path")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
