/*
 * Steps the engine frame by frame and checks what running actions have done to their nodes by
 * then. Time is counted at 60 frames a second, so 0.2 s is 12 frames, and the expected positions
 * follow from that. Several tests stop one frame before an event, check that it has not happened,
 * then step once more. The easing curves are plain functions and are tested without a scene, apart
 * from one test that runs them around real actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

using ActionTest = EngineTest;

// The frame (1-based) in which the action finished, or 0.
int framesUntilDone(Node* n, int limit) {
    // Done means that no action at all is left on the node, so the action to be timed must be its
    // only one.
    for (int i = 1; i <= limit; ++i) {
        Director::instance().stepFrame();
        if (n->getNumberOfRunningActions() == 0) return i;
    }
    return 0;
}

// A duration must come out as a whole number of frames despite float error. 0.2f is slightly above
// 0.2, so rounding up blindly would give 13 frames instead of 12, while 0.198 s is 11.88 frames
// and must still take 12. The 50 s case shows that the error does not build up over 3000 frames.
TEST_F(ActionTest, DurationsFinishOnTheirWholeFrame) {
    Layer* layer = runLayer();
    struct Case {
        float seconds;
        int frames;
    };
    for (Case c : {Case{0.2f, 12}, Case{0.1f, 6}, Case{0.198f, 12}, Case{0.5f, 30}, Case{1.0f, 60},
                   Case{0.7f, 42}, Case{50.0f, 3000}}) {
        Node* n = Node::create();
        layer->addChild(n);
        n->runAction(DelayTime::create(c.seconds));
        // The limit of 4000 lies above the longest case, so a result of 0 means that the action
        // never ended.
        EXPECT_EQ(framesUntilDone(n, 4000), c.frames) << c.seconds << " s";
    }
}

// The delay fills frames 1 to 12 and the move frames 13 to 18, at 60 / 6 = 10 units a frame. Each
// call-back runs in the very frame in which the step before it ends.
TEST_F(ActionTest, SequenceStepsStartExactlyWhenThePreviousEnds) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    std::vector<int> calledAt;
    n->runAction(Sequence::create(
        DelayTime::create(0.2f), CallFunc::create([&] { calledAt.push_back(1); }),
        MoveBy::create(0.1f, Vec2(60, 0)), CallFunc::create([&] { calledAt.push_back(2); })));
    frames(11);
    EXPECT_TRUE(calledAt.empty());
    frames(1);
    EXPECT_EQ(calledAt, std::vector<int>{1});
    // The move has begun by now but has no time of its own yet, so the node has not moved.
    EXPECT_NEAR(n->getPositionX(), 0, 1e-3f);
    // Three of the move's six frames give 30.
    frames(3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
    frames(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(calledAt, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// One cycle is 12 frames, and the call-back must not add a frame of its own. After 599 frames 49
// cycles are complete (588 frames), and frame 600 completes the 50th; a small drift per cycle
// would shift that last call.
TEST_F(ActionTest, RepeatForeverKeepsTimeOverManyCycles) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; }))));
    frames(599);
    EXPECT_EQ(calls, 49);
    frames(1);
    EXPECT_EQ(calls, 50);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// The three turns take 3 * 30 = 90 frames, each starting from where the last one ended. The spawn
// lasts as long as its longest part: the move is over at frame 30 and the fade at frame 60.
TEST_F(ActionTest, RepeatAndSpawn) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(Repeat::create(RotateBy::create(0.5f, 90), 3));
    n->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(10, 0)), FadeTo::create(1.0f, 0)));
    frames(30);
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    frames(60);
    EXPECT_FLOAT_EQ(n->getRotation(), 270);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Four actions run side by side on one node, each on a different property. They are checked
// halfway, at frame 6, and at their end, at frame 12.
TEST_F(ActionTest, IntervalActionsReachTheirEnds) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->setRotation(350);
    n->setScale(1.0f, 0.8f);
    n->runAction(RotateTo::create(0.2f, 10));  // the short way: +20 degrees
    n->runAction(ScaleTo::create(0.2f, 0.8f, 0.6f));
    n->runAction(TintTo::create(0.2f, 255, 0, 0));
    n->runAction(JumpBy::create(0.2f, Vec2(100, 0), 50, 1));
    frames(6);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3f);  // the top of the jump
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);
    frames(6);
    // The angle is not wrapped: 350 plus 20 stays 370 and does not become 10.
    EXPECT_NEAR(n->getRotation(), 370, 1e-3f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.6f);
    EXPECT_EQ(n->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

// Hide takes no time, so it acts in frame 1 and the first delay still ends on frame 6, where Show
// runs. The second delay ends on frame 12, where the node removes itself.
TEST_F(ActionTest, ShowHideAndRemoveSelf) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                  DelayTime::create(0.1f), RemoveSelf::create()));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    frames(5);
    EXPECT_TRUE(n->isVisible());
    // The test needs a reference of its own, because leaving the parent could drop the last one
    // and the checks below still read the node.
    n->retain();
    frames(6);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

// The action takes 12 frames, but only those spent in the running scene count: 6 before the
// removal and 6 after the return, at 10 units each.
TEST_F(ActionTest, WaitsForTheNodeToEnterTheRunningScene) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    // Nothing else is sure to keep the node alive while it has no parent.
    n->retain();
    n->runAction(MoveBy::create(0.2f, Vec2(120, 0)));
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    layer->addChild(n);
    frames(6);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
    // Taken out without cleanup, it waits again without ageing.
    n->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
    layer->addChild(n);
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 120);
    n->release();
}

// No frame is stepped here, so adding and stopping must show in the count at once.
TEST_F(ActionTest, StopByTagAndStopAll) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    Action* a = n->runAction(DelayTime::create(1));
    // The tag is set after the action has started, and stopping by tag must still find it.
    a->setTag(4);
    n->runAction(DelayTime::create(1));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    n->stopActionByTag(4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Each picture has a width of its own, 10 to 40, so the sprite's size also tells which one is
// shown.
TEST_F(ActionTest, FrameAnimationShowsEachPictureForItsDelay) {
    Layer* layer = runLayer();
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) {
        names.push_back("engine_test_timer" + std::to_string(i) + ".png");
        addTestPicture(names.back(), 10 * i, 10);
    }
    Sprite* s = Sprite::create(names[0]);
    layer->addChild(s);
    s->runAction(RepeatForever::create(Animate::create(names, 0.2f)));
    std::vector<std::string> shown;
    // Sixty frames are one full loop of 4 * 12 = 48 and 12 more, which brings up the second
    // picture again. Only changes are recorded.
    for (int f = 0; f < 12 * 5; ++f) {
        frames(1);
        if (shown.empty() || shown.back() != s->getPictureFile())
            shown.push_back(s->getPictureFile());
    }
    // Changes fall on frames 12, 24 and 36; the loop starts again on frame 48.
    EXPECT_EQ(shown, (std::vector<std::string>{names[0], names[1], names[2], names[3], names[0],
                                               names[1]}));
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
}

// A case holds a plain function of one argument, so curves that take a second parameter need a
// small wrapper that fixes it.
struct EaseCase {
    const char* name;
    float (*curve)(float);
    float t;
    float expected;
};

float elasticOut03(float t) {
    return easing::elasticOut(t, 0.3f);
}
float elasticIn03(float t) {
    return easing::elasticIn(t, 0.3f);
}
float elasticInOut045(float t) {
    return easing::elasticInOut(t, 0.45f);
}

TEST(EasingTest, CurvesMatchThePublishedFormulas) {
    const EaseCase cases[] = {
        {"backIn", easing::backIn, 0.5f, -0.0876975f},
        {"backOut", easing::backOut, 0.5f, 1.0876975f},
        {"backInOut", easing::backInOut, 0.25f, -0.0996818f},
        {"backInOut", easing::backInOut, 0.5f, 0.5f},
        {"bounceOut", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceOut", easing::bounceOut, 0.9f, 0.988125f},
        {"bounceIn", easing::bounceIn, 0.5f, 0.234375f},
        {"bounceInOut", easing::bounceInOut, 0.25f, 0.1171875f},
        {"elasticOut", elasticOut03, 0.1f, 1.25f},
        {"elasticOut", elasticOut03, 0.5f, 1.015625f},
        {"elasticIn", elasticIn03, 0.9f, -0.25f},
        {"elasticInOut", elasticInOut045, 0.5f, 0.5f},
        {"sineOut", easing::sineOut, 0.5f, 0.7071068f},
        {"exponentialOut", easing::exponentialOut, 0.5f, 0.96875f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-4f) << c.name << "(" << c.t << ")";
        // Whatever its shape between them, a curve must start at 0 and end at 1, or an eased
        // action would miss its start or its target.
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-4f) << c.name;
    }
}

// Both curves overshoot on the way, yet the last frame must land on the target. The scale ends at
// frame 12 and the move at frame 48, which is 12 + 36.
TEST_F(ActionTest, EasedActionEndsExactlyOnItsTarget) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(EaseElasticOut::create(ScaleTo::create(0.2f, 1.5f), 0.2f));
    n->runAction(EaseBackInOut::create(MoveTo::create(0.8f, Vec2(384, 512))));
    frames(12);
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
    frames(36);
    EXPECT_EQ(n->getPosition(), Vec2(384, 512));
}

}  // namespace
}  // namespace engine::testing
