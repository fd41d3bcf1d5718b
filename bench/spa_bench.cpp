// The spa's two costs that a finger feels: one scrub move of 100 design points
// (100 stamps of the soft brush at scale 5 erasing the snapshot canvas), and a
// frame, updated and drawn, with the shower in hand and its spray running.

#include <benchmark/benchmark.h>

#include <string>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "bench/render_paths.h"
#include "engine/core/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "scenes/wedding/spa_view.h"

namespace {

// A launched game in the spa, past its first two seconds.
Spa_View* openSpa() {
    resetProcessState();
    engine::setAssetRoot(MANDAP_ASSET_DIR);
    engine::installCanvasRendering();
    engine::Director& director = engine::Director::instance();
    director.setWindowSize(768, 1024);
    setFirstSceneFactory(Spa_View::createScene);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    for (int i = 0; i < 2 * engine::kFramesPerSecond + 5; ++i) director.stepFrame();
    engine::Scene* scene = director.getRunningScene();
    return dynamic_cast<Spa_View*>(scene->getChildren().front());
}

// Design points (the window is the design size), as a touch is queued.
void touch(engine::TouchPhase phase, float x, float y) {
    engine::Director::instance().queueTouch(phase, x, 1024 - y);
}

// A panel item's centre on screen.
engine::Vec2 itemOnScreen(Spa_View* spa, const std::string& picture) {
    for (engine::Node* panelChild : spa->getChildren()) {
        for (engine::Node* item : panelChild->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(item);
            if (s && s->getPictureFile() == picture)
                return panelChild->convertToWorldSpace(s->getPosition());
        }
    }
    return {};
}

void SpaScrubMove(benchmark::State& state) {
    auto previous = engine::setLogSink([](const std::string&) {});
    Spa_View* spa = openSpa();
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 foam = itemOnScreen(spa, "Spa_PanelItem_1.png");
    touch(engine::TouchPhase::BEGAN, foam.x, foam.y);
    director.stepFrame();
    touch(engine::TouchPhase::MOVED, 250, 560);
    director.stepFrame();
    // Back and forth across the cheeks and nose, 100 points a move, far enough
    // above the markers' rows that the scrub never completes.
    float x = 250;
    for (auto _ : state) {
        x = x == 250 ? 350 : 250;
        touch(engine::TouchPhase::MOVED, x, 560);
        director.stepFrame();
    }
    state.SetLabel(spa->getToolKind() == spa::kFoam ? "foam in hand" : "tool lost");
    resetProcessState();
    engine::setLogSink(previous);
}
BENCHMARK(SpaScrubMove)->Unit(benchmark::kMicrosecond);

// On each of the renderer's paths (path 1, the whole frame, is what drawing
// costs when the spray covers most of the screen).
void SpaFrameWithShower(benchmark::State& state) {
    auto previous = engine::setLogSink([](const std::string&) {});
    Spa_View* spa = openSpa();
    engine::Director& director = engine::Director::instance();
    engine::Renderer renderer(768, 1024);
    RenderPath path(state, renderer);
    const engine::Vec2 shower = itemOnScreen(spa, "Spa_PanelItem_3.png");
    touch(engine::TouchPhase::BEGAN, shower.x, shower.y);
    director.stepFrame();
    // Held over the face; with no foam on it the rinse has nothing to end.
    touch(engine::TouchPhase::MOVED, 450, 420);
    for (int i = 0; i < 60; ++i) director.stepFrame();  // the spray fills out
    for (auto _ : state) {
        director.stepFrame();
        renderer.drawFrame(director.getRunningScene());
    }
    state.SetLabel(spa->getToolKind() == spa::kFoamRinse ? "shower in hand" : "tool lost");
    resetProcessState();
    engine::setLogSink(previous);
}
BENCHMARK(SpaFrameWithShower)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
