// What drawing costs: a full game frame (background, 30 sprites, 5 outlined
// labels, 200 particles) and one erasing move of 1000 stamps, each on the
// tuned path and on the naive one (argument 1).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"

namespace {

using namespace engine;

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

PicturePtr painted(const std::string& name, int w, int h, double r, double g, double b, bool disc) {
    PicturePtr p = makePicture(name, w, h);
    cairo_t* cr = cairo_create(p->surface());
    cairo_set_source_rgb(cr, r, g, b);
    if (disc)
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1, 0, 6.2831853);
    else
        cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    addPicture(name, p);
    return p;
}

void addOpaqueBackground() {
    // An opaque picture, as a decoded PNG without alpha is marked.
    PicturePtr p = makePicture("bench_bg.png", 768, 1024);
    cairo_t* cr = cairo_create(p->surface());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.5, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.1, 0.3);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    const_cast<Picture*>(p.get())->opaque = true;
    addPicture("bench_bg.png", p);
}

std::string writeParticleFile() {
    std::string path = "/tmp/mandap_render_bench_" + std::to_string(::getpid()) + ".plist";
    std::ofstream out(path);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><real>0</real>
<key>positionType</key><integer>0</integer>
<key>maxParticles</key><integer>200</integer>
<key>duration</key><real>-1</real>
<key>particleLifespan</key><real>2</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>120</real><key>speedVariance</key><real>40</real>
<key>startParticleSize</key><real>30</real><key>startParticleSizeVariance</key><real>10</real>
<key>finishParticleSize</key><real>10</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.2</real>
<key>finishColorBlue</key><real>0.1</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>bench_spark.png</string>
</dict></plist>
)";
    return path;
}

Scene* buildFrameScene() {
    addOpaqueBackground();
    painted("bench_spark.png", 32, 32, 1, 1, 1, true);
    const double colours[3][3] = {{0.9, 0.2, 0.3}, {0.2, 0.7, 0.3}, {0.3, 0.4, 0.9}};
    for (int i = 0; i < 3; ++i) {
        int size = 100 + 100 * i;
        painted("bench_s" + std::to_string(i) + ".png", size, size, colours[i][0], colours[i][1],
                colours[i][2], i != 1);
    }
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* bg = Sprite::create("bench_bg.png");
    bg->setPosition(384, 512);
    layer->addChild(bg);
    for (int i = 0; i < 30; ++i) {
        Sprite* s = Sprite::create("bench_s" + std::to_string(i % 3) + ".png");
        s->setPosition(static_cast<float>(60 + (i * 97) % 650),
                       static_cast<float>(80 + (i * 151) % 860));
        if (i % 3 == 1) {  // the squares, so the rotation shows
            if (i % 2 == 0)
                s->setRotation(static_cast<float>(15 + i * 7));
            else
                s->setScale(0.8f);
        }
        if (i % 5 == 0) s->setColor(Color3B{255, 200, 120});
        layer->addChild(s);
    }
    for (int i = 0; i < 5; ++i) {
        Label* l = Label::createWithTTF("Shaadi " + std::to_string(i * 100), kFont, 40);
        l->enableOutline(Color4B{80, 20, 0, 255}, 3);
        l->setTextColor(Color4B{255, 230, 120, 255});
        l->setPosition(384, static_cast<float>(150 + i * 170));
        layer->addChild(l);
    }
    static const std::string particles = writeParticleFile();
    ParticleSystem* ps = ParticleSystem::create(particles);
    ps->setPosition(384, 400);
    layer->addChild(ps);
    Director::instance().runWithScene(scene);
    // Let the emitter reach its full 200 particles.
    for (int i = 0; i < 150; ++i) Director::instance().stepFrame();
    return scene;
}

// The frame drawn whole every time: tuned (0) and naive (1).
void BM_FullFrame(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    resetEngineState();
    renderSettings().naive = state.range(0) != 0;
    Scene* scene = buildFrameScene();
    Renderer renderer(768, 1024);
    renderer.setRegionRedraws(false);
    renderer.drawFrame(scene);
    for (auto _ : state) {
        renderer.drawFrame(scene);
        benchmark::DoNotOptimize(renderer.frame());
    }
    // MANDAP_BENCH_PNG=path keeps a picture of the frame to look at.
    if (const char* png = std::getenv("MANDAP_BENCH_PNG")) renderer.writePng(png);
    resetEngineState();
}
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame of BM_FullFrame drawn again and again, with `change` run before
// each draw: path 0 draws only what changed, 1 every frame whole, 2 naive.
template <typename Change>
void redrawn(benchmark::State& state, bool particles, Change change) {
    setLogSink([](const std::string&) {});
    resetEngineState();
    renderSettings().naive = state.range(0) == 2;
    Scene* scene = buildFrameScene();
    Node* layer = scene->getChildren().front();
    for (Node* child : layer->getChildren())
        if (auto* ps = dynamic_cast<ParticleSystem*>(child)) ps->setVisible(particles);
    Renderer renderer(768, 1024);
    renderer.setRegionRedraws(state.range(0) == 0);
    renderer.drawFrame(scene);
    for (auto _ : state) {
        change(*layer);
        renderer.drawFrame(scene);
        benchmark::DoNotOptimize(renderer.frame());
    }
    resetEngineState();
}

// Nothing changed since the last frame.
void BM_StillFrame(benchmark::State& state) {
    redrawn(state, true, [](Node&) {});
}
BENCHMARK(BM_StillFrame)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A little changes: one of the 30 pictures moves a point a frame, the rest
// stand still (the emitter hidden).
void BM_OnePictureMoving(benchmark::State& state) {
    float x = 0;
    redrawn(state, false, [&](Node& layer) {
        x = x > 200 ? 0 : x + 1;
        layer.getChildren()[5]->setPosition(100 + x, 500);
    });
}
BENCHMARK(BM_OnePictureMoving)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One move of the finger: a stamp a point along 1000 points into the
// design-size canvas, with the soft eraser (clear 0) or the clearing one
// (clear 1). Brush 0 is a 32x32 disc at scale 5; brushes 1 and 2 are the
// game's own "fire.png" (a disc that fades over its outer fifth) at the scales
// the scenes use: 5 in the spa (soft) and the haldi (clearing), 1.5 in the
// mehndi (clearing).
void BM_EraseMove(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    resetEngineState();
    setAssetRoot(MANDAP_ASSET_DIR);
    renderSettings().naive = state.range(2) != 0;
    installCanvasRendering();
    painted("bench_brush.png", 32, 32, 1, 1, 1, true);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Canvas* canvas = Canvas::create(768, 1024);
    canvas->setPosition(384, 512);
    layer->addChild(canvas);
    Sprite* brush = Sprite::create(state.range(0) == 0 ? "bench_brush.png" : "fire.png");
    brush->setScale(state.range(0) == 2 ? 1.5f : 5);
    brush->setBlendFunc(state.range(1) == 0 ? BlendFunc::ERASE : BlendFunc::CLEAR);
    layer->addChild(brush, -1);
    Director::instance().runWithScene(scene);
    const Vec2 from(100.3f, 200.7f), to(700.1f, 1000.4f);  // 1000 points long
    for (auto _ : state) {
        state.PauseTiming();
        canvas->beginWithClear(0, 0, 1, 1);
        canvas->end();
        state.ResumeTiming();
        canvas->begin();
        for (int i = 0; i < 1000; ++i) {
            brush->setPosition(from + (to - from) * (static_cast<float>(i) / 1000.0f));
            canvas->draw(brush);
        }
        canvas->end();
    }
    resetEngineState();
}
BENCHMARK(BM_EraseMove)
    ->ArgNames({"brush", "clear", "naive"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
