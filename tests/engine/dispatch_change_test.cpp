#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/event_listener.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

// Listeners that come and go, and the switch going off, in the middle of an
// event.
class DispatchChangeTest : public EngineTest {
  protected:
    TouchListener* listen(Node* node, const std::string& name) {
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [=, this](Touch*) { return heard.push_back(name + " began"), true; };
        l->onTouchMoved = [=, this](Touch*) { heard.push_back(name + " moved"); };
        l->onTouchEnded = [=, this](Touch*) { heard.push_back(name + " ended"); };
        l->onTouchCancelled = [=, this](Touch*) { heard.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    static EventDispatcher& dispatcher() { return Director::instance().getEventDispatcher(); }
    std::vector<std::string> heard;
};

TEST_F(DispatchChangeTest, AClaimerRemovedMidTouchHearsNoMoreOfIt) {
    Layer* layer = runLayer();
    Node* top = Node::create();
    layer->addChild(top);
    listen(layer, "layer");
    TouchListener* l = listen(top, "top");
    l->onTouchMoved = [&, l](Touch*) {
        heard.push_back("top moved");
        dispatcher().removeEventListener(l);
    };
    touch(TouchPhase::BEGAN, 5, 5);
    touch(TouchPhase::MOVED, 6, 5);
    touch(TouchPhase::MOVED, 7, 5);
    touch(TouchPhase::ENDED, 7, 5);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top began", "layer began", "top moved",
                                               "layer moved", "layer moved", "layer ended"}));
}

TEST_F(DispatchChangeTest, AListenerAddedDuringATouchHearsTheNextOne) {
    Layer* layer = runLayer();
    Node* popup = Node::create();
    layer->addChild(popup);
    TouchListener* l = listen(layer, "layer");
    l->onTouchBegan = [&](Touch*) {
        heard.push_back("layer began");
        if (heard.size() == 1) listen(popup, "popup");
        return true;
    };
    tap(5, 5);
    tap(5, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer ended", "popup began",
                                               "layer began", "popup ended", "layer ended"}));
}

// The game-over popup's back key only switches input off; the game under it
// hears the same key and leaves. The next key finds input off.
TEST_F(DispatchChangeTest, AKeyReachesEveryListenerEvenWhenOneSwitchesInputOff) {
    Layer* game = runLayer();
    Layer* popup = Layer::create();
    game->addChild(popup, 100000);
    KeyListener* popupKeys = KeyListener::create();
    popupKeys->onKeyReleased = [&](int) {
        heard.push_back("popup key");
        Director::instance().setInputEnabled(false);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(popupKeys, popup);
    KeyListener* gameKeys = KeyListener::create();
    gameKeys->onKeyReleased = [&](int) { heard.push_back("game key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(gameKeys, game);

    Director::instance().queueKey(kKeyBack);
    frames(1);
    Director::instance().queueKey(kKeyBack);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup key", "game key"}));
}

// A touch callback that switches input off ends the touch for everyone: the
// moves and end that follow go nowhere, and the next touch starts clean once
// input is back.
TEST_F(DispatchChangeTest, SwitchingInputOffInsideATouchForgetsIt) {
    Layer* layer = runLayer();
    Node* top = Node::create();
    layer->addChild(top);
    listen(layer, "layer");
    TouchListener* l = listen(top, "top");
    l->onTouchBegan = [&](Touch*) {
        heard.push_back("top began");
        Director::instance().setInputEnabled(false);
        return true;
    };
    touch(TouchPhase::BEGAN, 5, 5);
    touch(TouchPhase::MOVED, 6, 5);
    frames(1);
    Director::instance().setInputEnabled(true);
    touch(TouchPhase::ENDED, 6, 5);
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"top began"});
    l->onTouchBegan = [&](Touch*) { return heard.push_back("top began"), true; };
    tap(5, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"top began", "top began", "layer began", "top ended",
                                               "layer ended"}));
}

// Removing the running scene's only layer from its own callback, while it
// holds the touch.
TEST_F(DispatchChangeTest, ALayerRemovingItselfFromTheSceneInItsCallback) {
    Layer* layer = runLayer();
    TouchListener* l = listen(layer, "layer");
    l->onTouchMoved = [&](Touch*) {
        heard.push_back("layer moved");
        layer->removeFromParent();
    };
    touch(TouchPhase::BEGAN, 5, 5);
    touch(TouchPhase::MOVED, 6, 5);
    touch(TouchPhase::MOVED, 7, 5);
    touch(TouchPhase::ENDED, 7, 5);
    frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer moved"}));
    EXPECT_EQ(Director::instance().getRunningScene()->getChildrenCount(), 0u);
    tap(5, 5);  // nobody left to hear it, and nothing breaks
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
