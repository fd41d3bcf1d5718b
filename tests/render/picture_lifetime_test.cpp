// How long decoded pictures and their kept copies live: a scene's pictures go
// with it unless the next scene shows them too, the scene fading in has its
// pictures decoded before it shows, and tinted and resampled copies stay
// within their budgets.
#include <string>
#include <vector>

#include "engine/core/memory_budgets.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/resample_cache.h"
#include "engine/runtime/transition.h"
#include "engine/services/assets.h"
#include "tests/render/render_test.h"
#include "tests/support/temp_dir.h"

namespace engine::testing {
namespace {

class PictureLifetime : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (const char* name : {"shared.png", "a.png", "b.png", "tool.png"}) writePng(name);
        setAssetRoot(dir.path().string());
        drawEveryFrame();
    }

    // As a host does: the frame is drawn inside the director's frame, before
    // what the frame let go is gone.
    void drawEveryFrame() {
        Director::instance().setDrawHook([this](Scene* s) { renderer.drawFrame(s); });
    }

    // A 64x32 picture file of one colour.
    void writePng(const std::string& name) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgba(cr, 0.8, 0.2, 0.4, 0.9);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s, dir.file(name).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }

    // A scene showing `shown`, and `hidden` not shown yet.
    static Scene* sceneOf(const std::vector<std::string>& shown, const std::string& hidden = "") {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        float x = 100;
        for (const std::string& name : shown) {
            Sprite* s = Sprite::create(name);
            s->setPosition(x += 80, 300);
            layer->addChild(s);
        }
        if (!hidden.empty()) {
            Sprite* s = Sprite::create(hidden);
            s->setVisible(false);
            layer->addChild(s);
        }
        return scene;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }

    static bool decoded(const std::string& name) {
        PicturePtr p = findPicture(name);
        return p && p->decoded();
    }

    TempDir dir;
};

constexpr size_t kPictureBytes = 64 * 32 * 4;

TEST_F(PictureLifetime, AScenesPicturesGoWithItUnlessTheNextSceneShowsThem) {
    struct Case {
        const char* what;
        Transition how;
    };
    const Case cases[] = {{"at once", Transition::none()},
                          {"through a fade", Transition::fade(0.5f)},
                          {"sliding in", Transition::slideInR(0.5f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        clearPictureCache();
        drawEveryFrame();
        Director::instance().runWithScene(sceneOf({"shared.png", "a.png", "nowhere.png"}));
        frames(1);
        const std::weak_ptr<const Picture> shared = findPicture("shared.png");
        ASSERT_FALSE(shared.expired());
        EXPECT_EQ(decodedPictureBytes(), 2 * kPictureBytes);
        const size_t logged = logLines.size();

        Director::instance().replaceScene(sceneOf({"shared.png", "b.png", "nowhere.png"}), c.how);
        frames(1);
        if (c.how.duration > 0) {
            // Both scenes are on screen, or about to be.
            EXPECT_NE(findPicture("a.png"), nullptr);
            frames(secondsToFrames(c.how.duration));
        }
        EXPECT_EQ(findPicture("a.png"), nullptr);
        EXPECT_EQ(findPicture("shared.png"), shared.lock()) << "the next scene shows it too";
        EXPECT_NE(findPicture("b.png"), nullptr);
        EXPECT_EQ(decodedPictureBytes(), 2 * kPictureBytes);
        EXPECT_EQ(logLines.size(), logged) << "a missing picture is still said only once";

        // Coming back reads a.png again.
        Director::instance().replaceScene(sceneOf({"a.png"}));
        frames(1);
        EXPECT_TRUE(decoded("a.png"));
        EXPECT_EQ(findPicture("shared.png"), nullptr);
        EXPECT_EQ(decodedPictureBytes(), kPictureBytes);
    }
}

TEST_F(PictureLifetime, TheSceneFadingInIsDecodedBeforeItShowsHiddenNodesToo) {
    Director::instance().runWithScene(sceneOf({"a.png"}));
    frames(1);
    Director::instance().replaceScene(sceneOf({"b.png"}, "tool.png"), Transition::fade(1.0f));
    frames(1);
    EXPECT_TRUE(decoded("b.png")) << "decoded while the old scene still shows";
    EXPECT_TRUE(decoded("tool.png"));

    // A node the running scene adds later, not shown yet, is decoded ahead too.
    frames(secondsToFrames(1.0));
    Scene* running = Director::instance().getRunningScene();
    Sprite* popup = Sprite::create("shared.png");
    popup->setVisible(false);
    running->getChildren().front()->addChild(popup);
    EXPECT_FALSE(decoded("shared.png"));
    frames(kFramesPerSecond);
    EXPECT_TRUE(decoded("shared.png"));
}

TEST_F(PictureLifetime, TintedCopiesStayWithinTheirBudgetAndGoWithTheirPicture) {
    PicturePtr big = solidPicture("big.png", 256, 256, 1, 1, 1);
    const size_t copyBytes = 256 * 256 * 4;
    const int colours = static_cast<int>(2 * kTintBudget / copyBytes);
    bool owned = false;
    std::vector<cairo_surface_t*> made;
    for (int i = 0; i < colours; ++i)
        made.push_back(tintedSurface(big, Color3B{static_cast<uint8_t>(i), 10, 20}, &owned));
    EXPECT_FALSE(owned);
    EXPECT_LE(tintedBytes(), kTintBudget);
    EXPECT_GE(tintedBytes(), kTintBudget - copyBytes);
    // The latest are kept, and the one drawn again stays past the next ones.
    const Color3B recent{static_cast<uint8_t>(colours - 3), 10, 20};
    EXPECT_EQ(tintedSurface(big, recent, &owned), made[colours - 3]);
    for (int i = 0; i < colours; ++i)
        tintedSurface(big, Color3B{static_cast<uint8_t>(i), 30, 40}, &owned);
    EXPECT_LE(tintedBytes(), kTintBudget);

    // A picture from a file goes when its scene does, and its copies then.
    clearTintCache();
    Director::instance().runWithScene(sceneOf({"a.png"}));
    frames(1);
    tintedSurface(findPicture("a.png"), Color3B{1, 2, 3}, &owned);
    EXPECT_EQ(tintedBytes(), kPictureBytes);
    Director::instance().replaceScene(sceneOf({"b.png"}));
    frames(1);
    EXPECT_EQ(findPicture("a.png"), nullptr);
    // The copy goes as the next frame is drawn.
    frames(1);
    EXPECT_EQ(tintedBytes(), 0u);
}

// A canvas paints between frames, and a host may stop drawing frames: a
// picture painted scaled there, and then gone with its scene, must not stay
// alive in the resampling cache's seen-once entries.
TEST_F(PictureLifetime, APictureGoneWithItsSceneIsNotKeptAliveByItsResamplings) {
    Director::instance().setDrawHook(nullptr);
    Director::instance().runWithScene(sceneOf({"a.png"}));
    frames(1);
    cairo_surface_t* pixels = findPicture("a.png")->surface();
    static cairo_user_data_key_t key;
    bool freed = false;
    cairo_surface_set_user_data(pixels, &key, &freed,
                                [](void* f) { *static_cast<bool*>(f) = true; });
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* cr = cairo_create(target);
    cairo_matrix_t m;
    for (int i = 0; i < 3; ++i) {
        cairo_matrix_init(&m, 1.5, 0, 0, 1.5, 10.25 * i, 7);
        paintResampled(cr, pixels, 64, 32, false, m, 1.0f, CAIRO_OPERATOR_OVER);
    }
    Director::instance().replaceScene(sceneOf({"b.png"}));
    frames(1);
    EXPECT_EQ(findPicture("a.png"), nullptr);
    EXPECT_FALSE(freed) << "its seen-once resamplings still hold it";
    // The next paint looks for sources that only the cache still holds.
    cairo_surface_t* other = findPicture("b.png")->surface();
    paintResampled(cr, other, 64, 32, false, m, 1.0f, CAIRO_OPERATOR_OVER);
    EXPECT_TRUE(freed);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}

TEST_F(PictureLifetime, KeptResamplingsStayWithinTheirBudget) {
    // Enough scaled pictures that keeping every resampling would pass it.
    solidPicture("tile.png", 200, 200, 0.3, 0.5, 0.7);
    Layer* layer = runLayer();
    layer->setScale(1.01f);
    const int tiles = static_cast<int>(2 * kResampleBudget / (205 * 205 * 4)) + 1;
    for (int i = 0; i < tiles; ++i) {
        Sprite* s = Sprite::create("tile.png");
        s->setPosition(static_cast<float>(100 + (i % 5) * 120), static_cast<float>(100 + i));
        layer->addChild(s);
    }
    renderer.setRegionRedraws(false);
    frames(3);
    EXPECT_GT(keptResamplings(), 0u);
    EXPECT_LE(resampledBytes(), kResampleBudget);
}

}  // namespace
}  // namespace engine::testing
