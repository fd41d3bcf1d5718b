/*
 * Checks who hears a touch or key and in what order. Touches and keys are queued on the director
 * and handed out when a frame is stepped; the listeners append what they hear to a shared list,
 * and the tests compare that list as a whole, so an extra, missing or misplaced call fails.
 * Covered are the order by tree and global z, claiming and swallowing, the input switch, the
 * mapping from view pixels to design points, and callbacks that change the scene while it is being
 * served.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/runtime/event_listener.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

class InputTest : public EngineTest {
  protected:
    // What the began callback returns decides whether the listener claims the touch, and swallow
    // decides whether a claimed touch is kept from the listeners after it. The lambdas copy name
    // and claim because they run long after this call has returned; they also hold the fixture.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch*) {
            heard.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*) { heard.push_back(name + " moved"); };
        l->onTouchEnded = [=, this](Touch* t) {
            heard.push_back(name + " ended");
            lastEnd = t->getLocation();
            lastStart = t->getStartLocation();
        };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    std::vector<std::string> heard;
    // Overwritten by each listener that hears the end, so after a touch with several claimers they
    // hold what the last one saw.
    Vec2 lastEnd, lastStart;
};

TEST_F(InputTest, TopLayerFirstClaimersGetTheRestAndSwallowingHidesTheBegan) {
    Scene* scene = Scene::create();
    Layer* below = Layer::create();
    Layer* above = Layer::create();
    scene->addChild(below, 0);
    scene->addChild(above, 1);
    Director::instance().runWithScene(scene);
    // The lower layer is registered first on purpose: the order heard must come from the tree and
    // not from registration.
    listen(below, "below", true, false);
    listen(above, "above", true, false);

    // All three phases wait in the queue for one frame and must come out in order, each going to
    // both layers before the next begins.
    touch(TouchPhase::BEGAN, 100, 100);
    touch(TouchPhase::MOVED, 120, 100);
    touch(TouchPhase::ENDED, 130, 90);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "below began", "above moved",
                                               "below moved", "above ended", "below ended"}));
    EXPECT_EQ(lastEnd, Vec2(130, 90));
    EXPECT_EQ(lastStart, Vec2(100, 100));

    heard.clear();
    Node* popup = Node::create();
    above->addChild(popup);
    TouchListener* l = listen(popup, "popup", true, true);
    tap(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup began", "popup ended"}));

    // A listener that does not claim hears nothing more of the touch.
    heard.clear();
    Director::instance().getEventDispatcher().removeEventListener(l);
    // Swallowing counts only together with a claim. This listener asks to swallow but returns
    // false, so both layers still get the touch, and it hears no end itself.
    listen(popup, "shy", false, true);
    tap(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"shy began", "above began", "below began",
                                               "above ended", "below ended"}));
}

TEST_F(InputTest, GlobalZOrderComesBeforeTheTree) {
    Layer* layer = runLayer();
    Node* first = Node::create();
    Node* second = Node::create();
    layer->addChild(first);
    layer->addChild(second);
    // Added earlier, this node lies under its sibling and would hear the touch second; the global
    // order lifts it to the front.
    first->setGlobalZOrder(100);
    listen(first, "first", true, false);
    listen(second, "second", true, false);
    tap(1, 1);
    EXPECT_EQ(heard[0], "first began");
    EXPECT_EQ(heard[1], "second began");
}

TEST_F(InputTest, TheInputSwitchStopsTouchesAndKeys) {
    Layer* layer = runLayer();
    listen(layer, "layer", true, false);
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [this](int code) { heard.push_back("key " + std::to_string(code)); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);

    // Input that arrives while the switch is off is dropped, not saved up: the final list holds a
    // single key, the one sent after switching on and before the listener itself was disabled.
    Director::instance().setInputEnabled(false);
    tap(5, 5);
    Director::instance().queueKey(kKeyBack);
    frames(1);
    EXPECT_TRUE(heard.empty());

    Director::instance().setInputEnabled(true);
    Director::instance().queueKey(kKeyBack);
    frames(1);
    keys->setEnabled(false);
    Director::instance().queueKey(kKeyBack);
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"key 6"});
}

TEST_F(InputTest, ViewPixelsAreStretchedIntoTheDesignSpace) {
    Director& d = Director::instance();
    d.setWindowSize(384, 256);
    // The window is half as wide and a quarter as high as the 768 by 1024 design, and view y runs
    // down from the top. So x is 96 * 2 = 192 and y is (256 - 64) * 4 = 768.
    Vec2 p = d.viewToDesign(Vec2(96, 64));
    EXPECT_FLOAT_EQ(p.x, 192);
    EXPECT_FLOAT_EQ(p.y, 768);
}

TEST_F(InputTest, CallbacksMayRemoveTheirNodeASiblingOrReplaceTheScene) {
    Layer* layer = runLayer();
    Node* self = Node::create();
    Node* sibling = Node::create();
    layer->addChild(sibling);
    layer->addChild(self);  // on top: hears the touch first
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        self->removeFromParent();
        sibling->removeFromParent();
        return true;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, self);
    listen(sibling, "sibling", true, false);
    listen(layer, "layer", true, false);
    tap(1, 1);
    // The self listener died with its node; the sibling's too, before its turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer ended"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // A touch callback replacing the scene, and an action removing its own node.
    heard.clear();
    Node* runner = Node::create();
    layer->addChild(runner);
    // RemoveSelf takes the node away in the middle of its own sequence, which ends there: the
    // CallFunc behind it must not run.
    runner->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&] { heard.push_back("after"); })));
    frames(6);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(heard.empty());

    TouchListener* replacer = TouchListener::create();
    replacer->onTouchBegan = [&](Touch*) {
        Scene* next = Scene::create();
        next->addChild(Layer::create());
        Director::instance().replaceScene(next);
        return true;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(replacer,
                                                                                     layer);
    // Kept only to compare addresses and not to be used after the tap. The new scene is created
    // while this one is still running, so the two addresses cannot coincide.
    Scene* before = Director::instance().getRunningScene();
    tap(1, 1);
    EXPECT_NE(Director::instance().getRunningScene(), before);
}

}  // namespace
}  // namespace engine::testing
