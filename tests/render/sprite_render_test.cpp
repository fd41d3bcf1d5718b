/*
 * Draws small scenes through the real renderer and checks single pixels for tint, transforms,
 * opacity, order, clipping and scales near zero. A test registers its pictures by name before
 * making sprites from those names, hangs the sprites under the layer from runLayer(), then calls
 * draw() and reads the frame with y up, mostly through designPixel(). Tests that loop over a case
 * table reset the director for each case, so no nodes of the last case are drawn again. Samples
 * sit well inside or outside a shape, since its edges are blended.
 */
#include <cmath>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/scroll_view.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

using SpriteRenderTest = RenderTest;

TEST_F(SpriteRenderTest, TintMultipliesThePictureAndTakesAWhitePicturesColourExactly) {
    struct Case {
        const char* name;
        double grey;  // the picture's own colour
        bool naive;
        Color3B tint;
        Pixel expected;
    };
    // Each channel is picture times tint over 255: grey 128 under a tint of 128 gives 128 * 128 /
    // 255 = 64.25, stored as 64, while white gives back the tint itself.
    const Case cases[] = {
        {"white", 1.0, false, {200, 100, 50}, {255, 200, 100, 50}},
        {"white, naive", 1.0, true, {200, 100, 50}, {255, 200, 100, 50}},
        {"grey", 128 / 255.0, false, {255, 0, 128}, {255, 128, 0, 64}},
        {"untinted grey", 128 / 255.0, false, Color3B::WHITE, {255, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::instance().reset();
        // The cases all register "p.png" with their own grey, so the picture of the case before
        // has to go first.
        clearPictureCache();
        // A global setting; the fixture puts it back to false after the test, so the naive case
        // does not leak into others.
        renderSettings().naive = c.naive;
        solidPicture("p.png", 21, 21, c.grey, c.grey, c.grey);
        Layer* layer = runLayer();
        Sprite* s = Sprite::create("p.png");
        // Off the pixel grid on purpose of the check: filtering mixes neighbours, but in a picture
        // of one colour the middle must still come out exact.
        s->setPosition(100.3f, 200.6f);
        s->setColor(c.tint);
        layer->addChild(s);
        cairo_surface_t* f = draw();
        EXPECT_EQ(designPixel(f, 100, 200), c.expected);
        // The picture is 21 high and centred on 200.6, so it ends near 211.1; at 215 only the
        // black backdrop shows.
        EXPECT_EQ(designPixel(f, 100, 215), (Pixel{255, 0, 0, 0}));
    }
}

// A 40x20 picture, blue with a red top-left corner, scaled, rotated and flipped
// inside a moved and scaled layer: the red corner must land where the node's
// transform sends it.
TEST_F(SpriteRenderTest, TransformedSpriteCornerLandsWhereTheTransformSays) {
    PicturePtr p = solidPicture("corner.png", 40, 20, 0, 0, 1);
    cairo_t* cr = cairo_create(p->surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 6, 6);
    cairo_fill(cr);
    cairo_destroy(cr);

    struct Case {
        float rotation, scaleX, scaleY;
    };
    // Upright, a quarter turn at double size, and two mirrored cases, one on each axis, where a
    // wrong order of scale and rotation would move the corner.
    for (Case c : {Case{0, 1, 1}, Case{90, 2, 2}, Case{30, 1.5f, -1.5f}, Case{-135, -2, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.rotation << " " << c.scaleX << " " << c.scaleY);
        Director::instance().reset();
        Layer* layer = runLayer();
        Node* group = Node::create();
        group->setPosition(50, 80);
        group->setScale(1.25f);
        layer->addChild(group);
        Sprite* s = Sprite::create("corner.png");
        s->setPosition(250, 300);
        s->setRotation(c.rotation);
        s->setScale(c.scaleX, c.scaleY);
        group->addChild(s);
        cairo_surface_t* f = draw();
        // Node space has y up: the picture's top-left pixel block is near (0, 20).
        Vec2 red = s->convertToWorldSpace(Vec2(3, 17));
        // The red block covers x 0..6 and y 14..20 in node space, so (3, 17) is its centre. The
        // smallest total scale is 1.25, which leaves over 3 pixels to its edge; (30, 5) is far
        // into the blue.
        Vec2 blue = s->convertToWorldSpace(Vec2(30, 5));
        Pixel r = designPixel(f, std::floor(red.x), std::floor(red.y));
        Pixel b = designPixel(f, std::floor(blue.x), std::floor(blue.y));
        EXPECT_GT(r.r, 200) << r;
        EXPECT_LT(r.b, 50) << r;
        EXPECT_GT(b.b, 200) << b;
        EXPECT_LT(b.r, 50) << b;
    }
}

TEST_F(SpriteRenderTest, OpacityCascadesMultiplicativelyToChildren) {
    solidPicture("white.png", 10, 10, 1, 1, 1);
    struct Case {
        uint8_t parent, child;
        int expected;
    };
    // Opacities multiply as fractions of 255: 128 under 128 gives 128 * 128 / 255, about 64. A
    // parent at 0 hides a child at 255.
    for (Case c : {Case{128, 255, 128}, Case{255, 128, 128}, Case{128, 128, 64}, Case{0, 255, 0}}) {
        SCOPED_TRACE(::testing::Message() << int(c.parent) << " " << int(c.child));
        Director::instance().reset();
        Layer* layer = runLayer();
        Sprite* parent = Sprite::create("white.png");
        parent->setPosition(100, 100);
        parent->setOpacity(c.parent);
        layer->addChild(parent);
        Sprite* child = Sprite::create("white.png");
        // The child's space starts at the parent's bottom-left corner (95, 95), so its centre is
        // at (120, 100) and it covers x 115..125, clear of the parent's 95..105.
        child->setPosition(25, 5);  // beside the parent, in its space
        child->setOpacity(c.child);
        parent->addChild(child);
        cairo_surface_t* f = draw();
        Pixel p = designPixel(f, 100 - 5 + 25, 100 - 5 + 5);
        // White over black shows its opacity as the channel value; the margin of 1 allows for
        // rounding in the two steps.
        EXPECT_NEAR(p.r, c.expected, 1) << p;
        EXPECT_EQ(p.a, 255);
    }
}

// Red, green and blue squares on one spot: whichever the ordering rules put
// last is what shows.
TEST_F(SpriteRenderTest, DrawOrderFollowsGlobalZThenLocalZThenInsertion) {
    solidPicture("r.png", 20, 20, 1, 0, 0);
    solidPicture("g.png", 20, 20, 0, 1, 0);
    solidPicture("b.png", 20, 20, 0, 0, 1);
    enum Top { RED, GREEN, BLUE };
    struct Case {
        const char* name;
        int zr, zg, zb;        // local z of each among siblings
        float globalR;         // global z of the red one
        bool blueUnderParent;  // blue is green's child at local z -1 instead
        Top top;
    };
    // Red, green and blue are added in that order, so blue wins when all z are equal. In the
    // global case red wins with local z 0 against two 5s. In the last case zb is not used.
    const Case cases[] = {
        {"insertion", 0, 0, 0, 0, false, BLUE},
        {"local z", 5, 0, 0, 0, false, RED},
        {"global z beats local z", 0, 5, 5, 1, false, RED},
        {"negative child under its parent", 0, 0, 0, 0, true, GREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::instance().reset();
        Layer* layer = runLayer();
        Sprite* r = Sprite::create("r.png");
        Sprite* g = Sprite::create("g.png");
        Sprite* b = Sprite::create("b.png");
        for (Sprite* s : {r, g, b}) s->setPosition(300, 300);
        r->setGlobalZOrder(c.globalR);
        layer->addChild(r, c.zr);
        layer->addChild(g, c.zg);
        if (c.blueUnderParent) {
            // Green's centre is at (300, 300), so blue is back on the same spot and only the order
            // decides what shows.
            b->setPosition(10, 10);  // the parent's centre
            g->addChild(b, -1);
        } else {
            layer->addChild(b, c.zb);
        }
        Pixel p = designPixel(draw(), 300, 300);
        // Comparing the two truths checks both ways: the top colour must be full and the other two
        // must not be.
        EXPECT_EQ(p.r == 255, c.top == RED) << p;
        EXPECT_EQ(p.g == 255, c.top == GREEN) << p;
        EXPECT_EQ(p.b == 255, c.top == BLUE) << p;
    }
}

TEST_F(SpriteRenderTest, InvisibleNodesHideTheirSubtreeAndMissingPicturesDrawNothing) {
    solidPicture("white.png", 10, 10, 1, 1, 1);
    Layer* layer = runLayer();
    Sprite* missing = Sprite::create("nowhere.png");
    missing->setPosition(100, 100);
    // Enlarged and tinted, anything drawn in place of the missing picture would stand out from the
    // black.
    missing->setScale(3);
    missing->setColor(Color3B::RED);
    layer->addChild(missing);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    layer->addChild(hidden);
    Sprite* under = Sprite::create("white.png");
    under->setPosition(200, 200);
    hidden->addChild(under);
    cairo_surface_t* f = draw();
    const Pixel black{255, 0, 0, 0};
    // A step of 7 is less than the white picture's 10 pixels, so the grid cannot step over it.
    // ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 1024; y += 7)
        for (int x = 0; x < 768; x += 7) ASSERT_EQ(pixelAt(f, x, y), black) << x << "," << y;
    // Nothing is drawn, but not silently: the test must have logged at least one line.
    EXPECT_FALSE(logLines.empty());
}

TEST_F(SpriteRenderTest, ASpriteAtScaleZeroLeavesWhatIsDrawnAfterItAlone) {
    solidPicture("white.png", 10, 10, 1, 1, 1);
    Layer* layer = runLayer();
    // Zero on one axis is enough to make the matrix singular. Cairo puts a context given such a
    // matrix into an error state, and later drawing on it is ignored.
    for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        Sprite* waiting = Sprite::create("white.png");
        waiting->setPosition(100, 100);
        waiting->setScale(scale.x, scale.y);
        layer->addChild(waiting);
        // The child inherits the flattened transform, so the subtree is covered as well as the
        // sprite.
        waiting->addChild(Sprite::create("white.png"));
    }
    Sprite* after = Sprite::create("white.png");
    after->setPosition(300, 300);
    layer->addChild(after);
    cairo_surface_t* f = draw();
    EXPECT_EQ(designPixel(f, 300, 300), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(designPixel(f, 100, 100), (Pixel{255, 0, 0, 0}));
}

TEST_F(SpriteRenderTest, AdditiveBlendAddsAndSegmentsHaveRoundCaps) {
    solidPicture("dim.png", 20, 20, 100 / 255.0, 0, 0);
    Layer* layer = runLayer();
    for (int i = 0; i < 2; ++i) {
        Sprite* s = Sprite::create("dim.png");
        s->setPosition(100, 100);
        s->setBlendFunc(BlendFunc::ADDITIVE);
        layer->addChild(s);
    }
    DrawNode* d = DrawNode::create();
    d->drawSegment(Vec2(300, 300), Vec2(400, 300), 10, Color4F{0, 1, 0, 1});
    layer->addChild(d);
    cairo_surface_t* f = draw();
    // Two layers of 100 add up to 200; painted with OVER, the second would cover the first and
    // leave 100.
    EXPECT_EQ(designPixel(f, 100, 100), (Pixel{255, 200, 0, 0}));
    EXPECT_EQ(designPixel(f, 350, 305).g, 255);
    EXPECT_EQ(designPixel(f, 293, 300).g, 255);  // inside the round cap
    // The end is at (300, 300) and the radius is 10: this point is 7 across and 9 up, about 11.4
    // away.
    EXPECT_EQ(designPixel(f, 293, 309).g, 0);    // outside it, inside a square cap
}

TEST_F(SpriteRenderTest, ScrollViewContentIsClippedToItsFrame) {
    solidPicture("wide.png", 400, 50, 0, 1, 0);
    Layer* layer = runLayer();
    ScrollView* view = ScrollView::create();
    view->setViewSize(Size(200, 100));
    view->setInnerContainerSize(Size(600, 100));
    view->setPosition(100, 500);
    layer->addChild(view);
    Sprite* s = Sprite::create("wide.png");
    s->setPosition(150, 50);  // spans x -50..350 of the content
    view->addScrollChild(s);
    cairo_surface_t* f = draw();
    Vec2 origin = view->convertToWorldSpace(Vec2::ZERO);
    // The sprite would cover content x -50..350, but the view shows 0..200. The points at -20 and
    // 220 lie within the sprite, so only the clip can keep them black.
    EXPECT_EQ(designPixel(f, origin.x + 100, origin.y + 50).g, 255);
    EXPECT_EQ(designPixel(f, origin.x - 20, origin.y + 50).g, 0);
    EXPECT_EQ(designPixel(f, origin.x + 220, origin.y + 50).g, 0);
}

TEST_F(SpriteRenderTest, FlipThroughScaleZeroKeepsEveryLaterFrameDrawing) {
    // A sprite turning over (scale x from -1 to 1) passes through widths of
    // nothing and of almost nothing; the sprite beside it, and every frame
    // after, still draw.
    solidPicture("flip.png", 200, 100, 1, 0, 0);
    solidPicture("steady.png", 100, 100, 0, 0, 1);
    Layer* layer = runLayer();
    Sprite* flip = Sprite::create("flip.png");
    flip->setPosition(Vec2(384, 700));
    layer->addChild(flip);
    Sprite* steady = Sprite::create("steady.png");
    steady->setPosition(Vec2(384, 300));
    layer->addChild(steady);
    // The picture is 200 wide, so 1e-3 leaves 0.2 of a pixel and 1e-9 far less than cairo can
    // place. One scene and renderer serve all the steps, so damage from one frame would show in
    // the next.
    for (float sx : {-1e-3f, -1e-9f, 0.0f, 1e-12f, 1e-9f, 1e-3f}) {
        SCOPED_TRACE(sx);
        flip->setScale(sx, 1.0f);
        cairo_surface_t* frame = draw();
        // An error on a cairo surface stays there and stops later drawing, so it is checked before
        // the pixels.
        ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(designPixel(frame, 384, 300), (Pixel{255, 0, 0, 255}));
    }
    // Back at full size, the turned sprite itself must draw again, not just its neighbour.
    flip->setScale(1.0f);
    EXPECT_EQ(designPixel(draw(), 384, 700), (Pixel{255, 255, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
