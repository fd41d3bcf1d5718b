#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using TransitionPauseTest = EngineTest;

Scene* sceneWithLayer() {
    Scene* s = Scene::create();
    s->addChild(Layer::create());
    return s;
}

// The host's pause can come in the middle of a fade: the fade waits with the
// clock and input stays off until it has ended after the resume.
TEST_F(TransitionPauseTest, APauseHoldsAFadeWhereItIs) {
    Director& d = Director::instance();
    runLayer();
    Scene* next = sceneWithLayer();
    d.replaceScene(next, Transition::fade(0.5f));
    frames(10);
    ASSERT_TRUE(d.isInTransition());
    auto* fade = static_cast<TransitionScene*>(d.getRunningScene());
    float at = fade->progress();
    d.pause();
    frames(100);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FLOAT_EQ(fade->progress(), at);
    EXPECT_FALSE(d.isInputEnabled());
    d.resume();
    // The fade's 30 frames: 9 before the pause (the first frame only set it
    // up), the other 21 after.
    frames(20);
    EXPECT_TRUE(d.isInTransition());
    frames(1);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(d.isInputEnabled());
}

// Leaving a paused game without a transition does not wait for the clock.
TEST_F(TransitionPauseTest, AReplacementWithoutTransitionHappensWhilePaused) {
    Director& d = Director::instance();
    runLayer();
    d.pause();
    Scene* next = sceneWithLayer();
    d.replaceScene(next);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), next);
}

// An action of the incoming scene asks for another scene while the fade that
// brought it in still runs: the fade ends, the new one starts.
TEST_F(TransitionPauseTest, AReplacementFromACallBackDuringAFade) {
    Director& d = Director::instance();
    runLayer();
    Scene* middle = sceneWithLayer();
    Scene* last = nullptr;
    middle->getChildren()[0]->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             last = sceneWithLayer();
                             d.replaceScene(last, Transition::slideInR(0.5f));
                         })));
    d.replaceScene(middle, Transition::fade(1.0f));
    frames(7);
    ASSERT_TRUE(d.isInTransition());
    auto* t = static_cast<TransitionScene*>(d.getRunningScene());
    EXPECT_EQ(t->kind(), TransitionKind::SLIDE_IN_R);
    EXPECT_EQ(t->getOutScene(), middle);
    EXPECT_FALSE(d.isInputEnabled());
    frames(30);
    EXPECT_EQ(d.getRunningScene(), last);
    EXPECT_TRUE(d.isInputEnabled());
}

// The title screen shrinks "the running scene" once it runs; entered through
// a fade, that is the fade, and the title screen itself keeps its scale.
TEST_F(TransitionPauseTest, ScalingTheRunningFadeLeavesTheIncomingSceneAlone) {
    Director& d = Director::instance();
    runLayer();
    Scene* next = sceneWithLayer();
    d.replaceScene(next, Transition::fade(0.2f));
    frames(1);
    d.getRunningScene()->setScaleY(0.91f);
    frames(20);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);
    Node* layer = next->getChildren()[0];
    EXPECT_FLOAT_EQ(layer->convertToWorldSpace(Vec2(0, 0)).y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
