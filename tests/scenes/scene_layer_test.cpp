// The skeleton every scene stands on: the touch point in layer coordinates,
// the tap lock, both families of input switch, the extra back-key listener and
// a layer whose set-up fails.

#include <gmock/gmock.h>

#include "app/effects.h"
#include "app/input_switch_layers.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// What a scene's callbacks saw, in order, with the touch point stored by then.
struct Seen {
    std::vector<std::string> events;
    void add(const std::string& what, const engine::Vec2& at) {
        // Coordinates are cut to whole numbers, so a point at 200.0, 250.0 reads "began 200,250"
        // and tests can compare plain text.
        events.push_back(what + " " + std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
    }
};

// Works over either input family. Names from Base need `this->` or a using line because Base
// depends on the template argument; the using lines also put them in the public part, where the
// tests can call them.
template <typename Base>
class Probe : public Base {
  public:
    static Probe* create() { return engine::createAutoreleased<Probe>(); }

    // Returning true claims the touch, which is what lets its later moves and end reach this
    // layer. The point is read from `location`, not from the touch, so the log shows what the base
    // had stored by the time of the call.
    bool onTouchBegan(engine::Touch*) override {
        seen.add("began", this->location);
        return true;
    }
    void onTouchMoved(engine::Touch*) override { seen.add("moved", this->location); }
    void onTouchEnded(engine::Touch*) override { seen.add("ended", this->location); }
    // Key entries carry the code and no point; the back key reads "key 6".
    void onKeyReleased(int code) override { seen.events.push_back("key " + std::to_string(code)); }

    using Base::bg;
    using Base::center;
    using Base::Enable_Keyback;
    using Base::keyListener;
    using Base::setTapLockNode;
    using Base::touchListener;
    Seen seen;

  protected:
    // The base goes first, and its failure is passed on before anything is added. Both listeners
    // are needed, since without them no touch or key would reach the log.
    bool init() override {
        if (!Base::init()) return false;
        this->addKeyListener();
        this->addTouchListener();
        this->bg = createSprite(this, "bg.png", this->center, 0, 1, 1);
        return true;
    }
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

using DispatcherProbe = Probe<DispatcherSwitchLayer>;
using ListenerProbe = Probe<ListenerSwitchLayer>;

class SceneLayerTest : public GameTest {
  protected:
    // The picture has to be registered before any probe is created, because init() builds a sprite
    // from "bg.png".
    void SetUp() override {
        GameTest::SetUp();
        engine::addPicture("bg.png", engine::makePicture("bg.png", 768, 1024));
    }
    // The layer is autoreleased, so it is handed to the scene before a frame can run. The returned
    // pointer is borrowed and good only while that scene lives.
    template <typename P>
    P* run() {
        P* layer = P::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        return layer;
    }
};

// With the layer at (100, 50), a touch at (300, 300) becomes 200,250 and the move to (310, 320)
// becomes 210,270. A point stored after the callback would show the previous event's place
// instead.
TEST_F(SceneLayerTest, TouchPointIsStoredInLayerCoordinatesBeforeEachCallback) {
    auto* layer = run<DispatcherProbe>();
    layer->setPosition(100, 50);
    touch(engine::TouchPhase::BEGAN, 300, 300);
    touch(engine::TouchPhase::MOVED, 310, 320);
    touch(engine::TouchPhase::ENDED, 320, 340);
    frames(1);
    EXPECT_THAT(layer->seen.events, ElementsAre("began 200,250", "moved 210,270", "ended 220,290"));
}

// Probe leaves the cancel callback alone, so the log line comes from the base layer.
TEST_F(SceneLayerTest, CancelledTouchIsLoggedByDefault) {
    run<DispatcherProbe>();
    touch(engine::TouchPhase::BEGAN, 300, 300);
    touch(engine::TouchPhase::CANCELLED, 300, 300);
    frames(1);
    EXPECT_THAT(logLines, Contains("touch cancelled"));
}

// The lock holds back only the began callback. The stored point still follows the finger, and once
// the two seconds are over a tap is reported whole again.
TEST_F(SceneLayerTest, TapLockClaimsTheTouchAndDoesNothingElse) {
    auto* layer = run<DispatcherProbe>();
    layer->Touch_Method(2.0f);
    touch(engine::TouchPhase::BEGAN, 300, 300);
    touch(engine::TouchPhase::MOVED, 310, 310);
    touch(engine::TouchPhase::ENDED, 320, 320);
    frames(1);
    // Claimed, so the same touch's move and end still arrive.
    EXPECT_THAT(layer->seen.events, ElementsAre("moved 310,310", "ended 320,320"));
    EXPECT_EQ(layer->lastTouchPoint(), engine::Vec2(320, 320));

    // Emptied so that the last check sees the second touch alone.
    layer->seen.events.clear();
    seconds(2.0);
    tap(100, 100);
    EXPECT_THAT(layer->seen.events, ElementsAre("began 100,100", "ended 100,100"));
}

// The lock shows up as an action on a node, so after moving it to the wheel the background must
// have none running. With no node there is nothing to look at: the layer reads as unlocked at
// once, although the wheel's second has not passed.
TEST_F(SceneLayerTest, TapLockCanLiveOnAnotherNodeOrNowhere) {
    auto* layer = run<DispatcherProbe>();
    engine::Sprite* wheel = createSprite(layer, "bg.png", layer->center, 0, 1, 1);
    layer->setTapLockNode(wheel);
    layer->Touch_Method(1.0f);
    EXPECT_EQ(layer->bg->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(layer->isTapLocked());

    layer->setTapLockNode(nullptr);
    EXPECT_FALSE(layer->isTapLocked());
    tap(10, 10);
    EXPECT_THAT(layer->seen.events, ElementsAre("began 10,10", "ended 10,10"));
}

// The tap made while input is off is dropped, not held back: after TouchOn() only the new key
// press is logged.
TEST_F(SceneLayerTest, DispatcherSwitchSilencesEveryScenesTouchesAndKeys) {
    auto* layer = run<DispatcherProbe>();
    layer->TouchOff();
    tap(10, 10);
    key(engine::kKeyBack);
    EXPECT_TRUE(layer->seen.events.empty());
    layer->TouchOn();
    key(engine::kKeyBack);
    EXPECT_THAT(layer->seen.events, ElementsAre("key 6"));
}

// Nobody calls TouchOn() here. The tap at 0.5 s falls inside the one-second fade and is lost; by
// the second tap at least 1.1 s have passed, the fade is over and the new scene hears it.
TEST_F(SceneLayerTest, InputSwitchedOffBeforeAFadeComesBackInTheNextScene) {
    auto* first = run<DispatcherProbe>();
    first->TouchOff();
    DispatcherProbe* next = DispatcherProbe::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(next);
    engine::Director::instance().replaceScene(scene, engine::Transition::fade(1.0f));
    seconds(0.5);
    tap(10, 10);
    EXPECT_TRUE(next->seen.events.empty());
    seconds(0.6);
    tap(10, 10);
    EXPECT_THAT(next->seen.events, ElementsAre("began 10,10", "ended 10,10"));
}

// The tap at about 1.2 s separates the two rules: had the first call's end at 1.0 s still counted,
// it would have been logged. By about 1.6 s the second call has run out too. The director's own
// input flag stays on throughout.
TEST_F(SceneLayerTest, ListenerSwitchTouchMethodTurnsOnlyThisSceneOffAndALaterCallMovesTheEnd) {
    auto* layer = run<ListenerProbe>();
    layer->Touch_Method(1.0f);
    seconds(0.5);
    layer->Touch_Method(1.0f);  // now back on at 1.5 s, not 1.0 s
    seconds(0.7);
    tap(10, 10);
    key(engine::kKeyBack);  // the key listener is not this switch's
    EXPECT_THAT(layer->seen.events, ElementsAre("key 6"));
    EXPECT_TRUE(engine::Director::instance().isInputEnabled());
    seconds(0.4);
    tap(10, 10);
    EXPECT_THAT(layer->seen.events, ElementsAre("key 6", "began 10,10", "ended 10,10"));
}

// EnabledKeyBack() brings back the first listener and Enable_Keyback() adds another, so a single
// key release is logged twice.
TEST_F(SceneLayerTest, KeyBackSwitchesAndTheExtraKeyListener) {
    auto* layer = run<ListenerProbe>();
    layer->DisableKeyBack();
    key(engine::kKeyBack);
    EXPECT_TRUE(layer->seen.events.empty());
    layer->EnabledKeyBack();
    layer->Enable_Keyback();
    key(engine::kKeyBack);
    // Both listeners call the scene's key callback.
    EXPECT_THAT(layer->seen.events, ElementsAre("key 6", "key 6"));
}

// Its init() always refuses, which stands in for a scene that cannot be set up.
class FailingLayer : public SceneLayer {
  public:
    static FailingLayer* create() { return engine::createAutoreleased<FailingLayer>(); }

  protected:
    bool init() override { return false; }
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

// The scene must exist even though its layer does not, so callers get an empty scene and not a
// null pointer.
TEST_F(SceneLayerTest, ASceneWhoseLayerFailsComesBackEmpty) {
    engine::Scene* scene = sceneWithLayer<FailingLayer>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(1);  // the empty scene goes with the frame's pool
}

}  // namespace
}  // namespace mandap::testing
