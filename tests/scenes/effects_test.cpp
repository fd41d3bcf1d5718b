// The shared effects: the tap animations, where they start and end, the
// completion particles and the hit test in both of its spaces.

#include <gmock/gmock.h>

#include "app/effects.h"
#include "engine/actions/actions.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "game_test.h"

namespace mandap::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class EffectsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::addPicture("box.png", engine::makePicture("box.png", 100, 60));
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        node = createSprite(layer, "box.png", engine::Vec2(200, 300), 3, 1.0f, 1.0f);
    }

    engine::Layer* layer = nullptr;
    engine::Sprite* node = nullptr;
};

TEST_F(EffectsTest, CreateSpritePlacesScalesAndOrders) {
    // What the player sees: the picture centred on the point, squeezed by the
    // scales, and drawn over a sprite of lower z added after it.
    engine::Sprite* s = createSprite(layer, "box.png", engine::Vec2(10, 20), 7, 0.5f, 0.8f);
    engine::Sprite* under = createSprite(layer, "box.png", engine::Vec2(10, 20), 2, 1.0f, 1.0f);
    engine::Rect box = engine::worldBoundingBox(s);
    EXPECT_FLOAT_EQ(box.getMidX(), 10);
    EXPECT_FLOAT_EQ(box.getMidY(), 20);
    EXPECT_FLOAT_EQ(box.size.width, 50);
    EXPECT_FLOAT_EQ(box.size.height, 48);
    const std::vector<engine::Node*>& drawn = layer->getChildren();
    auto at = [&](engine::Node* n) {
        return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
    };
    EXPECT_GT(at(s), at(under));
    EXPECT_GT(at(s), at(node));  // z 3, added first
}

TEST_F(EffectsTest, TapEffectLeavesTheNodeATenthSmallerEachTime) {
    TapEffect(node);
    seconds(0.2);
    EXPECT_THAT(node->getScale(), FloatNear(1.1f, 1e-3f));
    seconds(0.3);
    EXPECT_THAT(node->getScale(), FloatNear(0.9f, 1e-4f));
    TapEffect(node);
    seconds(0.5);
    EXPECT_THAT(node->getScale(), FloatNear(0.8f, 1e-4f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectsTest, TapEffectStopsShrinkingAtHalfTheBuiltScale) {
    struct Case {
        float built;
        float floor;
    };
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.6f, 0.3f}, Case{2.0f, 1.0f}}) {
        SCOPED_TRACE(c.built);
        engine::Sprite* button =
            createSprite(layer, "box.png", engine::Vec2(200, 300), 0, c.built, c.built);
        for (int i = 0; i < 25; ++i) {
            TapEffect(button);
            seconds(0.5);
        }
        EXPECT_THAT(button->getScale(), FloatNear(c.floor, 1e-4f));
        // Still a box a finger can hit: the centre of a 100 x 60 picture.
        EXPECT_TRUE(button->getBoundingBox().containsPoint(engine::Vec2(200, 300)));
        // At the floor a tap still swells it and brings it back.
        TapEffect(button);
        seconds(0.2);
        EXPECT_THAT(button->getScale(), FloatNear(c.floor + 0.1f, 1e-3f));
        seconds(0.3);
        EXPECT_THAT(button->getScale(), FloatNear(c.floor, 1e-4f));
    }
}

TEST_F(EffectsTest, TapEffectMidEffectStartsFromTheScaleOfThatMoment) {
    node->runAction(engine::RotateBy::create(10.0f, 90.0f));
    TapEffect(node);
    seconds(0.1);
    float now = node->getScale();
    EXPECT_THAT(now, FloatNear(1.05f, 0.01f));
    TapEffect(node);
    seconds(0.5);
    EXPECT_THAT(node->getScale(), FloatNear(now - 0.1f, 1e-4f));
    // Every earlier action went with the restart, the rotation too.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectsTest, TapEffectPulsesEachAxisAndKeepsOtherActionsRunning) {
    node->setScale(1.0f, 0.8f);
    node->runAction(engine::RotateBy::create(10.0f, 90.0f));
    tap_Effect(node);
    seconds(0.2);
    EXPECT_THAT(node->getScaleX(), FloatNear(0.8f, 1e-3f));
    EXPECT_THAT(node->getScaleY(), FloatNear(0.6f, 1e-3f));
    seconds(0.3);
    EXPECT_THAT(node->getScaleX(), FloatNear(1.0f, 1e-4f));
    EXPECT_THAT(node->getScaleY(), FloatNear(0.8f, 1e-4f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the rotation
}

TEST_F(EffectsTest, TapScaleEffectPulsesWithoutEnd) {
    tap_scal_Effect(node);
    seconds(10.0);  // 25 whole pulses: back at the start
    EXPECT_THAT(node->getScale(), FloatNear(1.0f, 1e-3f));
    seconds(0.2);
    EXPECT_THAT(node->getScale(), FloatNear(0.8f, 1e-3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(EffectsTest, TapSoundsAndTheSilentButton) {
    TapItem();
    tap_Sound();
    TapButton();
    EXPECT_THAT(audio().events(), ElementsAre("sound TapButton.mp3", "sound Tap Button SFX.mp3"));
    EXPECT_THAT(soundsAsked.asked,
                ElementsAre("TapButton.mp3 once 1 0 1", "Tap Button SFX.mp3 once 1 0 1"));
}

TEST_F(EffectsTest, SetParticleBigAndSmall) {
    setParticle(layer, engine::Vec2(100, 200), true);
    setParticle(layer, engine::Vec2(300, 400), false);
    EXPECT_THAT(audio().events(), ElementsAre("sound PARTICLE.mp3", "sound particle 1.mp3"));
    EXPECT_THAT(soundsAsked.asked,
                ElementsAre("PARTICLE.mp3 once 1 0 1", "particle 1.mp3 once 1 0 1"));

    std::vector<engine::ParticleSystem*> systems;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) systems.push_back(p);
    }
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0]->getPlistFile(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(systems[0]->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(systems[1]->getPlistFile(), "ToolCompleteParticle.plist");
    EXPECT_EQ(systems[1]->getPosition(), engine::Vec2(300, 400));
    for (auto* p : systems) EXPECT_EQ(p->getLocalZOrder(), 1000);
}

TEST_F(EffectsTest, IsObjectIntersectInItsParentUsesTheScaledBox) {
    // 100 x 60 at (200, 300), doubled: x 100..300, y 240..360.
    node->setScale(2.0f);
    EXPECT_TRUE(isObjectIntersect(engine::Vec2(290, 350), node, layer));
    EXPECT_FALSE(isObjectIntersect(engine::Vec2(310, 300), node, layer));
}

TEST_F(EffectsTest, IsObjectIntersectElsewhereUsesTheUnscaledUnrotatedRectAtItsPosition) {
    // A panel moved by (50, 20); the node sits in it at (200, 300), so the layer
    // sees it at (250, 320). Its scale, rotation and anchor are ignored there.
    engine::Node* panel = engine::Node::create();
    layer->addChild(panel);
    panel->setPosition(50, 20);
    engine::Sprite* item = createSprite(panel, "box.png", engine::Vec2(200, 300), 0, 3.0f, 3.0f);
    item->setRotation(45);
    item->setAnchorPoint(engine::Vec2(0, 0));

    struct Case {
        engine::Vec2 p;
        bool hit;
    };
    const Case cases[] = {
        {{250, 320}, true},  {{299, 349}, true},
        {{201, 291}, true},  {{310, 320}, false},  // inside the tripled box, outside the plain one
        {{250, 355}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isObjectIntersect(c.p, item, layer), c.hit) << c.p.x << "," << c.p.y;
    }
}

}  // namespace
}  // namespace mandap::testing
