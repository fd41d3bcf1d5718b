// Every kind of item under random transforms, flattened to a billionth or
// blown up a millionfold, turned any way, alone or under a transformed
// parent: each frame is drawn, and once the item is gone the frame is the one
// a fresh renderer draws of what is left.
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scroll_view.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kWidth = 192, kHeight = 256;  // small: the frames are many

// One placement of a node. The fields stand in the order the braces fill them, so {1, 1, 0, 1000,
// 1000} is unscaled, upright, at 1000,1000.
struct Transform {
    float sx, sy, rotation, x, y;
};

// Puts the transform into a failed trial's trace. A stream prints six significant digits by
// default, so the values are rounded: to replay a trial exactly, run the test again from its seed.
std::ostream& operator<<(std::ostream& os, const Transform& t) {
    return os << "scale " << t.sx << " x " << t.sy << ", turned " << t.rotation << ", at " << t.x
              << "," << t.y;
}

// A scale from 1e-9 to 1e6 either way, evenly spread over its exponent (and
// now and then exactly 0, 1 or -1, where flips start and end).
float randomScale(std::mt19937& rng) {
    // On average one call in ten gives 0, one gives 1 or -1, and eight give a power of ten. A
    // second pick settles the sign, half and half.
    std::uniform_int_distribution<int> pick(0, 9);
    switch (pick(rng)) {
        case 0:
            return 0.0f;
        case 1:
            return pick(rng) < 5 ? 1.0f : -1.0f;
        default: {
            std::uniform_real_distribution<float> exponent(-9.0f, 6.0f);
            // An exponent of -3 gives 0.001 and one of 5 gives 100000. Drawn evenly over the scale
            // itself, nearly every value would be above 1000 and the flattened cases would hardly
            // come up.
            const float s = std::pow(10.0f, exponent(rng));
            return pick(rng) < 5 ? s : -s;
        }
    }
}

Transform randomTransform(std::mt19937& rng) {
    // Places reach well past the 192 by 256 frame on every side, so items also land partly or
    // wholly outside it.
    std::uniform_real_distribution<float> turn(-720.0f, 720.0f), place(-300.0f, 500.0f);
    std::uniform_int_distribution<int> upright(0, 2);
    // Braces evaluate their values left to right, which fixes the order of the draws. As arguments
    // of a function call they could be drawn in another order, and a seed would no longer name the
    // same trials.
    return {randomScale(rng), randomScale(rng), upright(rng) == 0 ? 0.0f : turn(rng), place(rng),
            place(rng)};
}

void apply(Node* n, const Transform& t) {
    n->setScale(t.sx, t.sy);
    n->setRotation(t.rotation);
    n->setPosition(t.x, t.y);
}

// Folds each byte in by xor and multiply, so both values and their order count; the product wraps,
// as unsigned arithmetic may. Rows are read to width times four bytes, which leaves out any
// padding up to the stride.
uint64_t frameHash(cairo_surface_t* s) {
    // Cairo may still hold drawing back; the pixels are only sure to be current after a flush.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s) * 4; ++x)
            h = (h ^ data[static_cast<size_t>(y) * stride + x]) * 1099511628211ull;
    return h;
}

class DegenerateTransformTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer.setDesignSize(kWidth, kHeight);
        PicturePtr solid = solidPicture("solid.png", 40, 30, 0.2, 0.6, 0.9);
        // Pictures are handed out const, so the flag takes a cast. It makes solid.png the opaque
        // case, while glass.png is half transparent.
        std::const_pointer_cast<Picture>(solid)->opaque = true;
        solidPicture("glass.png", 24, 24, 0.5, 0.5, 0.5, 0.5);
        discPicture("disc.png", 32);
        solidPicture("engine_test_sparkle.png", 16, 16, 1, 1, 1);
        solidPicture("canary.png", 20, 20, 0, 1, 0);
    }

    // The scene: a backdrop, the item (under a parent when `parent` is
    // given), a canary over both.
    Node* build(const std::function<Node*()>& make, const Transform* parent, Transform own) {
        Layer* layer = runLayer();
        Sprite* back = Sprite::create("glass.png");
        // 24 pixels become 240: wider than the frame, but from 8 to 248 in height, so its upper
        // and lower edges stay in view.
        back->setScale(10);
        back->setPosition(96, 128);
        layer->addChild(back);
        Node* holder = layer;
        if (parent) {
            holder = Node::create();
            apply(holder, *parent);
            layer->addChild(holder);
        }
        Node* item = make();
        apply(item, own);
        holder->addChild(item);
        Sprite* canary = Sprite::create("canary.png");
        canary->setPosition(30, 30);
        layer->addChild(canary);
        return item;
    }
};

TEST_F(DegenerateTransformTest, EveryItemUnderAnyTransformLeavesTheNextFrameWhole) {
    struct Kind {
        const char* name;
        // A maker and not a node, since every trial builds its scene anew.
        std::function<Node*()> make;
    };
    const Kind kinds[] = {
        {"opaque picture", [] { return Sprite::create("solid.png"); }},
        {"translucent picture",
         [] {
             Sprite* s = Sprite::create("glass.png");
             s->setOpacity(180);
             return s;
         }},
        {"tinted picture",
         [] {
             Sprite* s = Sprite::create("glass.png");
             s->setColor({200, 40, 40});
             return s;
         }},
        {"tinted white picture",
         [] {
             Sprite* s = Sprite::create("disc.png");
             s->setColor({40, 200, 40});
             return s;
         }},
        {"added picture",
         [] {
             Sprite* s = Sprite::create("disc.png");
             s->setBlendFunc(BlendFunc::ADDITIVE);
             return s;
         }},
        {"erasing picture",
         [] {
             Sprite* s = Sprite::create("disc.png");
             s->setBlendFunc(BlendFunc::ERASE);
             return s;
         }},
        {"label", [] { return Label::createWithTTF("Mandap", kFont, 30); }},
        {"outlined label",
         [] {
             Label* l = Label::createWithTTF("Dot", kFont, 24);
             l->enableOutline(Color4B{255, 0, 0, 255}, 3);
             return l;
         }},
        {"particles",
         [] {
             ParticleSystem* ps = ParticleSystem::create(std::string(MANDAP_TEST_FIXTURES) +
                                                         "/engine/sparkle.plist");
             // A quarter of a second of particle time passes before the item is first drawn.
             for (int i = 0; i < 5; ++i) ps->update(0.05f);
             return ps;
         }},
        {"segments",
         [] {
             DrawNode* d = DrawNode::create();
             d->drawSegment(Vec2(0, 0), Vec2(40, 10), 3, Color4F{1, 1, 0, 1});
             // Both ends are the same point, so this segment has no length and no direction.
             d->drawSegment(Vec2(5, 5), Vec2(5, 5), 0.5f, Color4F{0, 1, 1, 0.5f});
             return d;
         }},
        {"segments of a width that is no number",
         [] {
             DrawNode* d = DrawNode::create();
             d->drawSegment(Vec2(0, 0), Vec2(40, 10), std::nanf(""), Color4F{1, 1, 0, 1});
             d->drawSegment(Vec2(0, 0), Vec2(40, 10), HUGE_VALF, Color4F{0, 1, 1, 1});
             // An ordinary segment after the NaN and the infinite width, in the same node.
             d->drawSegment(Vec2(5, 5), Vec2(9, 5), 2, Color4F{1, 0, 1, 1});
             return d;
         }},
        {"canvas",
         [] {
             Canvas* c = Canvas::create(48, 40);
             c->beginWithClear(1, 0, 1, 0.8f);
             c->end();
             return c;
         }},
        {"scroll view",
         [] {
             ScrollView* v = ScrollView::create();
             v->setContentSize(Size(60, 50));
             Sprite* s = Sprite::create("solid.png");
             s->setPosition(20, 20);
             v->addChild(s);
             return v;
         }},
    };
    // One generator runs through all kinds, so adding a kind or changing the number of trials
    // gives every later trial other transforms.
    std::mt19937 rng(24);
    for (const Kind& kind : kinds) {
        for (bool withParent : {false, true}) {
            // 13 kinds, with and without a parent, 60 trials each: 1560 scenes of four frames,
            // which is why the frame is small.
            for (int trial = 0; trial < 60; ++trial) {
                const Transform parent = randomTransform(rng), own = randomTransform(rng);
                SCOPED_TRACE(::testing::Message()
                             << kind.name << ", trial " << trial << ": " << own
                             << (withParent ? ::testing::Message() << "; parent " << parent
                                            : ::testing::Message()));
                // Only the scene starts over. The renderer lives on through all trials, so
                // anything one leaves behind in it can show in the next.
                Director::instance().reset();
                Node* item = build(kind.make, withParent ? &parent : nullptr, own);
                draw();
                EXPECT_TRUE(renderer.frameDrawn()) << ::testing::PrintToString(logLines);
                // Moved a little: the region redraw's path.
                item->setPosition(own.x + 0.5f, own.y - 0.25f);
                draw();
                EXPECT_TRUE(renderer.frameDrawn()) << ::testing::PrintToString(logLines);
                // A cairo surface that has failed stays failed and ignores later drawing, so its
                // status is checked while the item is still shown.
                ASSERT_EQ(cairo_surface_status(renderer.frame()), CAIRO_STATUS_SUCCESS);

                item->setVisible(false);
                draw();
                EXPECT_TRUE(renderer.frameDrawn()) << ::testing::PrintToString(logLines);
                // This renderer has no earlier frame to build on, so nothing of the item can
                // linger in its picture.
                Renderer fresh(kWidth, kHeight);
                fresh.drawFrame(Director::instance().getRunningScene());
                // Written before the assertion, which ends the test at the first mismatch; the two
                // files therefore show the failing trial.
                if (frameHash(renderer.frame()) != frameHash(fresh.frame())) {
                    renderer.writePng("/tmp/render_a.png");
                    fresh.writePng("/tmp/render_b.png");
                }
                ASSERT_EQ(frameHash(renderer.frame()), frameHash(fresh.frame()));
            }
        }
    }
}

// A canvas that has nodes drawn into it through any transform keeps taking
// them: what is drawn after shows.
// The filter carries a picture drawn ten times larger five pixels past its
// edge: its kept resampling holds those pixels too.
TEST_F(DegenerateTransformTest, APictureDrawnLargeIsTheSameFromItsKeptResampling) {
    // The item lies far outside the frame here. The picture under test is the backdrop, drawn ten
    // times larger by build, with its edges at 8 and 248.
    build([] { return Sprite::create("solid.png"); }, nullptr, {1, 1, 0, 1000, 1000});
    draw();
    draw();  // kept from here on
    draw();
    Renderer fresh(kWidth, kHeight);
    fresh.drawFrame(Director::instance().getRunningScene());
    ASSERT_EQ(frameHash(renderer.frame()), frameHash(fresh.frame()));
}

TEST_F(DegenerateTransformTest, ACanvasDrawsOnAfterAnyNodeDrawnIntoIt) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 120; ++trial) {
        const Transform t = randomTransform(rng);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << t);
        Director::instance().reset();
        Layer* layer = runLayer();
        Canvas* canvas = Canvas::create(kWidth, kHeight);
        // Centred and as large as the frame, so a point in the canvas is the same point on screen.
        canvas->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        layer->addChild(canvas);
        Sprite* brush = Sprite::create(trial % 3 == 0 ? "disc.png" : "glass.png");
        // The trials take turns: 0, 3, 6 erase with the disc, 1, 4, 7 clear with the glass, and 2,
        // 5, 8 draw the glass with its default blending.
        if (trial % 3 == 0) brush->setBlendFunc(BlendFunc::ERASE);
        if (trial % 3 == 1) brush->setBlendFunc(BlendFunc::CLEAR);
        layer->addChild(brush);
        Sprite* mark = Sprite::create("canary.png");
        mark->setPosition(30, 30);
        layer->addChild(mark);
        mark->setVisible(false);
        canvas->beginWithClear(0, 0, 1, 1);
        apply(brush, t);
        canvas->draw(brush);
        mark->setVisible(true);
        canvas->draw(mark);
        canvas->end();
        // With brush and mark hidden, the frame shows the canvas alone, so the mark can only be
        // seen if it was drawn into it.
        brush->setVisible(false);
        mark->setVisible(false);
        cairo_surface_t* f = draw();
        EXPECT_TRUE(renderer.frameDrawn()) << ::testing::PrintToString(logLines);
        // Alpha comes first, then red, green and blue: the canary's opaque green, over a canvas
        // cleared to blue.
        EXPECT_EQ(designPixel(f, 30, 30), (Pixel{255, 0, 255, 0}));
    }
}

}  // namespace
}  // namespace engine::testing
