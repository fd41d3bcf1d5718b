// The spa: its first two seconds, the panel pages, picking up and dropping
// tools, every treatment with what completes it, the completion effects, the
// snapshot canvas's pixels and the ways out.

#include <cairo.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/nodes/canvas.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/renderer.h"
#include "engine/runtime/event_listener.h"
#include "game_test.h"
#include "scenes/wedding/spa_view.h"
#include "scenes/wedding/spa_view_layout.h"

namespace mandap::testing {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using namespace spa_layout;

// The layer is squeezed about the screen centre; tests touch the screen.
Vec2 squeezed(float x, float y) {
    // The point y = 512 maps to itself and points above or below it move towards it. Only y is
    // changed, which fits the default window alone. In the wide window the layer is squeezed in x
    // instead, so the test for it converts through the layer's own transform.
    return {x, 512 + (y - 512) * kLayerSqueeze};
}

class SpaViewTest : public GameTest {
  protected:
    // The base reset runs first and the canvas rendering and device flag are set on top of it.
    // Besides the normal set-up, the last test calls this itself before each of its cases.
    void freshGame() override {
        GameTest::freshGame();
        engine::installCanvasRendering();
        isIphone5 = true;  // as after every launch
    }

    // By default this waits out the two seconds in which the spa ignores input, so a test can
    // touch at once. Pass false only to test that dead time itself.
    Spa_View* open(bool waitForTouches = true) {
        engine::Director::instance().runWithScene(Spa_View::createScene());
        frames(1);
        if (waitForTouches) seconds(2.0);
        return spa();
    }
    static Spa_View* spa() { return runningLayer<Spa_View>(); }

    // A node's position is in its parent's space, so the conversion goes through the parent. That
    // takes in the panel's offset for panel items and the layer's squeeze, which makes the result
    // fit for a touch.
    static Vec2 screenOf(const engine::Node* n) {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    // Searches the whole tree depth first, each parent before its children, and returns the nth
    // match counted from 0, or nullptr if there are too few. It matches the picture a sprite shows
    // now, so a sprite whose picture changes must be looked up by the new name. Hidden, clear and
    // zero-scale sprites are found too.
    static engine::Sprite* child(const std::string& picture, int nth = 0) {
        engine::Sprite* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (engine::Node* c : n->getChildren()) {
                auto* s = dynamic_cast<engine::Sprite*>(c);
                // The count drops only on a matching picture, because the test before it
                // short-circuits. Asked for number 2, the first match compares 2, the second 1 and
                // the third 0, which is taken. The walk still visits the rest, but found is never
                // overwritten.
                if (s && s->getPictureFile() == picture && nth-- == 0 && !found) found = s;
                walk(c);
            }
        };
        walk(spa());
        return found;
    }
    // A finger's stroke, a frame between events.
    static void down(Vec2 p) {
        touch(TouchPhase::BEGAN, p.x, p.y);
        frames(1);
    }
    static void move(Vec2 p) {
        touch(TouchPhase::MOVED, p.x, p.y);
        frames(1);
    }
    static void up(Vec2 p) {
        touch(TouchPhase::ENDED, p.x, p.y);
        frames(1);
    }
    // Takes layer coordinates, as the layout's points for eyes, pimples, hairs and drops are
    // given, whereas move() takes screen points.
    static void moveLayer(float x, float y) { move(squeezed(x, y)); }
    // Pick up whatever lies on `item`'s panel picture, by its centre on screen.
    void grab(const std::string& picture) { down(screenOf(child(picture))); }
    // Taps the arrow's centre and then waits, because an arrow still pulsing ignores taps and the
    // next call would be lost. On a dim arrow the page simply stays as it is.
    void tapArrow(bool next) {
        tap(screenOf(child(next ? "Panel_Next.png" : "Panel_Prev.png")).x,
            screenOf(child(next ? "Panel_Next.png" : "Panel_Prev.png")).y);
        frames(12);  // the arrow's pulse
    }
    // Goes forward only: a page at or before the present one leaves the panel alone. The page must
    // be at most 5, since the next arrow does nothing there and the loop would not end.
    void toPage(int page) {
        while (spa()->getPanelPage() < page) tapArrow(true);
    }

    // The whole entry has to be equal, so a request for the same sound with other settings is not
    // counted. The total runs on through a test, which is why the tests expect growing numbers.
    int count(const std::string& sound) const {
        return static_cast<int>(
            std::count(soundsAsked.asked.begin(), soundsAsked.asked.end(), sound + " once 1 0 1"));
    }
    // This sound marks the first completion of a treatment, so the count equals the number of
    // different treatments finished. The other one, below, is heard when all thirteen are done.
    int toolEffects() const { return count("particle 1.mp3"); }
    int phaseEffects() const { return count("PARTICLE.mp3"); }

    // The canvas pixel's alpha under screen point p.
    int canvasAlpha(Vec2 p) {
        cairo_surface_t* s = engine::canvasSurface(spa()->getSnapshotCanvas()->getBackend());
        cairo_surface_flush(s);
        const int h = cairo_image_surface_get_height(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) +
            (h - 1 - static_cast<int>(p.y)) * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[static_cast<int>(p.x)] >> 24;
    }

    // The whole scrub: a move over every marker, and one more, since each
    // move tests the markers where its stroke ended (its previous point).
    void scrubAll(Vec2 offset) {
        for (const Point& m : kMarkers) move({m.x - offset.x, m.y - offset.y});
        move({300, 300});
    }
    // The shower held still over the face until the rinse ends.
    void rinseStill() {
        moveLayer(450, 400);
        frames(260);
    }
    // The towel over every drop.
    void dryAll() {
        for (const Point& d : kWaterDrops) over(d, kTowelProxy);
    }
    // The finger where `proxy` in use lies on p.
    static void over(Point p, const ProxyOffset& proxy) {
        moveLayer(p.x - proxy.inUse.x, p.y - proxy.inUse.y);
    }
    // Moves to and fro with the proxy on the face.
    void rub(int moves, const ProxyOffset& proxy) {
        for (int i = 0; i < moves; ++i) over({380.0f + static_cast<float>(i % 2), 550}, proxy);
    }
    // The shower over the slices with its spray in the middle of `eye`'s box.
    static void sprayOn(Point eye) {
        over({eye.x - kEyeShowerBox / 2, eye.y - kEyeShowerBox / 2}, kSliceShowerProxy);
    }
};

// The layer's children as drawn: picture (or "canvas") and z-order.
std::vector<std::string> drawnChildren(const engine::Node* layer) {
    std::vector<std::string> out;
    for (const engine::Node* c : layer->getChildren()) {
        const auto* s = dynamic_cast<const engine::Sprite*>(c);
        // Any other node type is listed as "other" rather than left out, so an unexpected child
        // makes the comparison fail instead of going unnoticed.
        const std::string what = s                                        ? s->getPictureFile()
                                 : dynamic_cast<const engine::Canvas*>(c) ? "canvas"
                                                                          : "other";
        out.push_back(what + " z" + std::to_string(c->getLocalZOrder()));
    }
    return out;
}

// The expected list is written in set-up order and then sorted by depth, so it can be compared
// with the layer's children as drawn. It covers the layer's direct children only; the panel's are
// compared separately.
TEST_F(SpaViewTest, SetUpBuildsItsPicturesInOrderAtTheirDepths) {
    Spa_View* layer = open();
    // Set-up order; pictures of equal depth are drawn in this order.
    std::vector<std::pair<std::string, int>> built = {{"PlayArea_BG.png", 0},
                                                      {"char_whight_Part.png", 1},
                                                      {"spa_EyeBall.png", 1},
                                                      {"spa_BOdy.png", 1},
                                                      {"Spa_Character_1.png", 1},
                                                      {"Spa_Character_1_Eye-Lash.png", 4},
                                                      {"Spa_Character_1_lips.png", 4},
                                                      {"Spa_Character_1_hair11.png", 4},
                                                      {"Spa_Bubble.png", 3},
                                                      {"Spa_Mask1.png", 3},
                                                      {"Spa_Mask2.png", 3},
                                                      {"Spa_Dirt.png", 2},
                                                      {"Spa_Injury.png", 2},
                                                      {"Spa_Cucumber.png", 6},
                                                      {"Spa_Cucumber.png", 6},
                                                      {"Spa_EyeDirt1.png", 5},
                                                      {"Spa_EyeDirt2.png", 5}};
    for (const char* hair : kBrowHairPictures) built.emplace_back(hair, 4);
    for (int i = 0; i < 10; ++i) built.emplace_back("Pimple1.png", 4);
    built.emplace_back("Spa_Panel.png", 7);
    built.emplace_back("canvas", 3);
    built.emplace_back("fire.png", -1);
    for (int i = 0; i < 45; ++i) built.emplace_back("fire.png", 10);
    for (int i = 0; i < 10; ++i) built.emplace_back("Spa Water Drops.png", 10);
    built.emplace_back("menu.png", 0);
    built.emplace_back("Setting_Btn_next.png", 0);
    // The sort has to be stable, because pictures of equal depth keep their set-up order. So the
    // canvas at depth 3 comes after the foam and both masks, and "menu.png" at depth 0 comes after
    // the background but before the panel.
    std::stable_sort(built.begin(), built.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> expected;
    for (const auto& [picture, z] : built) expected.push_back(picture + " z" + std::to_string(z));
    EXPECT_EQ(drawnChildren(layer), expected);

    // The panel: next arrow bright, previous dim, page 0's three items showing.
    const engine::Node* panel = child("Spa_Panel.png");
    std::vector<std::string> onPanel = {"Panel_Next.png z7", "Panel_Prev.png z7"};
    for (int i = 1; i <= 13; ++i)
        onPanel.push_back("Spa_PanelItem_" + std::to_string(i) + ".png z7");
    EXPECT_EQ(drawnChildren(panel), onPanel);
    EXPECT_EQ(child("Panel_Next.png")->getOpacity(), 255);
    EXPECT_EQ(child("Panel_Prev.png")->getOpacity(), 150);
    // All thirteen items stay on the panel on every page, and the page is shown by their scale
    // alone. On page 0 that is 1 for items 1 to 3 and 0 for the others. The message gives the
    // zero-based index.
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(child("Spa_PanelItem_" + std::to_string(i) + ".png")->getScale(), i <= 3 ? 1 : 0)
            << "item " << i - 1;
    for (const Overlay& o : kOverlays) {
        SCOPED_TRACE(o.picture);
        const engine::Sprite* overlay = child(o.picture);
        // The layout counts items from 0 and the pictures from 1, so item 0 is
        // Spa_PanelItem_1.png. As a child of its item, an overlay shrinks with it on a page change
        // although its own scale remains 1.
        EXPECT_EQ(overlay->getParent(),
                  child("Spa_PanelItem_" + std::to_string(o.item + 1) + ".png"));
        EXPECT_EQ(overlay->getLocalZOrder(), 7);
    }

    // What starts hidden, shrunk or clear.
    for (const char* layerPicture : {"Spa_Bubble.png", "Spa_Mask1.png", "Spa_Mask2.png"})
        EXPECT_FALSE(child(layerPicture)->isVisible()) << layerPicture;
    // Number 0 is the slice on the left eye and number 1 the one on the right, as the cucumber
    // test relies on.
    EXPECT_EQ(child("Spa_Cucumber.png", 0)->getScale(), 0);
    EXPECT_EQ(child("Spa_Cucumber.png", 1)->getScale(), 0);
    const engine::Sprite* brush = child("fire.png");
    EXPECT_EQ(brush->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(brush->getScale(), kBrushScale);
    // Drawing with ERASE takes away what the canvas holds, and that is how a stroke opens the
    // snapshot to the foam beneath. The brush itself waits far outside the window.
    EXPECT_EQ(brush->getBlendFunc(), engine::BlendFunc::ERASE);
    // The index starts at 1 because number 0 is the erasing brush, which has the same picture but
    // lies at depth -1 and so comes first. Marker i therefore matches kMarkers[i - 1].
    for (int i = 1; i <= 45; ++i) {
        const engine::Sprite* marker = child("fire.png", i);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_EQ(marker->getPosition(), Vec2(kMarkers[i - 1].x, kMarkers[i - 1].y));
    }
    for (int i = 0; i < 10; ++i) {
        const engine::Sprite* drop = child("Spa Water Drops.png", i);
        EXPECT_EQ(drop->getOpacity(), 0);
        EXPECT_EQ(drop->getNumberOfRunningActions(), 1) << "drop " << i << " drips";
    }
    EXPECT_FALSE(layer->isSnapshotTaken());
    EXPECT_EQ(maintan, 1);
}

// How each tool is picked up: the page, the panel picture touched and what
// goes to scale 0 while held. What it looks like in hand and what it tests
// with is its row of the tool table.
struct Held {
    int kind;
    int page;
    const char* grab;               // the panel picture touched
    const char* emptied;            // what goes to scale 0 while held
    const char* picture = nullptr;  // the tool in hand where its row leaves it to the page
};

TEST_F(SpaViewTest, EveryToolIsHeldAndPutBackAsItsKindSays) {
    const Held cases[] = {
        {1, 0, "Spa_PanelItem_1.png", "Spa_UseItem_1.png"},
        {2, 0, "Spa_PanelItem_2.png", "Spa_PanelItem_2.png"},
        {3, 0, "Spa_PanelItem_3.png", "Spa_PanelItem_3.png"},
        {4, 1, "Spa_PanelItem_4.png", "Spa_UseItem_2.png", "Spa_UseItem_2.png"},
        {5, 1, "Spa_PanelItem_5.png", "Spa_PanelItem_5.png"},
        {4, 2, "Thride_Mask.png", "Thrid_Mask_Brush.png", "Thrid_Mask_Brush.png"},
        {6, 2, "Spa_PanelItem_6.png", "Spa_PanelItem_6.png"},
        {7, 3, "Spa_UseItem_4.png", "Spa_UseItem_4.png"},
        {7, 3, "Spa_UseItem_3.png", "Spa_UseItem_3.png"},
        {8, 3, "Spa_PanelItem_8.png", "Spa_PanelItem_8.png"},
        {9, 4, "Spa_PanelItem_9.png", "Spa_PanelItem_9.png"},
        {10, 4, "Spa_PanelItem_10.png", "Spa_PanelItem_10.png"},
        {11, 4, "Spa_PanelItem_11.png", "Spa_PanelItem_11.png"},
        {12, 5, "Spa_PanelItem_12.png", "Spa_PanelItem_12.png"},
        {13, 5, "Spa_PanelItem_13.png", "Spa_PanelItem_13.png"},
    };
    open();
    for (const Held& h : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(h.kind) + " from " + h.grab);
        const spa::ToolKind& row = spa::toolKind(h.kind);
        toPage(h.page);
        grab(h.grab);
        ASSERT_EQ(spa()->getToolKind(), h.kind);
        const engine::Sprite* tool = spa()->getToolInHand();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->getPictureFile(), h.picture ? h.picture : row.picture);
        EXPECT_EQ(tool->getAnchorPoint(), row.anchor);
        EXPECT_EQ(tool->getLocalZOrder(), 50);
        EXPECT_EQ(tool->getPosition(), spa()->lastTouchPoint());
        if (h.kind == 7) {
            EXPECT_EQ(tool->getTag(), h.grab == std::string("Spa_UseItem_4.png") ? 10 : 20);
        }
        EXPECT_EQ(child(h.emptied)->getScale(), 0);
        if (h.kind == 4) {
            // The mask brush puts on page 1's mask or, on page 2, the second one.
            const engine::Sprite* mask = child(h.page == 1 ? "Spa_Mask1.png" : "Spa_Mask2.png");
            EXPECT_TRUE(mask->isVisible());
            EXPECT_EQ(mask->getLocalZOrder(), 3);
        }

        const engine::ParticleSystem* particle = nullptr;
        for (engine::Node* n : tool->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) particle = p;
        if (!row.particle) {
            EXPECT_EQ(particle, nullptr);
        } else {
            ASSERT_NE(particle, nullptr);
            EXPECT_EQ(particle->getPlistFile(), row.particle);
            EXPECT_EQ(particle->getLocalZOrder(),
                      row.particleSpot == spa::ParticleSpot::behind ? -1 : 0);
            const engine::Size size = tool->getContentSize();
            EXPECT_EQ(particle->getPosition(),
                      row.particleSpot == spa::ParticleSpot::nozzle
                          ? Vec2(kShowerNozzle.x, size.height - kShowerNozzle.y)
                          : Vec2(size.width / 2, size.height / 2));
        }

        std::vector<const engine::Sprite*> proxies;
        for (engine::Node* n : spa()->getChildren())
            if (n->getLocalZOrder() == 50 && n != tool)
                proxies.push_back(dynamic_cast<const engine::Sprite*>(n));
        if (!row.proxy) {
            EXPECT_TRUE(proxies.empty());
        } else {
            ASSERT_EQ(proxies.size(), 1u);
            const engine::Sprite* proxy = proxies.front();
            ASSERT_NE(proxy, nullptr);
            EXPECT_EQ(proxy->getPictureFile(), row.proxy);
            EXPECT_FALSE(proxy->isVisible());
            // The rinses have moved theirs in the frame since the pick-up.
            const Point offset =
                row.treatment.frame ? row.proxyOffset.inUse : row.proxyOffset.pickUp;
            EXPECT_EQ(proxy->getPosition(), spa()->lastTouchPoint() + Vec2(offset.x, offset.y));
            EXPECT_EQ(proxy->getScale(), row.proxyScale);
            EXPECT_EQ(proxy->getRotation(), row.proxyRotation);
        }

        up({0, 0});
        EXPECT_EQ(spa()->getToolKind(), 0);
        EXPECT_EQ(spa()->getToolInHand(), nullptr);
        EXPECT_EQ(child(h.emptied)->getScale(), 1);
        for (engine::Node* n : spa()->getChildren()) EXPECT_NE(n->getLocalZOrder(), 50);
    }
}

TEST_F(SpaViewTest, APageChangeTakesOffTheSlicesAndTheHalfScrubAndKeepsTheRest) {
    open();
    // Half a scrub: some markers covered, some foam showing.
    grab("Spa_PanelItem_1.png");
    const Vec2 offset(kFoamStampOffset.x, kFoamStampOffset.y);
    for (size_t i = 0; i < 10; ++i) move({kMarkers[i].x - offset.x, kMarkers[i].y - offset.y});
    up({0, 0});
    ASSERT_GT(spa()->getCoveredMarkers(), 0);
    ASSERT_EQ(canvasAlpha(squeezed(380, 330)), 255);
    // A pimple popped stays popped.
    toPage(4);
    EXPECT_EQ(spa()->getCoveredMarkers(), 0);
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible());
    EXPECT_FALSE(spa()->isSnapshotTaken());
    EXPECT_EQ(canvasAlpha(squeezed(380, 330)), 0) << "the snapshot is cleared";
    EXPECT_EQ(child("Spa_Dirt.png")->getScale(), 1) << "an unfinished scrub removes no dirt";
    grab("Spa_PanelItem_10.png");
    over(kPimples[0], kPimpleProxy);
    up({0, 0});
    frames(20);
    // One slice on the left eye, then away and back: the eye is bare, the plate full.
    tapArrow(false);
    grab("Spa_UseItem_4.png");
    moveLayer(kCucumberLeft.x, kCucumberLeft.y - kToolLift);
    ASSERT_EQ(child("Spa_Cucumber.png", 0)->getScale(), 1);
    ASSERT_EQ(child("Spa_UseItem_4.png")->getScale(), 0);
    up({0, 0});
    tapArrow(true);
    tapArrow(false);
    EXPECT_EQ(child("Spa_Cucumber.png", 0)->getScale(), 0);
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 1);
    EXPECT_EQ(child("Spa_UseItem_3.png")->getScale(), 1);
    EXPECT_EQ(spa()->getPoppedPimples(), 1);
    EXPECT_EQ(child("Pimple4.png")->getScale(), 0) << "popped pimples stay gone";
}

TEST_F(SpaViewTest, AToolLeftInTheAirByACancelledTouchGoesBackOnTheNextTouch) {
    open();
    grab("Spa_PanelItem_3.png");
    const Vec2 shower = screenOf(child("Spa_PanelItem_3.png"));
    touch(TouchPhase::CANCELLED, shower.x, shower.y);
    frames(1);
    // The spa has no cancel handler: the shower stays held, its item empty.
    ASSERT_EQ(spa()->getToolKind(), spa::kFoamRinse);
    EXPECT_EQ(child("Spa_PanelItem_3.png")->getScale(), 0);
    // The next touch puts it back before it picks anything up.
    grab("Spa_PanelItem_2.png");
    EXPECT_EQ(spa()->getToolKind(), spa::kFoamTowel);
    EXPECT_EQ(child("Spa_PanelItem_3.png")->getScale(), 1);
    EXPECT_EQ(child("spa_used_showe_Use.png"), nullptr);
    up({0, 0});
    grab("Spa_PanelItem_3.png");
    // Picking the shower up a second time shows that its item works again and is not just drawn
    // again.
    EXPECT_EQ(spa()->getToolKind(), spa::kFoamRinse);
}

TEST_F(SpaViewTest, HoldingTouchOffAgainPutsOffTheEarlierSwitchOn) {
    open();
    engine::Director& director = engine::Director::instance();
    spa()->HoldTouchOFF(1.0f);
    EXPECT_FALSE(director.isInputEnabled());
    seconds(0.5);
    // The first switch-on was due at 1.0 s and this call, at 0.5 s, moves it to 1.5 s. Input is
    // therefore still off at 1.2 s and on again at 1.6 s.
    spa()->HoldTouchOFF(1.0f);
    seconds(0.7);
    EXPECT_FALSE(director.isInputEnabled()) << "the first switch-on was cancelled";
    seconds(0.4);
    EXPECT_TRUE(director.isInputEnabled());
    spa()->DisableTouch();
    EXPECT_FALSE(director.isInputEnabled());
    spa()->EnableTouch();
    EXPECT_TRUE(director.isInputEnabled());
}

TEST_F(SpaViewTest, TreatmentSoundsWaitForTheirGuardAndStopWithTheTool) {
    open();
    auto stops = [this] {
        return static_cast<int>(
            std::count(audio().events().begin(), audio().events().end(), "sound-stop"));
    };
    grab("Spa_PanelItem_1.png");
    moveLayer(200, 300);
    EXPECT_EQ(count("blush.mp3"), 1);
    for (int i = 0; i < 50; ++i) moveLayer(200 + (i % 2), 300);  // under a second
    EXPECT_EQ(count("blush.mp3"), 1) << "the brush's sound waits out its second";
    for (int i = 0; i < 15; ++i) moveLayer(200 + (i % 2), 300);
    EXPECT_EQ(count("blush.mp3"), 2);
    const int stopped = stops();
    up({0, 0});
    EXPECT_EQ(stops(), stopped + 1) << "dropping the tool stops its sound";
    grab("Spa_PanelItem_1.png");
    moveLayer(200, 300);
    EXPECT_EQ(count("blush.mp3"), 3) << "and ends the wait";
    up({0, 0});

    // The shower waits 4.6 s between starts, the rule's own number (page 1,
    // with no mask on to rinse).
    toPage(1);
    grab("Spa_PanelItem_6.png");
    moveLayer(700, 300);
    EXPECT_EQ(count("shower.mp3"), 1);
    for (int i = 0; i < 270; ++i) moveLayer(700 + (i % 2), 300);
    EXPECT_EQ(count("shower.mp3"), 1);
    for (int i = 0; i < 10; ++i) moveLayer(700 + (i % 2), 300);
    EXPECT_EQ(count("shower.mp3"), 2);
    // The steamer has no sound of its own.
    up({0, 0});
    toPage(4);
    grab("Spa_PanelItem_9.png");
    rub(5, kSteamerProxy);
    EXPECT_EQ(count("blush.mp3") + count("shower.mp3"), 5);
}

TEST_F(SpaViewTest, NothingAnswersInTheFirstTwoSeconds) {
    open(false);
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getToolKind(), 0);
    up({0, 0});
    // The back key must be ignored in this time as well, not only touches. The frames after it
    // give a wrongly accepted key time to change the scene.
    key(engine::kKeyBack);
    frames(70);
    EXPECT_EQ(sceneName(), "Spa_View");
    seconds(2.0);
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getToolKind(), spa::kFoam);
}

TEST_F(SpaViewTest, ArrowsAreDimAtTheEndsAndAPageChangeResetsOnlyTheScrub) {
    open();
    tapArrow(false);
    EXPECT_EQ(spa()->getPanelPage(), 0) << "the previous arrow is dim at page 0";
    // Scrub a little foam on, then turn the page.
    grab("Spa_PanelItem_1.png");
    // This covers every marker, so the scrub is complete: the dirt is gone and the treatment is
    // done, but the foam stays visible because nothing has rinsed it yet.
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({300, 300});
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoam));
    EXPECT_EQ(child("Spa_Dirt.png")->getScale(), 0);
    EXPECT_TRUE(child("Spa_Bubble.png")->isVisible());
    tapArrow(true);
    EXPECT_EQ(spa()->getPanelPage(), 1);
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible()) << "the unrinsed foam goes";
    EXPECT_FALSE(spa()->isSnapshotTaken());
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoam)) << "done flags stay";
    EXPECT_EQ(child("Spa_Dirt.png")->getScale(), 0) << "the dirt does not come back";
    EXPECT_EQ(child("Spa_PanelItem_1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_PanelItem_4.png")->getScale(), 1);
    tapArrow(true);
    EXPECT_EQ(child("Thride_Mask.png")->getPictureFile(), "Thride_Mask.png");
    toPage(5);
    EXPECT_EQ(child("Panel_Next.png")->getOpacity(), 150);
    tapArrow(true);
    EXPECT_EQ(spa()->getPanelPage(), 5) << "the next arrow is dim at page 5";
}

TEST_F(SpaViewTest, AnArrowStillPulsingIgnoresATap) {
    open();
    const Vec2 arrow = screenOf(child("Panel_Next.png"));
    tap(arrow.x, arrow.y);
    // Uses tap() directly, because tapArrow() would wait for the pulse to end. Had the second tap
    // counted, the page would be 2.
    tap(arrow.x, arrow.y);
    EXPECT_EQ(spa()->getPanelPage(), 1);
}

TEST_F(SpaViewTest, ScrubErasesTheSnapshotAlongTheStrokeOnly) {
    open();
    grab("Spa_PanelItem_1.png");
    // Picking up the brush does two things at once: it copies the face to the canvas and shows the
    // foam below that canvas. The face looks unchanged until the brush erases the copy, and foam
    // appears only where it does.
    ASSERT_TRUE(spa()->isSnapshotTaken());
    ASSERT_TRUE(child("Spa_Bubble.png")->isVisible());
    // The snapshot covers the face exactly: the nose is opaque in the canvas.
    const Vec2 cheek = squeezed(250, 470), chin = squeezed(380, 330);
    EXPECT_EQ(canvasAlpha(cheek), 255);
    EXPECT_EQ(canvasAlpha(chin), 255);
    // A stroke across the cheek, finger 20 right and 80 below the stamps.
    const Vec2 offset(kFoamStampOffset.x, kFoamStampOffset.y);
    move(Vec2(200, 470) - offset);
    // The two moves end at x = 200 and x = 300 and the pixel tested lies midway, so the stroke has
    // to be filled in between its ends and not only stamped at them.
    move(Vec2(300, 470) - offset);
    EXPECT_EQ(canvasAlpha(squeezed(250, 470)), 0) << "foam shows along the stroke";
    EXPECT_EQ(canvasAlpha(chin), 255) << "and nowhere else";
    // Lifting the finger keeps the erased part; the tool goes back.
    up({300, 300});
    EXPECT_EQ(spa()->getToolKind(), 0);
    EXPECT_EQ(canvasAlpha(squeezed(250, 470)), 0);
    EXPECT_EQ(child("Spa_UseItem_1.png")->getScale(), 1);
}

TEST_F(SpaViewTest, ScrubCountsMarkersUnderTheBrushEvenOnAZeroLengthMove) {
    open();
    grab("Spa_PanelItem_1.png");
    const Vec2 offset(kFoamStampOffset.x, kFoamStampOffset.y);
    const Point m = kMarkers[13];  // (205, 535), alone on the left cheek
    // This move only brings the stroke's end to the marker. Markers are tested at the previous
    // point, so the marker is counted by the next move, one point higher.
    move({m.x - offset.x, m.y - offset.y});
    move({m.x - offset.x, m.y - offset.y + 1});  // ends its stroke at the marker
    const int covered = spa()->getCoveredMarkers();
    // At least one, not exactly one, because the stroke from the panel may have covered others.
    // The exact number is kept and compared after the next steps.
    EXPECT_GE(covered, 1);
    move({m.x - offset.x, m.y - offset.y + 1});  // zero length: no stamp, same test
    EXPECT_EQ(spa()->getCoveredMarkers(), covered) << "a covered marker counts once";
    // Progress survives lifting the finger.
    up({0, 0});
    grab("Spa_PanelItem_1.png");
    EXPECT_EQ(spa()->getCoveredMarkers(), covered);
}

TEST_F(SpaViewTest, FoamRinseTowelChainAndASecondScrubPlaysNoEffect) {
    open();
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    EXPECT_EQ(toolEffects(), 1);
    EXPECT_EQ(spa()->getToolKind(), 0) << "completing puts the tool away mid-drag";
    up({0, 0});
    // Scrubbing again before the rinse completes again, silently.
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({0, 0});
    EXPECT_EQ(toolEffects(), 1);
    EXPECT_EQ(spa()->getToolKind(), 0);

    // The towel does nothing while no water has come.
    grab("Spa_PanelItem_2.png");
    dryAll();
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kFoamTowel));
    up({0, 0});

    // The shower held still rinses in 250 frames (the rule's own number) and
    // counts like a moving one.
    grab("Spa_PanelItem_3.png");
    EXPECT_EQ(count("shower.mp3"), 0);
    moveLayer(450, 400);
    EXPECT_EQ(count("shower.mp3"), 1);
    frames(240);
    EXPECT_TRUE(child("Spa_Bubble.png")->isVisible());
    const size_t before = audio().events().size();
    frames(20);
    EXPECT_THAT(std::vector<std::string>(audio().events().begin() + static_cast<long>(before),
                                         audio().events().end()),
                ::testing::Contains("sound-stop"))
        << "the rinse that ends in a frame stops its sound";
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible());
    EXPECT_EQ(child("Spa_Bubble.png")->getOpacity(), 255);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamRinse));
    EXPECT_EQ(toolEffects(), 2);
    EXPECT_EQ(spa()->getToolKind(), 0);
    EXPECT_FALSE(spa()->isSnapshotTaken());
    EXPECT_EQ(child("Spa Water Drops.png")->getOpacity(), 255);
    up({0, 0});

    // Now the towel wipes drop by drop and completes on the last.
    grab("Spa_PanelItem_2.png");
    over(kWaterDrops[0], kTowelProxy);
    EXPECT_EQ(child("Spa Water Drops.png")->getOpacity(), 0);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kFoamTowel));
    dryAll();
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamTowel));
    EXPECT_EQ(child("Spa_PanelItem_2.png")->getScale(), 1);
    EXPECT_EQ(toolEffects(), 3);
}

TEST_F(SpaViewTest, MovingRinseEndsInAMoveWithItsEffect) {
    open();
    grab("Spa_PanelItem_1.png");
    scrubAll({kFoamStampOffset.x, kFoamStampOffset.y});
    up({0, 0});
    grab("Spa_PanelItem_3.png");
    // Two steps a frame: one from the move, one from the frame.
    for (int i = 0; i < 200 && spa()->getToolKind() != 0; ++i) moveLayer(450 + (i % 3), 400);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kFoamRinse));
    EXPECT_FALSE(child("Spa_Bubble.png")->isVisible());
    EXPECT_EQ(toolEffects(), 2);
}

TEST_F(SpaViewTest, CucumberSlicesFillEachEyeOnceAndTheirShowerNeedsTheLeftOne) {
    open();
    toPage(3);
    // The shower over bare eyes does nothing.
    grab("Spa_PanelItem_8.png");
    sprayOn(kCucumberLeft);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSliceShower));
    up({0, 0});
    // A slice dropped off the eyes goes back to the plate.
    grab("Spa_UseItem_4.png");
    EXPECT_EQ(spa()->getToolKind(), spa::kCucumber);
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 0);
    moveLayer(384, 800);
    up({0, 0});
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 1);
    // Slice A on the right eye, slice B on the left.
    grab("Spa_UseItem_4.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);
    EXPECT_EQ(child("Spa_Cucumber.png", 1)->getScale(), 1);
    EXPECT_EQ(spa()->getToolInHand(), nullptr);
    up({0, 0});
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 0) << "a placed slice leaves the plate";
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kCucumber));
    // With a slice on the right eye only, the shower still does nothing.
    grab("Spa_PanelItem_8.png");
    sprayOn(kCucumberRight);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSliceShower));
    EXPECT_EQ(child("Spa_Cucumber.png", 1)->getScale(), 1);
    up({0, 0});
    grab("Spa_UseItem_3.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);  // taken: nothing
    EXPECT_NE(spa()->getToolInHand(), nullptr);
    moveLayer(kCucumberLeft.x, kCucumberLeft.y - kToolLift);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kCucumber));
    EXPECT_EQ(toolEffects(), 1);
    up({0, 0});
    // Now the shower washes them off with the shadows under the eyes. It tests
    // where the rinses do, under its spray: held well above the eyes it does
    // nothing; below and to the right of the left eye's slice, where the
    // rinses would hit it, it washes.
    grab("Spa_PanelItem_8.png");
    sprayOn({kCucumberLeft.x, kCucumberLeft.y + 400});
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSliceShower));
    sprayOn(kCucumberLeft);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kSliceShower));
    EXPECT_EQ(child("Spa_Cucumber.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_EyeDirt1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_UseItem_4.png")->getScale(), 1);
    EXPECT_EQ(toolEffects(), 2);
}

TEST_F(SpaViewTest, PimplesPoppingAreSkippedAndTheTenthPopCompletes) {
    open();
    toPage(4);
    grab("Spa_PanelItem_10.png");
    auto pick = [](const Point& p) { over(p, kPimpleProxy); };
    pick(kPimples[0]);
    pick(kPimples[0]);  // still popping: skipped
    EXPECT_EQ(spa()->getPoppedPimples(), 1);
    frames(20);
    pick(kPimples[0]);  // popped: skipped
    EXPECT_EQ(spa()->getPoppedPimples(), 1);
    up({0, 0});
    grab("Spa_PanelItem_10.png");
    for (size_t i = 1; i < kPimples.size(); ++i) pick(kPimples[i]);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kPimpleRemover));
    EXPECT_EQ(child("Spa_PanelItem_10.png")->getScale(), 1);
}

TEST_F(SpaViewTest, EyebrowToolPlucksOneHairAtATime) {
    open();
    toPage(4);
    grab("Spa_PanelItem_11.png");
    auto pick = [](const Point& p) { over(p, kEyebrowProxy); };
    // Hairs 0, 1 and 2 lie within a few points: a move plucks one of them.
    pick(kBrowHairs[0]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_1.png")->getScale(), 0);
    EXPECT_EQ(child("Spa_EyeBrowLeft_3.png")->getScale(), 1);
    EXPECT_EQ(spa()->getToolInHand()->getPictureFile(), "EyebrowToolUse2.png");
    pick(kBrowHairs[1]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_2.png")->getScale(), 1) << "the tweezers are busy";
    frames(20);
    pick(kBrowHairs[1]);
    EXPECT_EQ(child("Spa_EyeBrowLeft_2.png")->getScale(), 0);
    for (const Point& h : kBrowHairs) {
        frames(20);
        pick(h);
    }
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kEyebrowTool));
}

TEST_F(SpaViewTest, RubbingNeedsAHundredMovesInOneDrag) {
    open();
    toPage(4);
    grab("Spa_PanelItem_9.png");
    // 99 and 100 are the rule's own numbers, so they stay here rather than
    // come from kRubMoves.
    rub(99, kSteamerProxy);
    EXPECT_EQ(spa()->getRubCount(), 99);
    up({0, 0});
    EXPECT_EQ(spa()->getRubCount(), 0) << "lifting the finger starts the count again";
    grab("Spa_PanelItem_9.png");
    rub(99, kSteamerProxy);
    EXPECT_FALSE(spa()->isTreatmentDone(spa::kSteamer));
    rub(1, kSteamerProxy);
    EXPECT_TRUE(spa()->isTreatmentDone(spa::kSteamer));
    EXPECT_EQ(spa()->getRubCount(), 0);
    // Off the face the moves do not count.
    toPage(5);
    grab("Spa_PanelItem_12.png");
    for (int i = 0; i < 5; ++i) moveLayer(700, 1000);
    EXPECT_EQ(spa()->getRubCount(), 0);
}

TEST_F(SpaViewTest, TheThirteenthTreatmentPlaysThePhaseEffectOnce) {
    open();
    const Vec2 foamOffset(kFoamStampOffset.x, kFoamStampOffset.y);
    const Vec2 maskOffset(kMaskStampOffset.x, kMaskStampOffset.y);
    auto chain = [&](const char* brush, Vec2 offset, const char* shower, const char* towel) {
        grab(brush);
        scrubAll(offset);
        up({0, 0});
        grab(shower);
        rinseStill();
        up({0, 0});
        grab(towel);
        dryAll();
        up({0, 0});
    };
    chain("Spa_PanelItem_1.png", foamOffset, "Spa_PanelItem_3.png", "Spa_PanelItem_2.png");
    tapArrow(true);
    chain("Spa_PanelItem_4.png", maskOffset, "Spa_PanelItem_6.png", "Spa_PanelItem_5.png");
    EXPECT_EQ(child("Spa_Injury.png")->getScale(), 0);
    tapArrow(true);
    tapArrow(true);
    grab("Spa_UseItem_4.png");
    moveLayer(kCucumberLeft.x, kCucumberLeft.y - kToolLift);
    up({0, 0});
    grab("Spa_UseItem_3.png");
    moveLayer(kCucumberRight.x, kCucumberRight.y - kToolLift);
    up({0, 0});
    grab("Spa_PanelItem_8.png");
    sprayOn(kCucumberLeft);
    up({0, 0});
    tapArrow(true);
    grab("Spa_PanelItem_9.png");
    rub(100, kSteamerProxy);
    up({0, 0});
    grab("Spa_PanelItem_10.png");
    for (const Point& p : kPimples) over(p, kPimpleProxy);
    up({0, 0});
    grab("Spa_PanelItem_11.png");
    for (const Point& h : kBrowHairs) {
        over(h, kEyebrowProxy);
        frames(20);
    }
    up({0, 0});
    tapArrow(true);
    grab("Spa_PanelItem_12.png");
    rub(100, kRubAProxy);
    up({0, 0});
    EXPECT_EQ(phaseEffects(), 0);
    grab("Spa_PanelItem_13.png");
    rub(100, kRubBProxy);
    up({0, 0});
    for (int k = 1; k <= 13; ++k) EXPECT_TRUE(spa()->isTreatmentDone(k)) << "kind " << k;
    EXPECT_EQ(toolEffects(), 13);
    EXPECT_EQ(phaseEffects(), 1);
    // Completing one again plays nothing more.
    grab("Spa_PanelItem_13.png");
    rub(100, kRubBProxy);
    EXPECT_EQ(toolEffects(), 13);
    EXPECT_EQ(phaseEffects(), 1);
}

TEST_F(SpaViewTest, AWideWindowSqueezesAcrossAndKeepsTheSnapshotInPlace) {
    ASSERT_TRUE(launch(1136, 640));
    // Does by hand what open() does, because the window has been launched again in another size.
    engine::Director::instance().replaceScene(Spa_View::createScene());
    frames(1);
    seconds(2.0);
    Spa_View* layer = spa();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getScaleX(), kLayerSqueeze);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1);
    EXPECT_EQ(child("PlayArea_BG.png")->getPosition(), Vec2(512, 384));
    EXPECT_EQ(child("Setting_Btn_next.png")->getPosition(), Vec2(964, 708 + kTallYOffset));
    EXPECT_EQ(layer->getSnapshotCanvas()->getContentSize(), engine::Size(1024, 768));
    // The foam is picked up where it shows, and the snapshot lies on the face.
    grab("Spa_PanelItem_1.png");
    ASSERT_EQ(layer->getToolKind(), spa::kFoam);
    // The squeeze is across in this window, so squeezed() would give the wrong point and the
    // layer's own transform is used.
    const Vec2 nose = layer->convertToWorldSpace(Vec2(379, 470));
    EXPECT_EQ(canvasAlpha(nose), 255);
}

// One way out of the spa and what it must leave behind. A null button stands for the back key.
struct Leaving {
    const char* button;
    bool tapNext;
    bool mehndiHands;
    float fade;
};

TEST_F(SpaViewTest, HomeNextAndBackLeaveThroughTheLoadingScene) {
    const Leaving cases[] = {{"menu.png", false, false, 1.0f},
                             {"Setting_Btn_next.png", true, true, 0.1f},
                             {nullptr, false, false, 1.0f}};
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        // Each way out needs a new game, since the flags and the list of scene changes would
        // otherwise carry over from the case before and the list must hold exactly one entry.
        freshGame();
        open();
        if (c.button) {
            const Vec2 p = screenOf(child(c.button));
            tap(p.x, p.y);
            frames(30);
        } else {
            key(engine::kKeyBack);
        }
        EXPECT_THAT(replaces,
                    ::testing::ElementsAre("LoadingScreen fade " + engine::numberText(c.fade)));
        EXPECT_EQ(TapNext, c.tapNext);
        EXPECT_EQ(choise_mhedi_View, c.mehndiHands);
        // Long enough for the longest fade here, 1.0 s, to end, so that the loading scene is the
        // one running.
        frames(120);
        EXPECT_EQ(sceneName(), "LoadingScreen");
    }
}

}  // namespace
}  // namespace mandap::testing
