/*
 * Pins down the geometry that drawing and touch handling rest on, from plain rectangles up to
 * whole node trees. Rect checks come first and need no engine; the others run on the EngineTest
 * fixture, which resets the engine state around each test. Node tests set position, anchor, scale
 * and rotation, then read the result back as a box in the parent's space or as a point converted
 * to and from world space. The last ones cover child order, the sizes that sprites and labels take
 * from their content, and the text dump of a tree.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/nodes/label.h"
#include "engine/nodes/node.h"
#include "engine/services/font.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

// Compares within a thousandth, since scaling and rotating in floats leaves small rounding errors
// that an exact comparison would reject.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

TEST(RectTest, EdgesAreInsideAndAnEmptyRectHoldsNothing) {
    Rect r(10, 20, 100, 50);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    // The far corner, 10 + 100 and 20 + 50, still counts as inside.
    EXPECT_TRUE(r.containsPoint(Vec2(110, 70)));
    EXPECT_FALSE(r.containsPoint(Vec2(110.01f, 70)));
    // With no width, even the rect's own corner is outside; the inclusive edges alone would let it
    // in.
    EXPECT_FALSE(Rect(10, 20, 0, 50).containsPoint(Vec2(10, 20)));
    EXPECT_FALSE(Rect(10, 20, 100, 0).containsPoint(Vec2(50, 20)));
    // Sharing just the corner point (110, 70) is enough to intersect.
    EXPECT_TRUE(r.intersectsRect(Rect(110, 70, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(111, 70, 5, 5)));
    expectRect(r.unionWithRect(Rect(0, 0, 5, 5)), 0, 0, 110, 70);
    // An empty rect adds nothing to a union. Taken as a point at the origin, it would stretch the
    // result to (0, 0, 110, 70).
    expectRect(r.unionWithRect(Rect::ZERO), 10, 20, 100, 50);
}

// One way of placing a 100 by 50 node at (200, 300), with the box its parent should see. Rotation
// is in degrees, clockwise.
struct BoxCase {
    const char* what;
    Vec2 anchor;
    float sx, sy, rotation;
    Rect expected;
};

// Joins the engine fixture to the parameter interface, so every case starts from a reset engine.
class BoundingBoxTest : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, InParentSpace) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setPosition(Vec2(200, 300));
    n->setAnchorPoint(c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
}

// Scaling 2 by 0.5 about the centre gives 200 by 25, starting at 200 - 100 and 300 - 12.5. A
// negative scale still gives a positive width. Turned 90 degrees about its corner, the node's
// width runs down from y 300 to 200 and its height runs right from x 200 to 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
                      BoxCase{"corner anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
                      BoxCase{
                          "scaled about anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
                      BoxCase{"flipped", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},
                      BoxCase{"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
                      BoxCase{"turn about corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
                      BoxCase{"scale zero", {0.5f, 0.5f}, 0, 0, 0, {200, 300, 0, 0}}),
    [](const ::testing::TestParamInfo<BoxCase>& param) {
        std::string s = param.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so the
        // spaces in the description are replaced. The results must also differ from one another.
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

// The box shrinks to zero size exactly at the node's position, so this point is the one most
// likely to be counted as a hit; the empty rect rule keeps it out.
TEST_F(EngineTest, ScaleZeroBoxIsNeverHit) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setPosition(Vec2(200, 300));
    n->setScale(0);
    EXPECT_FALSE(n->getBoundingBox().containsPoint(Vec2(200, 300)));
}

// The child lies 10 above its parent; a clockwise quarter turn carries that offset to the right,
// from (100, 100) to (110, 100). Converting back must undo the turn and the move.
TEST_F(EngineTest, ClockwiseRotationTurnsUpIntoRight) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setRotation(90);
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(Vec2(0, 10));
    Vec2 w = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(w.x, 110, 1e-3f);
    EXPECT_NEAR(w.y, 100, 1e-3f);
    Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 10, 1e-3f);
}

// A layer reports position (0, 0), its corner, yet scales about its centre. The bottom edge
// therefore lands at 512 + (0 - 512) * 0.5 = 256.
TEST_F(EngineTest, LayerScalesTowardsItsCentreFromItsCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    layer->setScaleY(0.5f);
    // The bottom edge moves up by a quarter of the height, the centre stays.
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 0)).y, 256, 1e-3f);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(384, 512)).y, 512, 1e-3f);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(384, 512)).x, 384, 1e-3f);
}

// The spa's layer is squeezed to 0.8 about its centre; a touch in design
// points must land on the same sprite point in the layer, and a nested
// sprite's box stays in its own parent's space.
TEST_F(EngineTest, TouchPointsThroughAScaledLayerAndNestedBoxes) {
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    Node* panel = Node::create();
    panel->setContentSize(Size(400, 200));
    panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    panel->setPosition(Vec2(384, 100));
    panel->setScale(2);
    layer->addChild(panel);
    Node* item = Node::create();
    item->setContentSize(Size(50, 50));
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(Vec2(100, 100));
    panel->addChild(item);

    // In the panel's own units: 100 less half of 50, untouched by the panel's scale of 2 or the
    // layer's 0.8.
    expectRect(item->getBoundingBox(), 75, 75, 50, 50);
    Vec2 world = item->convertToWorldSpace(Vec2(25, 25));  // the item's centre
    // x: 384 + (100 - 200) * 2; y: 512 + (100 + (100 - 100) * 2 - 512) * 0.8.
    EXPECT_NEAR(world.x, 184, 1e-3f);
    EXPECT_NEAR(world.y, 182.4f, 1e-3f);
    // Undoes the layer's squeeze only: (182.4 - 512) / 0.8 + 512 = 100.
    Vec2 inLayer = layer->convertToNodeSpace(world);
    EXPECT_NEAR(inLayer.x, 184, 1e-3f);
    EXPECT_NEAR(inLayer.y, 100, 1e-3f);
    // Undoes the panel's scale too and gives (100, 100), inside the box from 75 to 125. The layer
    // point has x 184 and misses, so a point must be brought into the parent's space before it is
    // tested against a box.
    Vec2 inPanel = panel->convertToNodeSpace(world);
    EXPECT_TRUE(item->getBoundingBox().containsPoint(inPanel));
    EXPECT_FALSE(item->getBoundingBox().containsPoint(inLayer));
}

TEST_F(EngineTest, ChildrenKeepInsertionOrderWithinAZOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, 0);
    parent->addChild(c, 5);
    ASSERT_EQ(parent->getChildren().size(), 3u);
    EXPECT_EQ(parent->getChildren()[0], b);
    EXPECT_EQ(parent->getChildren()[1], a);
    EXPECT_EQ(parent->getChildren()[2], c);
    // Changing the z of a child already added must re-sort the list: -1 moves it ahead of the one
    // at 0.
    c->setLocalZOrder(-1);
    EXPECT_EQ(parent->getChildren()[0], c);
}

TEST_F(EngineTest, MissingPictureGivesAnEmptySpriteAndALogLine) {
    Sprite* s = Sprite::create("no_such_picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    EXPECT_FALSE(s->getBoundingBox().containsPoint(s->getPosition()));
    // Stops the test here when nothing was logged, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.front().find("no_such_picture.png"), std::string::npos);

    addTestPicture("engine_test_a.png", 40, 30);
    s->setTexture("engine_test_a.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
}

TEST_F(EngineTest, LabelIsAsLargeAsItsMeasuredText) {
    Label* l = Label::createWithTTF("Score: 10", "DejaVuSans.ttf", 40);
    TextSize plain = measureText("DejaVuSans.ttf", 40, "Score: 10", 0);
    // Rules out a measurement of zero, with which the size comparison would prove nothing.
    EXPECT_GT(plain.width, 0);
    EXPECT_EQ(l->getContentSize(), Size(plain.width, plain.height));
    l->enableOutline(Color4B::BLACK, 3);
    TextSize outlined = measureText("DejaVuSans.ttf", 40, "Score: 10", 3);
    EXPECT_EQ(l->getContentSize(), Size(outlined.width, outlined.height));
    l->setString("Score: 100");
    EXPECT_GT(l->getContentSize().width, outlined.width);
    Size at40 = l->getContentSize();
    // The new size must keep both the changed string and the outline of 3, which is why both go
    // into the measurement below.
    l->setFontSize(50);
    TextSize bigger = measureText("DejaVuSans.ttf", 50, "Score: 100", 3);
    EXPECT_EQ(l->getContentSize(), Size(bigger.width, bigger.height));
    EXPECT_GT(l->getContentSize().width, at40.width);
    EXPECT_EQ(l->getDescription(), "\"Score: 100\"");
}

TEST_F(EngineTest, DumpTreeShowsKindsPicturesAndState) {
    // A local subclass with nothing of its own, to show that the dump prints the actual class name
    // and not Layer.
    struct Garden : Layer {};
    addTestPicture("engine_test_a.png", 40, 30);
    Scene* scene = Scene::create();
    Layer* layer = createAutoreleased<Garden>();
    scene->addChild(layer);
    Sprite* s = Sprite::create("engine_test_a.png");
    s->setPosition(Vec2(384, 512));
    s->setScale(1, 0.8f);
    s->setTag(7);
    s->setColor(Color3B{200, 100, 50});
    s->setGlobalZOrder(2.5f);
    layer->addChild(s, 3);
    // Each level is indented by two spaces. The box is given as centre and size, so a layer at (0,
    // 0) reads 384, 512, and the sprite's height is 30 * 0.8 = 24.
    std::string dump = dumpTree(scene);
    EXPECT_EQ(dump,
              "Scene pos=(0, 0) scale=(1, 1) rot=0 opacity=255 visible=true z=0 tag=-1 actions=0 "
              "box=(384, 512, 768, 1024) gz=0 color=255,255,255\n"
              "  Garden pos=(0, 0) scale=(1, 1) rot=0 opacity=255 visible=true z=0 tag=-1 "
              "actions=0 box=(384, 512, 768, 1024) gz=0 color=255,255,255\n"
              "    Sprite engine_test_a.png pos=(384, 512) scale=(1, 0.8) rot=0 opacity=255 "
              "visible=true z=3 tag=7 actions=0 box=(384, 512, 40, 24) gz=2.5 color=200,100,50\n");
}

}  // namespace
}  // namespace engine::testing
