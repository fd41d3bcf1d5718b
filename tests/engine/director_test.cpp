/*
 * Checks how the director changes scenes, gates input, pauses and releases objects, by stepping
 * frames and looking at its state. A requested scene change takes effect in the next frame, so the
 * tests step one before they look. The fixture listens to scene events and writes each one to a
 * trace, which lets a test check their order as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/event_listener.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

// These layers are empty because only their type matters: the scene names expected below are the
// names of these types.
struct Title : Layer {};
struct Chooser : Layer {};

template <typename L>
Scene* sceneWith() {
    Scene* s = Scene::create();
    s->addChild(createAutoreleased<L>());
    return s;
}

class DirectorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObserver o;
        o.onReplace = [this](const std::string& n, const std::string& k, float s) {
            // Three characters are enough for durations under ten seconds: 1.0 is printed as
            // 1.000000 and cut to 1.0.
            trace.push_back("replace " + n + " " + k + " " + std::to_string(s).substr(0, 3));
        };
        o.onRunning = [this](const std::string& n) { trace.push_back("scene " + n); };
        Director::instance().setSceneObserver(o);
    }
    std::vector<std::string> trace;
};

// The fade ends 60 frames after the one that starts it. Input is off until then, and its end turns
// input on again even though the old scene had switched it off.
TEST_F(DirectorTest, FadeIsTheRunningSceneAndHoldsInputOffUntilItEnds) {
    Director& d = Director::instance();
    d.runWithScene(sceneWith<Title>());
    d.setInputEnabled(false);  // what a scene does before it leaves
    d.replaceScene(sceneWith<Chooser>(), Transition::fade(1.0f));
    frames(1);
    ASSERT_TRUE(d.isInTransition());
    auto* fade = static_cast<TransitionScene*>(d.getRunningScene());
    EXPECT_EQ(fade->kind(), TransitionKind::FADE);
    EXPECT_FALSE(d.isInputEnabled());

    // The incoming scene runs during the fade: its timers start at once.
    Layer* chooser = static_cast<Layer*>(fade->getInScene()->getChildren()[0]);
    int ticks = 0;
    chooser->schedule([&](float) { ++ticks; }, "tick");
    int touches = 0;
    TouchListener* l = TouchListener::create();
    // The comma counts the touch and then returns true, which claims it.
    l->onTouchBegan = [&](Touch*) { return ++touches, true; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, chooser);

    frames(30);
    EXPECT_NEAR(fade->progress(), 0.5f, 1e-3f);
    tap(5, 5);
    EXPECT_EQ(touches, 0);
    // The tap takes two frames itself, so 30 + 2 + 27 = 59 have passed and the fade is one frame
    // short of its end.
    frames(27);
    ASSERT_TRUE(d.isInTransition());
    frames(1);  // the 60th frame of the fade
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(d.isInputEnabled());
    EXPECT_EQ(d.getRunningScene()->sceneName(), "Chooser");
    // The timer was added after the fade's first frame and has ticked in each of the 60 since,
    // those of the tap included.
    EXPECT_EQ(ticks, 60);
    tap(5, 5);
    EXPECT_EQ(touches, 1);
    // The new scene is reported as running only when the fade ends, although its timers ran all
    // along.
    EXPECT_EQ(trace, (std::vector<std::string>{"scene Title", "replace Chooser fade 1.0",
                                               "scene Chooser"}));
}

// Unlike a fade, a plain replacement leaves input as it was, so a scene that switched it off must
// see that it comes on again.
TEST_F(DirectorTest, ReplacingWithoutTransitionKeepsTheInputSwitch) {
    Director& d = Director::instance();
    d.runWithScene(sceneWith<Title>());
    d.setInputEnabled(false);
    d.replaceScene(sceneWith<Chooser>());
    frames(1);
    EXPECT_EQ(d.getRunningScene()->sceneName(), "Chooser");
    EXPECT_FALSE(d.isInputEnabled());
    EXPECT_EQ(trace.back(), "scene Chooser");
}

// Both requests come before a frame is stepped, so only the second one is carried out.
TEST_F(DirectorTest, TransitionKindsAndTheLaterRequestWins) {
    Director& d = Director::instance();
    d.runWithScene(sceneWith<Title>());
    d.replaceScene(sceneWith<Title>(), Transition::splitCols(0.5f));
    d.replaceScene(sceneWith<Chooser>(), Transition::slideInR(0.5f));
    frames(1);
    auto* t = dynamic_cast<TransitionScene*>(d.getRunningScene());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind(), TransitionKind::SLIDE_IN_R);
    // A replacement during a transition finishes it first.
    d.replaceScene(sceneWith<Title>());
    frames(1);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene()->sceneName(), "Title");
    // Index 2 follows the start of the first scene and the overruled request: the observer hears
    // of a request when it is made.
    EXPECT_EQ(trace[2], "replace Chooser slide-in-r 0.5");
}

// The tap's two frames are counted while paused, but the timer gets none of them. After resuming,
// one frame gives one tick, so the paused time is not made up.
TEST_F(DirectorTest, PauseStopsTheClockButNotInput) {
    Director& d = Director::instance();
    Layer* layer = runLayer();
    int ticks = 0, touches = 0;
    layer->schedule([&](float) { ++ticks; }, "tick");
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) { return ++touches, true; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    d.pause();
    tap(1, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(d.elapsedFrames(), 2u);
    d.resume();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ObjectsOnlyHeldForTheFrameAreReleasedAtItsEnd) {
    bool destroyed = false;
    struct Probe : Node {
        // The destructor writes through this pointer without a check, so it must be set before the
        // object can be released.
        bool* flag = nullptr;
        ~Probe() override { *flag = true; }
    };
    auto* p = createAutoreleased<Probe>();
    p->flag = &destroyed;
    Layer* layer = runLayer();
    auto* kept = createAutoreleased<Probe>();
    bool keptDestroyed = false;
    kept->flag = &keptDestroyed;
    layer->addChild(kept);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(keptDestroyed);
    // The layer held the last reference by now, so removal destroys the node at once, without
    // waiting for the end of a frame.
    kept->removeFromParent();
    EXPECT_TRUE(keptDestroyed);
}

}  // namespace
}  // namespace engine::testing
