/*
 * Pins down when node callbacks run: their order within a frame, the exact frames on which timers
 * fire, and what replacing, pausing or removing does to them. Callbacks write to local logs and
 * counters that are compared after frames() has moved the clock, so the expected numbers rest on
 * 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using SchedulerTest = EngineTest;

struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    void update(float) override { log->push_back("update"); }
};

TEST_F(SchedulerTest, UpdatesThenTimersThenActionsWithinAFrame) {
    Layer* layer = runLayer();
    std::vector<std::string> log;
    auto* n = createAutoreleased<Recorder>();
    n->log = &log;
    layer->addChild(n);
    // Registered in the reverse of the expected order, so the log shows the order within the frame
    // and not that of these calls.
    n->runAction(CallFunc::create([&] { log.push_back("action"); }));
    n->schedule([&](float) { log.push_back("timer"); }, "t");
    n->scheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "action"}));
}

TEST_F(SchedulerTest, TimersKeepIntervalRepeatAndDelay) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    std::vector<uint64_t> fired, once;
    // Every 0.5 s after a 1 s delay, 1 + 2 times.
    n->schedule([&](float) { fired.push_back(Director::instance().elapsedFrames()); }, 0.5f, 2,
                1.0f, "tick");
    n->scheduleOnce([&](float) { once.push_back(Director::instance().elapsedFrames()); }, 1.0f,
                    "once");
    frames(200);
    // The first firing comes when the delay ends, at frame 60, without a further interval; the two
    // repeats follow 30 frames apart.
    EXPECT_EQ(fired, (std::vector<uint64_t>{60, 90, 120}));
    EXPECT_EQ(once, (std::vector<uint64_t>{60}));
    EXPECT_FALSE(n->isScheduled("tick"));
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallbackAndReplaceByKey) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            // The third call removes the timer that is running it, and the other seven frames must
            // add nothing.
            if (++a == 3) n->unschedule("k");
        },
        "k");
    frames(10);
    EXPECT_EQ(a, 3);
    n->schedule([&](float) { ++a; }, 1.0f, "k");
    n->schedule([&](float) { ++b; }, 1.0f, "k");
    frames(60);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, NothingRunsForANodeOutsideTheRunningSceneOrWhilePaused) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    n->retain();
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    frames(60);
    EXPECT_EQ(calls, 0);
    layer->addChild(n);
    Director::instance().pause();
    frames(60);
    EXPECT_EQ(calls, 0);
    Director::instance().resume();
    // Time outside the scene or under pause does not count towards the 0.5 s, so all 30 frames are
    // still to come.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    n->release();
}

TEST_F(SchedulerTest, RemovingANodeStopsItsTimersAndActions) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "every");
    n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    frames(2);
    n->retain();
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("every"));
    layer->addChild(n);
    frames(2);
    // Still the 2 from before the removal: adding the node again does not bring its timer back.
    EXPECT_EQ(calls, 2);
    n->release();
}

}  // namespace
}  // namespace engine::testing
