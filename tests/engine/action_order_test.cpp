#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using ActionOrderTest = EngineTest;

// An action run from another action's call-back takes its first step in the
// next frame, whether its node comes before or after the caller's in the pass.
TEST_F(ActionOrderTest, AnActionRunFromACallBackStartsNextFrameOnAnyNode) {
    Layer* layer = runLayer();
    Node* before = Node::create();
    Node* caller = Node::create();
    Node* after = Node::create();
    for (Node* n : {before, caller, after}) layer->addChild(n);
    // Registered in this order with the action manager.
    before->runAction(DelayTime::create(10));
    caller->runAction(DelayTime::create(10));
    after->runAction(DelayTime::create(10));
    caller->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                           before->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
                                           after->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
                                       })));
    frames(6);  // the call-back runs in frame 6
    EXPECT_FLOAT_EQ(before->getPositionX(), 0);
    EXPECT_FLOAT_EQ(after->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(before->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(after->getPositionX(), 10, 1e-3f);
    frames(5);
    EXPECT_FLOAT_EQ(before->getPositionX(), 60);
    EXPECT_FLOAT_EQ(after->getPositionX(), 60);
}

CallFunc* counter(int* calls) {
    return CallFunc::create([calls] { ++*calls; });
}

// Instants finish in the frame they are reached; loops of them run once a
// frame; repeats run exactly their count, the last one on the last frame.
TEST_F(ActionOrderTest, InstantsLoopsAndRepeatCounts) {
    Layer* layer = runLayer();
    struct Case {
        const char* what;
        Action* (*make)(int* calls);
        int frames;
        int calls;
        bool forever;
    };
    const Case cases[] = {
        {"three call-backs in a row",
         [](int* c) -> Action* { return Sequence::create(counter(c), counter(c), counter(c)); }, 1,
         3, false},
        {"forever of one call-back",
         [](int* c) -> Action* { return RepeatForever::create(Sequence::create(counter(c))); }, 10,
         10, true},
        {"repeat 5 of a 0.1 s step",
         [](int* c) -> Action* {
             return Repeat::create(Sequence::create(DelayTime::create(0.1f), counter(c)), 5);
         },
         30, 5, false},
        {"repeat 4 of a call-back", [](int* c) -> Action* { return Repeat::create(counter(c), 4); },
         1, 4, false},
        {"repeat 0", [](int* c) -> Action* { return Repeat::create(counter(c), 0); }, 5, 0, false},
    };
    for (const Case& c : cases) {
        int calls = 0;
        Node* n = Node::create();
        layer->addChild(n);
        n->runAction(c.make(&calls));
        frames(c.frames - 1);
        int early = calls;
        frames(1);
        EXPECT_EQ(calls, c.calls) << c.what;
        if (!c.forever && c.frames > 1 && c.calls > 0) {
            EXPECT_LT(early, c.calls) << c.what << ": the last call came early";
        }
        EXPECT_EQ(n->getNumberOfRunningActions() > 0, c.forever) << c.what;
        frames(30);
        if (!c.forever) {
            EXPECT_EQ(calls, c.calls) << c.what << ": called again";
        }
        n->removeFromParent();
    }
}

// A call-back that stops its own node's actions, or another node's in the
// middle of a sequence, ends them there: nothing after it runs.
TEST_F(ActionOrderTest, StoppingInsideACallBackEndsTheSequenceAtOnce) {
    Layer* layer = runLayer();
    Node* a = Node::create();
    Node* b = Node::create();
    layer->addChild(a);
    layer->addChild(b);
    std::vector<std::string> heard;
    b->runAction(Sequence::create(DelayTime::create(0.2f),
                                  CallFunc::create([&] { heard.push_back("b late"); })));
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      heard.push_back("a");
                                      a->stopAllActions();
                                      b->stopAllActions();
                                  }),
                                  CallFunc::create([&] { heard.push_back("a after"); })));
    frames(30);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

// Tint, fade and scale start from what the node shows when they start, so an
// effect run in the middle of another picks up from there.
TEST_F(ActionOrderTest, ToActionsStartFromTheCurrentState) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->setColor(Color3B{0, 0, 255});
    n->setOpacity(55);
    n->runAction(TintTo::create(0.2f, 255, 0, 0));
    n->runAction(FadeTo::create(0.2f, 255));
    n->runAction(ScaleTo::create(0.2f, 1.2f));
    frames(6);
    EXPECT_EQ(n->getColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(n->getOpacity(), 155);
    n->stopAllActions();
    n->runAction(ScaleTo::create(0.2f, 1.0f));  // from 1.1, not from 1.2
    frames(6);
    EXPECT_NEAR(n->getScale(), 1.05f, 1e-4f);
}

// A game-long wait and a loop of half-second ticks stay on their frames over
// minutes of play.
TEST_F(ActionOrderTest, LongRunsStayOnTheirFrames) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    std::vector<uint64_t> ticks;
    n->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f),
        CallFunc::create([&] { ticks.push_back(Director::instance().elapsedFrames()); }))));
    Node* lock = Node::create();
    layer->addChild(lock);
    lock->runAction(DelayTime::create(50));
    frames(2999);
    EXPECT_EQ(lock->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(lock->getNumberOfRunningActions(), 0u);
    frames(60 * 60 * 5 - 3000);  // five minutes in all
    ASSERT_EQ(ticks.size(), 600u);
    for (size_t i = 0; i < ticks.size(); ++i) ASSERT_EQ(ticks[i], 30 * (i + 1)) << i;
}

}  // namespace
}  // namespace engine::testing
