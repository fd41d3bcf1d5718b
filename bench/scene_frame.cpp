// One frame (update and draw at 768x1024) of every scene of the scene table,
// measured between two and three seconds after the scene opened on a freshly
// launched game, on four paths: path 0 draws only what changed since the last
// frame, path 1 every frame whole, path 2 whole without kept resamplings (the
// renderer as it was before either), path 3 the naive renderer.
// A scene added to the table is measured with nothing added here. Then the
// title with each of the worst particle files the loader accepts over it.
// SceneOpen: the slowest frame (whole, update and draw) from asking for the
// scene, through the half-second fade the game mostly opens scenes with, to
// two seconds after it runs: open 0 cold (a fresh process, none of its
// pictures decoded), open 1 warm (the scene fading in over a copy of itself,
// so its pictures are there). The figure is the slowest frame of the run whose
// slowest frame was fastest, as `slowest_ms`.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/process_state.h"
#include "engine/core/log.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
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
    if (fresh) {
        resetProcessState();
        engine::setAssetRoot(MANDAP_ASSET_DIR);
        engine::installCanvasRendering();
    } else {
        engine::Director::instance().reset();
        resetGlobals();
    }
    // The director of the context the reset made.
    engine::Director& director = engine::Director::instance();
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

// The worst particle files the loader takes, each at its caps (5000
// particles, 5000 a second, a minute's life, no speed, so every particle
// stays on the screen), shown over the title, two seconds after it opened.
struct HostileParticles {
    const char* name;
    float size;           // points, start and finish
    bool white;           // drawn untinted; otherwise every particle its own tint
    const char* texture;  // null: a one-pixel texture inside the file
};
constexpr HostileParticles kHostileParticles[] = {
    {"specks_white", 1, true, "particle_star.png"},
    {"specks_tinted", 1, false, "particle_star.png"},
    {"specks_tinted_small_texture", 1, false, "spa_droplet.png"},
    {"budget_filled_white", 177, true, "particle_star.png"},
    {"budget_filled_tinted", 177, false, "particle_star.png"},
    {"scene_sized_tinted", 1280, false, "particle_star.png"},
    {"background_texture_tinted", 177, false, "lumo_loading_bg.png"},
    // Embedded in the file: the most particles, each its own tinted copy.
    {"specks_tinted_one_pixel_texture", 1, false, nullptr},
};

// A one-pixel white PNG as base64, for a file that carries its own texture.
std::string onePixelPngBase64() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < png.size(); i += 3) {
        uint32_t bits = static_cast<uint32_t>(static_cast<unsigned char>(png[i])) << 16;
        if (i + 1 < png.size()) bits |= static_cast<unsigned char>(png[i + 1]) << 8;
        if (i + 2 < png.size()) bits |= static_cast<unsigned char>(png[i + 2]);
        text += kDigits[(bits >> 18) & 63];
        text += kDigits[(bits >> 12) & 63];
        text += i + 1 < png.size() ? kDigits[(bits >> 6) & 63] : '=';
        text += i + 2 < png.size() ? kDigits[bits & 63] : '=';
    }
    return text;
}

std::string hostilePlist(const HostileParticles& h) {
    auto real = [](const char* key, double v) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
    };
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    xml += "<key>maxParticles</key><integer>5000</integer>";
    xml += real("emissionRate", 5000) + real("duration", -1) + real("particleLifespan", 60) +
           real("speed", 0) + real("startParticleSize", h.size) +
           real("finishParticleSize", h.size) + real("sourcePositionVariancex", 384) +
           real("sourcePositionVariancey", 512) + real("angleVariance", 360) +
           real("rotationEndVariance", 360);
    for (const char* c : {"Red", "Green", "Blue", "Alpha"}) {
        const double colour = h.white ? 1 : 0.5;
        xml += real((std::string("startColor") + c).c_str(), colour);
        xml += real((std::string("finishColor") + c).c_str(), colour);
        if (!h.white) xml += real((std::string("startColorVariance") + c).c_str(), 0.5);
    }
    if (h.texture)
        xml += std::string("<key>textureFileName</key><string>") + h.texture + "</string>";
    else
        xml += "<key>textureImageData</key><string>" + onePixelPngBase64() + "</string>";
    return xml + "</dict></plist>";
}

void hostileParticleFrame(benchmark::State& state, const HostileParticles& h) {
    auto previous = engine::setLogSink([](const std::string&) {});
    const std::string file = "/tmp/mandap-bench-" + std::to_string(getpid()) + ".plist";
    std::ofstream(file) << hostilePlist(h);
    engine::Renderer renderer(768, 1024);
    openTwoSecondsIn(*findScene("Main_Screen"), renderer, true);
    engine::Director& director = engine::Director::instance();
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    particles->setPosition(engine::Vec2(384, 512));
    director.getRunningScene()->addChild(particles, 1000);
    for (int i = 0; i < kSettleFrames; ++i) director.stepFrame();
    renderer.drawFrame(director.getRunningScene());
    for (auto _ : state) {
        director.stepFrame();
        renderer.drawFrame(director.getRunningScene());
    }
    const engine::ParticleEmitter* emitter = particles->getEmitter();
    state.counters["particles"] = emitter ? static_cast<double>(emitter->particles().size()) : 0;
    resetProcessState();
    std::remove(file.c_str());
    engine::setLogSink(previous);
}

// The game's own bursts over the title at their fullest: for half a second
// from four fifths of their emitting time, then they start again.
constexpr const char* kOwnBursts[] = {"PhaseCompleteParticle.plist", "ToolCompleteParticle.plist"};
constexpr int kBurstMeasuredFrames = 30;

void ownBurstFrame(benchmark::State& state, const char* file) {
    auto previous = engine::setLogSink([](const std::string&) {});
    engine::Renderer renderer(768, 1024);
    openTwoSecondsIn(*findScene("Main_Screen"), renderer, true);
    engine::Director& director = engine::Director::instance();
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    particles->setPosition(engine::Vec2(384, 512));
    director.getRunningScene()->addChild(particles, 1000);
    const float duration = particles->getEmitter() ? particles->getEmitter()->config().duration : 1;
    const int settleFrames = static_cast<int>(0.8f * duration * engine::kFramesPerSecond);
    int frame = kBurstMeasuredFrames;
    size_t live = 0, measured = 0;
    for (auto _ : state) {
        if (frame == kBurstMeasuredFrames) {
            state.PauseTiming();
            particles->resetSystem();
            for (int i = 0; i < settleFrames; ++i) director.stepFrame();
            renderer.drawFrame(director.getRunningScene());
            frame = 0;
            state.ResumeTiming();
        }
        director.stepFrame();
        renderer.drawFrame(director.getRunningScene());
        live += particles->getEmitter() ? particles->getEmitter()->particles().size() : 0;
        ++measured;
        ++frame;
    }
    state.counters["particles"] = measured ? static_cast<double>(live) / measured : 0;
    resetProcessState();
    engine::setLogSink(previous);
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* file : kOwnBursts)
        benchmark::RegisterBenchmark((std::string("OwnBurst/") + file).c_str(), ownBurstFrame, file)
            ->Unit(benchmark::kMillisecond);
    for (const HostileParticles& h : kHostileParticles)
        benchmark::RegisterBenchmark((std::string("HostileParticles/") + h.name).c_str(),
                                     hostileParticleFrame, h)
            ->Unit(benchmark::kMillisecond);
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
