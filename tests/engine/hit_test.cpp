#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/button.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/scroll_view.h"
#include "engine/runtime/event_listener.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

class HitTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        addTestPicture("engine_test_page.png", 300, 300);
        addTestPicture("engine_test_lock.png", 100, 100);
    }
    Button* button(const std::string& picture, int tag) {
        Button* b = Button::create(picture);
        b->setTag(tag);
        b->addTouchEventListener([this](Button* sender, Button::TouchEventType t) {
            if (t == Button::TouchEventType::ENDED) tapped.push_back(sender->getTag());
        });
        return b;
    }
    std::vector<int> tapped;
};

// The chooser's lock button sits on its activity button and is hidden while
// the activity is open: hidden, it takes no tap and the page under it does.
TEST_F(HitTest, AHiddenButtonLetsTheTapThroughToTheButtonUnderIt) {
    Layer* layer = runLayer();
    Button* page = button("engine_test_page.png", 1);
    page->setPosition(Vec2(384, 512));
    Button* lock = button("engine_test_lock.png", 11);
    lock->setPosition(Vec2(150, 150));  // the page's centre
    page->addChild(lock);
    layer->addChild(page);

    tap(384, 512);
    EXPECT_EQ(tapped, std::vector<int>{11});
    lock->setVisible(false);
    tap(384, 512);
    EXPECT_EQ(tapped, (std::vector<int>{11, 1}));
    page->setVisible(false);
    tap(384, 512);
    EXPECT_EQ(tapped, (std::vector<int>{11, 1}));
}

// A widget at scale 0 (itself or through a parent) covers no point at all; in
// particular not the points its content rect would cover at the origin.
TEST_F(HitTest, NothingAtScaleZeroTakesATap) {
    struct Case {
        const char* what;
        bool scaleParent;
    };
    for (Case c : {Case{"button at scale 0", false}, Case{"button in a layer at scale 0", true}}) {
        tapped.clear();
        Director::instance().reset();
        Layer* layer = runLayer();
        Button* b = button("engine_test_lock.png", 5);
        b->setPosition(Vec2(600, 900));
        layer->addChild(b);
        (c.scaleParent ? static_cast<Node*>(layer) : b)->setScale(0);
        for (Vec2 p : {Vec2(600, 900), Vec2(50, 50), Vec2(384, 512)}) tap(p.x, p.y);
        EXPECT_TRUE(tapped.empty()) << c.what;
    }

    int fired = 0;
    Director::instance().reset();
    Layer* layer = runLayer();
    Layer* popup = Layer::create();
    layer->addChild(popup);
    auto* item = MenuItemImage::create("engine_test_lock.png", "", [&](MenuItem*) { ++fired; });
    item->setPosition(Vec2(600, 900));
    popup->addChild(Menu::create(item));
    popup->setScale(0);
    for (Vec2 p : {Vec2(600, 900), Vec2(384, 512), Vec2(600, 100)}) tap(p.x, p.y);
    EXPECT_EQ(fired, 0) << "menu in a popup at scale 0";
    popup->setScale(1);
    tap(600, 900);
    EXPECT_EQ(fired, 1);
}

class ScrollTest : public HitTest {
  protected:
    // A fresh scene each time, running at once.
    ScrollView* strip() {
        Director::instance().reset();
        Layer* layer = runLayer();
        ScrollView* sv = ScrollView::create();
        sv->setViewSize(Size(768, 1024));
        sv->setInnerContainerSize(Size(768 * 7, 1024));
        layer->addChild(sv);
        return sv;
    }
    // One move a frame, as the script's drag delivers them.
    static void drag(float x0, float x1, int steps) {
        touch(TouchPhase::BEGAN, x0, 512);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(TouchPhase::MOVED, x0 + (x1 - x0) * static_cast<float>(i) / steps, 512);
            frames(1);
        }
        touch(TouchPhase::ENDED, x1, 512);
    }
};

TEST_F(ScrollTest, AFlingGlidesOnSlowingDownAndStops) {
    ScrollView* sv = strip();
    sv->setContentOffset(Vec2(-768 * 3, 0));
    drag(600, 400, 10);  // 20 points a frame to the left
    frames(1);
    float released = sv->getContentOffset().x;
    EXPECT_FLOAT_EQ(released, -768 * 3 - 200 - 20);  // a first step of the glide
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 300 && sv->isScrolling(); ++i) {
        frames(1);
        steps.push_back(last - sv->getContentOffset().x);
        last = sv->getContentOffset().x;
    }
    EXPECT_FALSE(sv->isScrolling());
    ASSERT_GT(steps.size(), 10u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << i;
    EXPECT_GT(steps.front(), 0);
    // It glides a good way but stays well inside the strip.
    EXPECT_LT(last, released - 100);
    EXPECT_GT(last, released - 768);
    frames(30);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, last);
}

TEST_F(ScrollTest, PastAnEndItBouncesBackToTheEnd) {
    struct Case {
        const char* what;
        float start, x0, x1, edge;
    };
    for (Case c : {Case{"past the left end", 0, 100, 300, 0},
                   Case{"past the right end", -768 * 6, 600, 400, -768 * 6}}) {
        ScrollView* sv = strip();
        sv->setContentOffset(Vec2(c.start, 0));
        drag(c.x0, c.x1, 10);
        frames(1);
        float past = sv->getContentOffset().x;
        // Beyond the end the content follows the finger only part of the way.
        EXPECT_GT(std::fabs(past - c.edge), 0) << c.what;
        EXPECT_LT(std::fabs(past - c.edge), std::fabs(c.x1 - c.x0)) << c.what;
        frames(18);  // the bounce back takes 0.3 s
        EXPECT_FLOAT_EQ(sv->getContentOffset().x, c.edge) << c.what;
        EXPECT_FALSE(sv->isScrolling()) << c.what;
    }

    // Without bounce the content stops at the end.
    ScrollView* sv = strip();
    sv->setBounceEnabled(false);
    drag(100, 300, 10);
    frames(1);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, 0);
}

// An offset set beyond the end (one page past the last) stays until a drag,
// which then brings it back.
TEST_F(ScrollTest, AnOffsetBeyondTheEndStaysUntilADragBringsItBack) {
    ScrollView* sv = strip();
    sv->setContentOffset(Vec2(-768 * 7, 0));
    frames(60);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, -768 * 7);
    drag(400, 450, 5);
    frames(30);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, -768 * 6);
}

// The chooser: buttons in the strip, the strip in a layer that has its own
// listener. A tap on a button is the button's alone; a drag over one scrolls
// and taps nothing.
TEST_F(ScrollTest, ButtonsInTheStripOfALayerThatListensToo) {
    ScrollView* sv = strip();
    auto* layer = static_cast<Layer*>(sv->getParent());
    int layerTouches = 0;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) { return ++layerTouches, true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    for (int n = 1; n <= 7; ++n) {
        Button* b = button("engine_test_page.png", n);
        b->setPosition(Vec2(384 + 768 * (n - 1), 512));
        sv->addScrollChild(b);
    }
    tap(384, 512);
    EXPECT_EQ(tapped, std::vector<int>{1});
    EXPECT_EQ(layerTouches, 0);
    drag(500, 300, 10);
    frames(60);
    EXPECT_EQ(tapped, std::vector<int>{1});
    EXPECT_LT(sv->getContentOffset().x, -200);
    tap(384, 100);  // beside the buttons: the strip and the layer hear it
    EXPECT_EQ(layerTouches, 1);
}

}  // namespace
}  // namespace engine::testing
