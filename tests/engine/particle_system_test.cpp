/*
 * Takes a particle effect from loading to removal, with frames() as the clock. Particles appear
 * only once the node is in the running scene, a finished effect can be started again, and a
 * stopped one can take itself out of its parent. Files that fail to load still give a node, just
 * one without an emitter.
 */
#include <gtest/gtest.h>

#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using ParticleSystemTest = EngineTest;

const std::string kFixtures = MANDAP_TEST_FIXTURES "/engine/";

TEST_F(ParticleSystemTest, EmitsWhileRunningAndPlaysOut) {
    addTestPicture("engine_test_sparkle.png", 8, 8);
    Layer* layer = runLayer();
    ParticleSystem* ps = ParticleSystem::create(kFixtures + "sparkle.plist");
    ASSERT_NE(ps->getEmitter(), nullptr);
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Relative);
    EXPECT_NE(ps->getPicture(), nullptr);
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::ADDITIVE);
    ps->setPosition(Vec2(300, 400));
    ps->retain();  // held past the frame while it has no parent
    frames(10);
    EXPECT_TRUE(ps->getEmitter()->particles().empty());  // not yet in the scene

    layer->addChild(ps, 1000);
    // From here the layer's reference keeps ps alive.
    ps->release();
    frames(10);
    ASSERT_FALSE(ps->getEmitter()->particles().empty());
    // Relative: particles live in the parent's space, born at the position.
    EXPECT_NEAR(ps->getEmitter()->particles().front().x, 300, 1.0f);
    frames(60);
    EXPECT_FALSE(ps->isActive());

    ps->resetSystem();
    frames(5);
    EXPECT_TRUE(ps->isActive());
    ps->stopSystem();
    ps->setTexture("engine_test_sparkle.png");
    EXPECT_EQ(ps->getPictureFile(), "engine_test_sparkle.png");
    // Once the remaining particles have died the node leaves the layer and may be destroyed, so
    // the check below asks the layer and not ps.
    ps->setAutoRemoveOnFinish(true);
    frames(60);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ADamagedOrMissingFileGivesNoEffectAndOneLogLine) {
    Layer* layer = runLayer();
    for (const char* file : {"broken.plist", "missing.plist"}) {
        // Cleared for each file, so the single line expected below also proves that five frames do
        // not repeat the message.
        logLines.clear();
        ParticleSystem* ps = ParticleSystem::create(kFixtures + file);
        ASSERT_NE(ps, nullptr) << file;
        layer->addChild(ps);
        frames(5);
        EXPECT_EQ(ps->getEmitter(), nullptr) << file;
        EXPECT_FALSE(ps->isActive()) << file;
        ASSERT_EQ(logLines.size(), 1u) << file;
        EXPECT_NE(logLines[0].find(file), std::string::npos) << logLines[0];
    }
}

}  // namespace
}  // namespace engine::testing
