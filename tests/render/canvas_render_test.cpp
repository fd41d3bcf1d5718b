#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/canvas_backend.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

class CanvasRenderTest : public RenderTest {
  protected:
    // A design-size canvas filled with opaque blue, and a 32x32 disc brush at
    // scale 5 with the given blend, parked off screen as the game parks it.
    void SetUp() override {
        RenderTest::SetUp();
        discPicture("brush.png", 32);
        layer = runLayer();
        canvas = Canvas::create(768, 1024);
        canvas->setPosition(384, 512);
        layer->addChild(canvas, 3);
        canvas->beginWithClear(0, 0, 1, 1);
        canvas->end();
        brush = Sprite::create("brush.png");
        brush->setScale(5);
        brush->setPosition(100000, 100000);
        layer->addChild(brush, -1);
    }

    // A stamp per point from a towards b, as a stroke is drawn.
    void stroke(Vec2 a, Vec2 b, const BlendFunc& blend) {
        brush->setBlendFunc(blend);
        float d = a.distance(b);
        canvas->begin();
        for (float i = 0; i < d; i += 1) {
            brush->setPosition(a + (b - a) * (i / d));
            canvas->draw(brush);
        }
        canvas->end();
    }

    // A stroke through every point of `path` in one go, turns and all.
    void polyline(const std::vector<Vec2>& path, const BlendFunc& blend) {
        brush->setBlendFunc(blend);
        canvas->begin();
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            float d = path[k].distance(path[k + 1]);
            for (float i = 0; i < d; i += 1) {
                brush->setPosition(path[k] + (path[k + 1] - path[k]) * (i / d));
                canvas->draw(brush);
            }
        }
        canvas->end();
    }

    cairo_surface_t* pixels() { return canvasSurface(canvas->getBackend()); }

    Layer* layer = nullptr;
    Canvas* canvas = nullptr;
    Sprite* brush = nullptr;
};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y),
                         0.0f, 1.0f);
    return p.distance(a + ab * t);
}

TEST_F(CanvasRenderTest, EraseStrokeClearsItsPathAndLeavesTheRestAlone) {
    const Vec2 a(200.4f, 500.7f), b(420.2f, 610.1f);
    stroke(a, b, BlendFunc::ERASE);
    const float radius = 80;  // 32 / 2 at scale 5, less the soft edge
    const Pixel blue{255, 0, 0, 255};
    // The last stamp sits one point short of b.
    Vec2 end = a + (b - a) * ((std::ceil(a.distance(b)) - 1) / a.distance(b));
    for (int y = 0; y < 1024; y += 3) {
        for (int x = 0; x < 768; x += 3) {
            Vec2 p(x + 0.5f, y + 0.5f);
            float d = distanceToSegment(p, a, end);
            Pixel px = designPixel(pixels(), p.x, p.y);
            if (d < radius - 10) {
                ASSERT_EQ(px.a, 0) << x << "," << y;
            }
            if (d > radius + 3) {
                ASSERT_EQ(px, blue) << x << "," << y;
            }
        }
    }
}

TEST_F(CanvasRenderTest, ClearStampClearsItsWholeRectangle) {
    // The disc's transparent corners are cleared too.
    brush->setScale(2);
    brush->setBlendFunc(BlendFunc::CLEAR);
    brush->setPosition(300, 400);  // covers 268..332 x 368..432
    canvas->begin();
    canvas->draw(brush);
    canvas->end();
    cairo_surface_t* p = pixels();
    const Pixel blue{255, 0, 0, 255};
    EXPECT_EQ(designPixel(p, 268.5f, 368.5f).a, 0);
    EXPECT_EQ(designPixel(p, 331.5f, 431.5f).a, 0);
    EXPECT_EQ(designPixel(p, 300, 400).a, 0);
    EXPECT_EQ(designPixel(p, 266.5f, 400), blue);
    EXPECT_EQ(designPixel(p, 300, 433.5f), blue);
}

// The merged whole-pixel stamping against one cairo draw per stamp at the
// exact position: they may differ only in the band of the brush's soft edge.
TEST_F(CanvasRenderTest, MergedStampsEqualStampingOneAtATime) {
    // A long diagonal, a short upright one, and one that turns back on itself
    // twice (a sharp V, then a wide bend).
    const std::vector<std::vector<Vec2>> strokes = {
        {{150.3f, 300.6f}, {480.9f, 700.2f}},
        {{600.5f, 200.5f}, {600.5f, 260.5f}},
        {{420.2f, 880.4f}, {560.7f, 980.1f}, {650.4f, 860.9f}, {470.6f, 760.3f}}};
    for (const BlendFunc& blend : {BlendFunc::ERASE, BlendFunc::CLEAR}) {
        const bool erase = blend == BlendFunc::ERASE;
        SCOPED_TRACE(erase ? "erase" : "clear");
        std::vector<std::vector<Pixel>> results;
        for (bool naive : {false, true}) {
            renderSettings().naive = naive;
            canvas->beginWithClear(0, 0, 1, 1);
            canvas->end();
            for (const auto& s : strokes) polyline(s, blend);
            std::vector<Pixel> all;
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 768; ++x) all.push_back(pixelAt(pixels(), x, y));
            results.push_back(std::move(all));
        }
        renderSettings().naive = false;
        size_t erased = 0, differing = 0;
        for (size_t i = 0; i < results[0].size(); ++i) {
            const Pixel& fast = results[0][i];
            const Pixel& slow = results[1][i];
            if (slow.a == 0) ++erased;
            if (std::abs(fast.a - slow.a) <= 2 && std::abs(fast.b - slow.b) <= 2) continue;
            ++differing;
            // Where they differ, the pixel is on the edge of the stroke: near the
            // disc's rim for erasing, the square's outline for clearing.
            Vec2 p(static_cast<float>(i % 768) + 0.5f, 1024 - static_cast<float>(i / 768) - 0.5f);
            float nearest = 1e9f;
            for (const auto& path : strokes)
                for (size_t k = 0; k + 1 < path.size(); ++k) {
                    const Vec2 a = path[k], b = path[k + 1];
                    if (erase) {
                        nearest = std::min(nearest, distanceToSegment(p, a, b));
                    } else {
                        // Outside the swept squares by less than a pixel, or inside by less.
                        float d = 1e9f;
                        for (float t = 0; t <= 1; t += 1.0f / 512) {
                            Vec2 c = a + (b - a) * t;
                            d = std::min(d, std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)));
                        }
                        nearest = std::min(nearest, d);
                    }
                }
            const float rim = erase ? 80 : 32 * 5 / 2.0f;
            ASSERT_GT(nearest, rim - (erase ? 10 : 2)) << p.x << "," << p.y;
            ASSERT_LT(nearest, rim + 2) << p.x << "," << p.y;
        }
        EXPECT_GT(erased, 100000u);
        EXPECT_GT(differing, 0u);  // the two paths really were different
    }
}

// A brush changed between two stamps of one batch (its scale, its opacity,
// its picture, the eraser, the clearing size) is the new brush from that stamp
// on: each stamp, apart from the others, gives what it gives alone on a
// canvas of its own.
TEST_F(CanvasRenderTest, ABrushChangedMidStrokeTakesEffectAtTheNextStamp) {
    solidPicture("half.png", 20, 12, 1, 1, 1, 0.5);
    struct Step {
        const char* picture;
        float scale;
        uint8_t opacity;
        bool clear;
    };
    const Step steps[] = {{"brush.png", 5, 255, false},   {"brush.png", 5, 255, false},
                          {"brush.png", 4, 255, false},   {"brush.png", 4, 100, false},
                          {"brush.png", 4, 100, false},   {"half.png", 4, 100, false},
                          {"half.png", 4, 255, false},    {"brush.png", 1, 255, true},
                          {"brush.png", 1.5f, 255, true}, {"brush.png", 5, 255, false}};
    auto stamp = [&](Canvas* on, const Step& s, int at) {
        brush->setTexture(s.picture);
        brush->setScale(s.scale);
        brush->setOpacity(s.opacity);
        brush->setBlendFunc(s.clear ? BlendFunc::CLEAR : BlendFunc::ERASE);
        // Cells of 180 points, wider than the widest brush.
        brush->setPosition(static_cast<float>(100 + 180 * (at % 4)) + 0.3f,
                           static_cast<float>(100 + 180 * (at / 4)) + 0.6f);
        on->draw(brush);
    };
    canvas->begin();
    for (int i = 0; i < 10; ++i) stamp(canvas, steps[i], i);
    canvas->end();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        Canvas* alone = Canvas::create(768, 1024);
        alone->setPosition(384, 512);
        layer->addChild(alone);
        alone->beginWithClear(0, 0, 1, 1);
        stamp(alone, steps[i], i);
        alone->end();
        const int x0 = 10 + 180 * (i % 4), y0 = 1024 - 190 - 180 * (i / 4);
        for (int y = y0; y < y0 + 180; ++y)
            for (int x = x0; x < x0 + 180; ++x)
                ASSERT_EQ(pixelAt(pixels(), x, y),
                          pixelAt(canvasSurface(alone->getBackend()), x, y))
                    << x << "," << y;
        layer->removeChild(alone);
    }
}

TEST_F(CanvasRenderTest, NodesDrawnIntoTheCanvasShowAtTheirScreenPositions) {
    solidPicture("red.png", 10, 10, 1, 0, 0);
    Sprite* s = Sprite::create("red.png");
    Node* group = Node::create();
    group->setPosition(40, 60);
    layer->addChild(group);
    s->setPosition(160, 240);  // world (200, 300)
    group->addChild(s);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->draw(s);
    canvas->end();
    s->setVisible(false);
    EXPECT_EQ(designPixel(pixels(), 200, 300), (Pixel{255, 255, 0, 0}));
    EXPECT_EQ(designPixel(pixels(), 210, 300).a, 0);
    // The canvas on screen shows those pixels where they were drawn.
    cairo_surface_t* f = draw();
    EXPECT_EQ(designPixel(f, 200, 300), (Pixel{255, 255, 0, 0}));
    EXPECT_EQ(designPixel(f, 210, 300), (Pixel{255, 0, 0, 0}));
}

TEST_F(CanvasRenderTest, ErasingRevealsWhatLiesUnderTheCanvas) {
    solidPicture("green.png", 768, 1024, 0, 1, 0);
    Sprite* under = Sprite::create("green.png");
    under->setPosition(384, 512);
    layer->addChild(under, 1);
    stroke(Vec2(300, 500), Vec2(340, 500), BlendFunc::ERASE);
    cairo_surface_t* f = draw();
    EXPECT_EQ(designPixel(f, 320, 500), (Pixel{255, 0, 255, 0}));
    EXPECT_EQ(designPixel(f, 600, 900), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
