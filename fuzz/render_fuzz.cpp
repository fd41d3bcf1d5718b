// Fuzzes the renderer: a tree of sprites, labels, particles, segments,
// canvases and scroll views, each with a transform of any scale (from a
// billionth to a millionfold, or any float at all), any turn and any place,
// under parents with transforms of their own, drawn whole and then again in
// part after a node moves. Every frame must be drawn (no item cairo fails
// on), and once the tree is gone the next frame must be an ordinary one.
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/canvas.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine_state.h"
#include "engine/services/picture_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kWidth = 192, kHeight = 256;
constexpr size_t kMaxNodes = 32;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The input read a byte at a time; past its end every byte is 0.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    bool more() const { return at < size; }
    float raw() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Mostly a scale from 1e-9 to 1e6 either way (and 0 and 1 often), now
    // and then any float at all.
    float scale() {
        const uint8_t b = byte();
        if (b < 16) return 0.0f;
        if (b < 48) return 1.0f;
        if (b >= 248) return raw();
        const float exponent = -9.0f + 15.0f * static_cast<float>(byte()) / 255.0f;
        return (b & 1 ? -1.0f : 1.0f) * std::pow(10.0f, exponent);
    }
    float turn() {
        const uint8_t b = byte();
        if (b < 96) return 0.0f;
        if (b >= 248) return raw();
        return static_cast<float>(byte()) * 1440.0f / 255.0f - 720.0f;
    }
    float place() { return static_cast<float>(static_cast<int8_t>(byte())) * 4.0f + 96.0f; }
};

void paintPicture(const std::string& name, int w, int h, double r, double g, double b, double a,
                  bool disc) {
    engine::PicturePtr p = engine::makePicture(name, w, h);
    // As a picture file without alpha loads: the renderer's opaque paths.
    std::const_pointer_cast<engine::Picture>(p)->opaque = a >= 1 && !disc;
    cairo_t* cr = cairo_create(p->surface());
    cairo_set_source_rgba(cr, r, g, b, a);
    if (disc)
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 2 * M_PI);
    else
        cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    engine::addPicture(name, p);
}

void makePictures() {
    paintPicture("solid.png", 40, 30, 0.2, 0.6, 0.9, 1.0, false);
    paintPicture("glass.png", 24, 24, 0.5, 0.5, 0.5, 0.5, false);
    paintPicture("disc.png", 32, 32, 1, 1, 1, 1, true);
    paintPicture("engine_test_sparkle.png", 16, 16, 1, 1, 1, 1, false);
    paintPicture("canary.png", 20, 20, 0, 1, 0, 1, false);
}

engine::Sprite* sprite(Input& in) {
    static const char* kPictures[] = {"solid.png", "glass.png", "disc.png"};
    engine::Sprite* s = engine::Sprite::create(kPictures[in.byte() % 3]);
    const uint8_t look = in.byte();
    if (look & 1) s->setColor({in.byte(), in.byte(), in.byte()});
    static const engine::BlendFunc kBlends[] = {engine::BlendFunc::ALPHA_PREMULTIPLIED,
                                                engine::BlendFunc::ADDITIVE,
                                                engine::BlendFunc::ERASE, engine::BlendFunc::CLEAR};
    s->setBlendFunc(kBlends[(look >> 1) % 4]);
    return s;
}

engine::Node* makeNode(Input& in, uint8_t kind) {
    switch (kind % 8) {
        case 0:
            return engine::Node::create();
        case 1:
            return sprite(in);
        case 2: {
            const bool longer = in.byte() & 1;
            // Mostly a size a game uses, now and then one too large to render.
            const uint8_t size = in.byte();
            auto* l =
                engine::Label::createWithTTF(longer ? "Mandap" : "Dot", kFont,
                                             size >= 250 ? 10000.0f * static_cast<float>(size - 249)
                                                         : 1.0f + static_cast<float>(size % 64));
            if (in.byte() & 1) l->enableOutline({255, 0, 0, 255}, in.byte() % 6);
            return l;
        }
        case 3: {
            auto* ps = engine::ParticleSystem::create(MANDAP_FUZZ_SPARKLE);
            ps->setPositionType(static_cast<engine::ParticlePositionType>(in.byte() % 3));
            return ps;
        }
        case 4: {
            auto* d = engine::DrawNode::create();
            for (int i = in.byte() % 4; i >= 0; --i)
                d->drawSegment(engine::Vec2(in.place(), in.place()),
                               engine::Vec2(in.place(), in.place()), in.scale(),
                               engine::Color4F{1, 1, 0, 1});
            return d;
        }
        case 5:
            return engine::Canvas::create(8 + in.byte() % 64, 8 + in.byte() % 64);
        case 6: {
            auto* v = engine::ScrollView::create();
            v->setContentSize(engine::Size(in.place(), in.place()));
            return v;
        }
        default:
            return sprite(in);
    }
}

void transform(engine::Node* n, Input& in) {
    n->setScale(in.scale(), in.scale());
    n->setRotation(in.turn());
    n->setPosition(in.place(), in.place());
    n->setOpacity(in.byte() < 32 ? in.byte() : 255);
}

void drawIntoCanvas(engine::Canvas* canvas, engine::Node* holder, Input& in) {
    engine::Sprite* brush = sprite(in);
    holder->addChild(brush);
    transform(brush, in);
    canvas->beginWithClear(1, 0, 1, 0.8f);
    canvas->draw(brush);
    canvas->end();
    brush->setVisible(false);
}

// The renderer's last words, shown when a promise breaks.
std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

void keepLog() {
    logged().clear();
    engine::setLogSink([](const std::string& line) {
        if (logged().size() < 16) logged().push_back(line);
    });
}

void drawExpectingIt(engine::Renderer& renderer, const char* what) {
    renderer.drawFrame(engine::Director::instance().getRunningScene());
    if (!renderer.frameDrawn())
        for (const std::string& line : logged()) std::fprintf(stderr, "%s\n", line.c_str());
    fuzz::require(renderer.frameDrawn(), what);
    fuzz::require(cairo_surface_status(renderer.frame()) == CAIRO_STATUS_SUCCESS, what);
}

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetEngineState();
    keepLog();
    engine::installCanvasRendering();
    makePictures();
    Input in{data, size};
    engine::renderSettings().naive = in.byte() == 1;

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::instance().runWithScene(scene);
    std::vector<engine::Node*> nodes{layer};
    while (in.more() && nodes.size() < kMaxNodes) {
        engine::Node* parent = nodes[in.byte() % nodes.size()];
        engine::Node* n = makeNode(in, in.byte());
        transform(n, in);
        parent->addChild(n, static_cast<int>(in.byte() % 5) - 2);
        if (auto* canvas = dynamic_cast<engine::Canvas*>(n)) drawIntoCanvas(canvas, parent, in);
        nodes.push_back(n);
    }
    // Particles under way, and everything where its actions put it.
    for (int i = 0; i < 3; ++i) engine::Director::instance().stepFrame();

    engine::Renderer renderer(kWidth, kHeight);
    drawExpectingIt(renderer, "a random tree is drawn whole");
    if (nodes.size() > 1) {
        engine::Node* moved = nodes[1 + in.byte() % (nodes.size() - 1)];
        transform(moved, in);
    }
    drawExpectingIt(renderer, "a random tree is drawn again in part");

    // Gone, the tree leaves an ordinary frame: the canary on black.
    layer->removeAllChildren();
    engine::Sprite* canary = engine::Sprite::create("canary.png");
    canary->setPosition(30, 30);
    layer->addChild(canary);
    drawExpectingIt(renderer, "the frame after the tree is drawn");
    fuzz::require(pixelAt(renderer.frame(), 30, kHeight - 31) == 0xff00ff00u,
                  "the frame after the tree shows what it holds");
    fuzz::require(pixelAt(renderer.frame(), kWidth - 1, 0) == 0xff000000u,
                  "the frame after the tree is black where it holds nothing");
    engine::resetEngineState();
    return 0;
}
