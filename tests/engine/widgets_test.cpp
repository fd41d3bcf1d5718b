/*
 * Sends synthetic touches through buttons, scroll views and menus, and checks which node ends up
 * owning each touch and what it reports. Button events are gathered as words in the fixture, so a
 * whole press can be compared as one sequence. The last test needs no touches: it reads back the
 * list of calls that a canvas records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/button.h"
#include "engine/nodes/canvas.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/scroll_view.h"
#include "engine/runtime/event_listener.h"
#include "engine_test.h"

namespace engine::testing {
namespace {

// Gives the words that the event sequences are compared with. The return after the switch serves a
// value that matches none of the enumerators.
const char* name(Button::TouchEventType t) {
    switch (t) {
        case Button::TouchEventType::BEGAN:
            return "began";
        case Button::TouchEventType::MOVED:
            return "moved";
        case Button::TouchEventType::ENDED:
            return "ended";
        case Button::TouchEventType::CANCELED:
            return "cancelled";
    }
    return "?";
}

// The pictures are registered after the base SetUp and before any test body, since button() and
// the menu test refer to them by name.
class WidgetTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        addTestPicture("engine_test_btn.png", 100, 100);
        addTestPicture("engine_test_btn_on.png", 100, 100);
    }
    Button* button(const Vec2& at) {
        Button* b = Button::create("engine_test_btn.png", "engine_test_btn_on.png");
        b->setPosition(at);
        // The listener captures the fixture, so buttons made here all write to the same events
        // list; a test with several phases clears it in between.
        b->addTouchEventListener(
            [this](Button*, Button::TouchEventType t) { events.push_back(name(t)); });
        return b;
    }
    std::vector<std::string> events;
};

TEST_F(WidgetTest, ButtonShowsPressedPictureAndSwallows) {
    Layer* layer = runLayer();
    int layerTouches = 0;
    TouchListener* l = TouchListener::create();
    // The comma expression counts the touch and then returns true, so the layer claims each touch
    // that reaches it.
    l->onTouchBegan = [&](Touch*) { return ++layerTouches, true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    Button* b = button(Vec2(200, 200));
    layer->addChild(b);

    touch(TouchPhase::BEGAN, 210, 190);
    frames(1);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_TRUE(b->getPressedImage()->isVisible());
    EXPECT_FALSE(b->getNormalImage()->isVisible());
    touch(TouchPhase::ENDED, 210, 190);
    frames(1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    // The layer would have claimed this touch, so 0 shows that the button kept it from going
    // further.
    EXPECT_EQ(layerTouches, 0);

    events.clear();
    touch(TouchPhase::BEGAN, 210, 190);
    touch(TouchPhase::MOVED, 400, 400);
    touch(TouchPhase::ENDED, 400, 400);
    frames(1);
    // A release outside the button arrives as cancelled instead of ended, while the move out there
    // is still reported.
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "cancelled"}));

    events.clear();
    tap(400, 400);  // outside: the layer gets it
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(WidgetTest, ADragInAScrollViewCancelsTheButtonAndScrolls) {
    Layer* layer = runLayer();
    ScrollView* sv = ScrollView::create();
    sv->setViewSize(Size(768, 1024));
    sv->setInnerContainerSize(Size(768 * 7, 1024));
    layer->addChild(sv);
    Button* b = button(Vec2(384, 512));
    sv->addScrollChild(b);

    touch(TouchPhase::BEGAN, 384, 512);
    touch(TouchPhase::MOVED, 380, 512);  // within the threshold: still the button's
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved"}));
    // Moves to 360, 340, 320 and 300. Once past the threshold the scroll view owns the touch, so
    // the button hears one cancelled and no second moved.
    for (int x = 360; x >= 300; x -= 20) touch(TouchPhase::MOVED, static_cast<float>(x), 512);
    touch(TouchPhase::ENDED, 300, 512);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "cancelled"}));
    // The finger travels 84 to the left in all; a bound of 50 leaves room for what the threshold
    // uses up.
    EXPECT_LT(sv->getContentOffset().x, -50);
    EXPECT_FALSE(b->isHighlighted());

    // A plain tap still presses it.
    events.clear();
    // The drag has shifted the button along with the content, so the offset is reset to bring it
    // back under the tap.
    sv->setContentOffset(Vec2::ZERO);
    tap(384, 512);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetTest, ScrollViewAnimatesToItsEndsAndTakesAnyOffset) {
    Layer* layer = runLayer();
    ScrollView* sv = ScrollView::create();
    sv->setViewSize(Size(768, 1024));
    sv->setInnerContainerSize(Size(5376, 1024));
    layer->addChild(sv);
    sv->scrollToRight(0, true);
    // A duration of 0 takes effect without a frame passing. The right end is the view width less
    // the content width: 768 - 5376 = -4608.
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, -4608);
    sv->scrollToLeft(1.5f, true);
    frames(45);
    // Slowing at the end: far more than half the way at half the time.
    EXPECT_GT(sv->getContentOffset().x, -4608 * 0.2f);
    frames(45);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, 0);
    EXPECT_FALSE(sv->isScrolling());
    // This lies beyond the right end at -4608, and it is neither clamped now nor pulled back
    // during the next frames.
    sv->setContentOffset(Vec2(-5376, 0));
    frames(10);
    EXPECT_FLOAT_EQ(sv->getContentOffset().x, -5376);
}

TEST_F(WidgetTest, MenuItemShowsSelectedWhilePressedAndFiresOnReleaseInside) {
    Layer* layer = runLayer();
    int fired = 0;
    auto* item = MenuItemImage::create("engine_test_btn.png", "engine_test_btn_on.png",
                                       [&](MenuItem*) { ++fired; });
    item->setPosition(Vec2(100, 100));
    layer->addChild(Menu::create(item));

    touch(TouchPhase::BEGAN, 100, 100);
    frames(1);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(fired, 0);
    touch(TouchPhase::ENDED, 100, 100);
    frames(1);
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(fired, 1);

    touch(TouchPhase::BEGAN, 100, 100);
    touch(TouchPhase::MOVED, 300, 300);
    touch(TouchPhase::ENDED, 300, 300);
    frames(1);
    // A press that began inside but is released outside does not fire, so the count stays at 1.
    EXPECT_EQ(fired, 1);

    item->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(fired, 1);
}

TEST_F(WidgetTest, CanvasRecordsItsCallsWithoutABackend) {
    Canvas* c = Canvas::create(768, 1024);
    EXPECT_EQ(c->getContentSize(), Size(768, 1024));
    Sprite* brush = Sprite::create("engine_test_btn.png");
    brush->setBlendFunc(BlendFunc::ERASE);
    c->draw(brush);  // refused: not drawing
    c->beginWithClear(0, 0, 0, 0);
    c->draw(brush);
    c->end();
    // Unlike draw(), clear() is also recorded outside a begin and end pair.
    c->clear(0, 0, 0, 0);
    EXPECT_EQ(c->getRecordedCalls(),
              (std::vector<std::string>{"begin", "clear 0 0 0 0", "draw Sprite engine_test_btn.png",
                                        "end", "clear 0 0 0 0"}));
    // The refused draw is absent from the recorded calls but has left a log line.
    EXPECT_FALSE(logLines.empty());
}

}  // namespace
}  // namespace engine::testing
