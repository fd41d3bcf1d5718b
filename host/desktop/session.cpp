#include "host/desktop/session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/game_events.h"
#include "app/grown_up_settings.h"
#include "app/process_state.h"
#include "engine/core/log.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"
#include "engine/services/services.h"
#include "engine/services/silent_audio.h"
#include "engine/services/sqlite_store.h"
#include "host/desktop/demo_scene.h"
#include "host/desktop/game.h"

namespace desktop {

namespace {

std::unique_ptr<engine::Audio> makeAudio(const Options& o, Session::AudioMaker windowAudio) {
    // Only a window session is given a maker, apart from a page's.
    if (o.mute || !windowAudio) return std::make_unique<engine::SilentAudio>();
    return windowAudio();
}

// With MANDAP_FIRST_FRAME_CLOCK set (bench/cold_start.sh sets it), the wall
// clock in nanoseconds when the first frame has been drawn goes to standard
// error, so a start is timed to that frame and not to the end of the exit.
void reportFirstFrame() {
    static bool pending = std::getenv("MANDAP_FIRST_FRAME_CLOCK") != nullptr;
    if (!pending) return;
    pending = false;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cerr << "first frame drawn at "
              << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << " ns\n";
}

}  // namespace

Session::FreshProcess::FreshProcess() {
    resetProcessState();
}

// Installed before anything else is made, so that the store's report of a
// damaged file reaches stderr and the trace too.
Session::LogRoute::LogRoute(Trace& trace) {
    previous = engine::setLogSink([&trace](const std::string& line) {
        std::cerr << line << '\n';
        trace.event("log", line);
    });
}

Session::LogRoute::~LogRoute() {
    engine::setLogSink(previous);
}

Session::Session(const Options& options, std::ostream& traceOut, AudioMaker windowAudio,
                 engine::Platform* platform)
    : options_(options),
      trace_(options.trace ? &traceOut : nullptr),
      logRoute_(trace_),
      store_(std::make_unique<engine::SqliteStore>(options.storePath)),
      tracingStore_(*store_, trace_),
      audio_(makeAudio(options, windowAudio)),
      tracingAudio_(*audio_, trace_),
      platform_(!options.headless),
      tracingPlatform_(platform ? *platform : platform_, trace_),
      host_({.window = !options.headless,
             .videoFails = options.videoFails,
             .videoManual = options.videoManual}) {
    // Asked each time: what is logged after the last reset reads the new
    // context's director, not the one it ended.
    trace_.setFrameSource(
        [] { return static_cast<long long>(engine::Director::instance().elapsedFrames()); });
    engine::Director& director = engine::Director::instance();

    engine::setStore(&tracingStore_);
    engine::setAudio(&tracingAudio_);
    engine::setPlatform(&tracingPlatform_);
    host_.setCallObserver([this](const std::string& line) { trace_.event("host", line); });
    host_.install();
    setGameEventSink(
        [this](const std::string& kind, const std::string& args) { trace_.event(kind, args); });
    engine::random().seed(options.seed);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetDir, ec))
        engine::log("assets: no folder " + options.assetDir +
                    "; pictures, sounds and fonts will be missing");
    engine::setAssetRoot(options.assetDir);
    // Canvases keep real pixels from the start, so a later shot shows what was
    // painted and erased before it.
    engine::installCanvasRendering();

    director.setWindowSize(static_cast<float>(options.width), static_cast<float>(options.height));
    director.setDesignSize(engine::kDefaultDesignSize.width, engine::kDefaultDesignSize.height);
    director.setSceneObserver(
        {.onReplace =
             [this](const std::string& name, const std::string& kind, float seconds) {
                 trace_.event("replace",
                              name + " " + kind + " " +
                                  engine::formatStoreValue(engine::ValueType::Float, seconds));
             },
         .onRunning =
             [this](const std::string& name) {
                 trace_.event("scene", name);
                 memoryLog_.sceneRuns(name);
             }});
}

Session::~Session() {
    // The scenes go first: their destructors may still reach the services.
    engine::Director::instance().reset();
    renderer_.reset();
    host_.uninstall();
    resetProcessState();
}

void Session::launch() {
    if (options_.demo) {
        engine::Director::instance().runWithScene(DemoScene::createScene());
    } else {
        // Before the first scene, as a phone host sets them from its own
        // settings; stored, so the grown-ups' panel shows them on.
        if (options_.parentalGate) grown_ups::set(grown_ups::Setting::ParentalGate, true);
        if (options_.colourShapes) grown_ups::set(grown_ups::Setting::ColourShapes, true);
        startGame();
    }
}

void Session::enterBackground() {
    if (options_.demo) {
        engine::Director::instance().pause();
        engine::audio().pauseMusic();
    } else {
        gameDidEnterBackground();
    }
}

void Session::enterForeground() {
    if (options_.demo) {
        engine::Director::instance().resume();
        engine::audio().resumeMusic();
    } else {
        gameWillEnterForeground();
    }
}

void Session::stepFrame() {
    host_.deliverDue();
    engine::Director::instance().stepFrame();
    memoryLog_.afterFrame(engine::Director::instance().elapsedFrames());
}

engine::Renderer& Session::renderer() {
    // Made on first use: the launch may have chosen another design size.
    engine::Size design = engine::Director::instance().designSize();
    int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    if (!renderer_) {
        renderer_ = std::make_unique<engine::Renderer>(w, h);
    } else if (renderer_->width() != w || renderer_->height() != h) {
        renderer_->setDesignSize(w, h);
    }
    return *renderer_;
}

void Session::drawNow() {
    renderer().drawFrame(engine::Director::instance().getRunningScene());
}

void Session::drawEveryFrame() {
    if (drawEveryFrame_) return;
    drawEveryFrame_ = true;
    engine::Director::instance().setDrawHook([this](engine::Scene* scene) {
        renderer().drawFrame(scene);
        reportFirstFrame();
    });
}

}  // namespace desktop
