// What a script aims at and the tree dump reports: on-screen boxes through
// every transform and the topmost visible node showing a picture or a text.
#include <gtest/gtest.h>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine_test.h"

namespace {

using engine::Node;
using engine::Vec2;

class NodeLookup : public engine::testing::EngineTest {};

TEST_F(NodeLookup, BoxGoesThroughScaledAndMovedParents) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setScale(0.5f);  // pivots on the layer's centre (384, 512)
    scene->addChild(layer);
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    layer->addChild(holder);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    holder->addChild(child);

    engine::Rect box = engine::worldBoundingBox(child);
    // Layer point (110, 210) halves towards (384, 512); the turn swaps the sides.
    EXPECT_FLOAT_EQ(box.getMidX(), 384 + (110 - 384) * 0.5f);
    EXPECT_FLOAT_EQ(box.getMidY(), 512 + (210 - 512) * 0.5f);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    EXPECT_FLOAT_EQ(box.size.height, 20);
    EXPECT_NE(engine::dumpTree(child).find(" box=(247, 361, 10, 20) gz=0 color=255,255,255"),
              std::string::npos)
        << engine::dumpTree(child);
}

TEST_F(NodeLookup, TopmostVisibleNodeShowingAPictureOrAText) {
    engine::Scene* scene = engine::Scene::create();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    engine::Sprite* underHidden = engine::Sprite::create("Home.png");
    hidden->addChild(underHidden);
    engine::Sprite* home = engine::Sprite::create("Home.png");
    scene->addChild(home);
    engine::Sprite* second = engine::Sprite::create("Home.png");
    scene->addChild(second);
    engine::Label* label = engine::Label::createWithTTF("Play now", "Marker Felt.ttf", 30);
    scene->addChild(label);

    // Of two alike, the one drawn last, over the other.
    EXPECT_EQ(engine::findShownNode(scene, "Home.png"), second);
    EXPECT_EQ(engine::findShownNode(scene, "Play now"), label);
    EXPECT_EQ(engine::findShownNode(scene, "\"Play now\""), label);
    EXPECT_EQ(engine::findShownNode(scene, "Play"), nullptr);
    second->setVisible(false);
    EXPECT_EQ(engine::findShownNode(scene, "Home.png"), home);
    EXPECT_EQ(engine::findShownNode(nullptr, "Home.png"), nullptr);

    // A child is drawn over its parent, one of negative z under it; a higher
    // z is drawn later whatever the order of adding.
    engine::Sprite* parent = engine::Sprite::create("Tile.png");
    scene->addChild(parent);
    engine::Sprite* above = engine::Sprite::create("Tile.png");
    parent->addChild(above, 2);
    engine::Sprite* below = engine::Sprite::create("Tile.png");
    parent->addChild(below, -1);
    engine::Sprite* middle = engine::Sprite::create("Tile.png");
    parent->addChild(middle, 1);
    EXPECT_EQ(engine::findShownNode(scene, "Tile.png"), above);
    above->setVisible(false);
    EXPECT_EQ(engine::findShownNode(scene, "Tile.png"), middle);
    middle->setVisible(false);
    EXPECT_EQ(engine::findShownNode(scene, "Tile.png"), parent);
    parent->setVisible(false);
    EXPECT_EQ(engine::findShownNode(scene, "Tile.png"), nullptr);
}

TEST_F(NodeLookup, LineNodeListsItsSegments) {
    engine::DrawNode* lines = engine::DrawNode::create();
    lines->drawSegment({0, 0}, {10, 5.5f}, 2, {1, 0, 0, 1});
    lines->drawSegment({10, 5.5f}, {20, 0}, 2, {0, 0.5f, 1, 0.5f});
    EXPECT_EQ(lines->getDumpState(), "segments=[0,0,10,5.5,255,0,0;10,5.5,20,0,0,128,255]");
    // Last on its line of the tree, after the tint, and no picture or text.
    const std::string line = engine::dumpTree(lines);
    EXPECT_EQ(line.rfind(" color=255,255,255 segments=[0,0,10,5.5,255,0,0;"), line.find(" color="))
        << line;
    EXPECT_EQ(line.rfind("DrawNode pos=", 0), 0u) << line;
}

}  // namespace
