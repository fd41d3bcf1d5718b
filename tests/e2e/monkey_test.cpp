// Random play finds what it is there to find: an exception, input left off,
// a scene that grows without end, a picture that is not there, a frame not
// drawn; and a sound scene passes, also when its jumps cut off a scene that
// had switched input off for a moment.
#include "host/desktop/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/scene_layer.h"
#include "engine/nodes/sprite.h"
#include "engine/runtime/director.h"
#include "engine/services/picture_cache.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using ::testing::HasSubstr;

// An exception thrown through the engine's touch delivery strands the touch
// it was delivering; the monkey stops the run there, so that is not a leak to
// report in this test.
struct LeaksIgnored {
    explicit LeaksIgnored(bool on) : on_(on) {
#if defined(__SANITIZE_ADDRESS__)
        if (on_) __lsan_disable();
#endif
    }
    ~LeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        if (on_) __lsan_enable();
#endif
    }
    bool on_;
};

// A scene with one flaw, chosen by a global the test sets before making it.
enum class Flaw { None, Throws, InputOff, Grows, MissingPicture, Undrawable, Flips };
Flaw g_flaw = Flaw::None;

class FlawedLayer : public SceneLayer {
    SCENE_FACTORIES(FlawedLayer)

    bool onTouchBegan(engine::Touch*) override {
        if (g_flaw == Flaw::Throws) throw std::runtime_error("boom");
        // A misspelt name: the game plays on with a stand-in.
        if (g_flaw == Flaw::MissingPicture) addChild(engine::Sprite::create("lumo_loading_b.png"));
        return true;
    }

  protected:
    bool init() override {
        if (!SceneLayer::init()) return false;
        addTouchListener();
        addChild(engine::Sprite::create("lumo_loading_bg.png"));
        if (g_flaw == Flaw::InputOff) engine::Director::instance().setInputEnabled(false);
        if (g_flaw == Flaw::Grows || g_flaw == Flaw::Flips) scheduleUpdate();
        if (g_flaw == Flaw::Undrawable) {
            // Pixels cairo refuses to draw from, whatever the transform: it
            // failed on them once (painting into them through a flattened
            // matrix) and keeps them in an error state.
            engine::PicturePtr red = engine::makePicture("red.png", 64, 64);
            cairo_t* cr = cairo_create(red->surface());
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            engine::PicturePtr broken = engine::makePicture("broken.png", 64, 64);
            cr = cairo_create(broken->surface());
            cairo_scale(cr, 1e-6, 1);
            cairo_set_source_surface(cr, red->surface(), 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            engine::addPicture("broken.png", broken);
            addChild(engine::Sprite::create("broken.png"));
        }
        if (g_flaw == Flaw::Flips) {
            flipping_ = engine::Sprite::create("lumo_loading_bg.png");
            addChild(flipping_);
        }
        return true;
    }
    void update(float) override {
        if (g_flaw == Flaw::Grows) addChild(engine::Node::create());
        // Through the flattest x-scales a flip can pass, either side of 0.
        if (g_flaw == Flaw::Flips) {
            ++frames_;
            flipping_->setScaleX((frames_ % 2 ? -1.0f : 1.0f) *
                                 std::pow(10.0f, -static_cast<float>(frames_ % 13)));
        }
    }

  private:
    engine::Sprite* flipping_ = nullptr;
    int frames_ = 0;
};

// A sound scene that, once a touch has started its round, switches the input
// off every third of a second and on again 0.2 s later, as a round that
// pauses at each landing would; a fresh one waits for a touch, so one started
// with input off would never hear one.
class PausingLayer : public FlawedLayer {
    SCENE_FACTORIES(PausingLayer)

    bool onTouchBegan(engine::Touch*) override {
        started_ = true;
        return true;
    }

  protected:
    bool init() override {
        if (!FlawedLayer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        if (!started_ || ++frames_ % 20 != 0) return;
        engine::Director::instance().setInputEnabled(false);
        scheduleOnce([](float) { engine::Director::instance().setInputEnabled(true); }, 0.2f,
                     "input back");
    }

  private:
    bool started_ = false;
    int frames_ = 0;
};

// A headless game launched on a store of its own, then running `first`.
struct LaunchedGame {
    explicit LaunchedGame(engine::Scene* (*first)(), bool render = false)
        : options(headless(dir, render)) {
        if (render) session.drawEveryFrame();
        session.launch();
        engine::Director::instance().replaceScene(first());
        session.stepFrame();
    }
    // Made before the session, which keeps a copy.
    static desktop::Options headless(const TempDir& dir, bool render = false) {
        desktop::Options options;
        options.headless = true;
        options.render = render;
        options.videoManual = true;
        options.storePath = dir.file("s.db");
        options.assetDir = MANDAP_ASSET_DIR;
        return options;
    }
    TempDir dir;
    desktop::Options options = headless(dir);
    std::ostringstream trace;
    desktop::Session session{options, trace};
};

TEST(Monkey, FindsEachFlawAndPassesASoundScene) {
    struct Case {
        Flaw flaw;
        const char* fault;  // nullptr: none
    };
    const Case cases[] = {
        {Flaw::None, nullptr},
        {Flaw::Throws, "exception: boom"},
        {Flaw::InputOff, "the input switch has been off for more than 60 s in FlawedLayer"},
        {Flaw::Grows, "FlawedLayer holds 5001 nodes, more than 5000"},
        {Flaw::MissingPicture, "seed 7, event "},
        {Flaw::MissingPicture, ": picture missing: lumo_loading_b.png (no file "},
        {Flaw::Undrawable, ": a frame of FlawedLayer was not drawn"},
        {Flaw::Flips, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "sound");
        LeaksIgnored ignored(c.flaw == Flaw::Throws);
        g_flaw = c.flaw;
        // Drawn where drawing is what is checked.
        const bool render = c.flaw == Flaw::Undrawable || c.flaw == Flaw::Flips;
        LaunchedGame game(&FlawedLayer::createScene, render);
        desktop::Monkey monkey(game.session, 7, {.jumpChance = 0});
        const int events = render ? 200 : 2000;
        std::string fault = monkey.play(events);
        if (c.fault) {
            EXPECT_THAT(fault, HasSubstr(c.fault));
            EXPECT_LT(monkey.eventsPlayed(), events);
        } else {
            EXPECT_EQ(fault, "");
            EXPECT_EQ(monkey.eventsPlayed(), events);
            EXPECT_THAT(monkey.summary(),
                        HasSubstr("monkey: " + std::to_string(events) + " events, "));
            EXPECT_EQ(monkey.scenesVisited().at("FlawedLayer"), 1);
        }
        g_flaw = Flaw::None;
    }
}

TEST(Monkey, AJumpThatCutsOffAPauseLeavesTheNextSceneListening) {
    LaunchedGame game(&PausingLayer::createScene);

    // A jump in every tenth event, to a fresh pausing scene or a sound one;
    // input off for 1.5 s (more than a pause and a trip to the background) is
    // stuck here.
    static const SceneRow kScenes[] = {SCENE_ROW(PausingLayer), SCENE_ROW(FlawedLayer)};
    desktop::Monkey monkey(game.session, 3, {.inputOffSeconds = 1.5, .jumpChance = 0.1}, kScenes);
    EXPECT_EQ(monkey.play(3000), "");
    EXPECT_EQ(monkey.eventsPlayed(), 3000);
    EXPECT_GT(monkey.scenesVisited().at("PausingLayer"), 50);
    EXPECT_GT(monkey.scenesVisited().at("FlawedLayer"), 50);
}

}  // namespace
