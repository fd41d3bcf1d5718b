// Two engine contexts made one after another share nothing: whatever the
// first one cached, set or counted, the second starts without.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/autorelease_pool.h"
#include "engine/core/context.h"
#include "engine/core/picture_manifest.h"
#include "engine/core/random.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_config.h"
#include "engine/render/label_drawing.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/resample_cache.h"
#include "engine/render/stamp_batch.h"
#include "engine/services/assets.h"
#include "engine/services/font.h"
#include "engine/services/picture_sizes.h"
#include "engine/services/services.h"
#include "engine/services/store.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder on disk, to serve as asset root, on top of what RenderTest sets
// up. The log lines gathered by the fixture outlive a change of context, which lets a test count
// messages across two contexts.
class ContextTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        folder =
            fs::temp_directory_path() /
            ("mandap_context_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override {
        RenderTest::TearDown();
        fs::remove_all(folder);
    }
    // Opening the stream empties the file, so a second call replaces the earlier sizes. The
    // temporary stream closes at the end of the statement, so the file is complete before anything
    // reads it.
    void writeSizes(const std::string& line) {
        std::ofstream(folder / kPictureManifestFile) << kPictureManifestHeader << "\n"
                                                     << line << "\n";
    }
    // A sprite turned, so it is resampled, and one tinted, so a tinted copy
    // is kept.
    void runTurnedTintedSprite(const std::string& name) {
        Layer* layer = runLayer();
        Sprite* s = Sprite::create(name);
        s->setPosition(300, 300);
        s->setRotation(17);
        layer->addChild(s);
        Sprite* tinted = Sprite::create(name);
        tinted->setPosition(500, 500);
        tinted->setColor({200, 120, 40});
        layer->addChild(tinted);
    }
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int linesSaying(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    fs::path folder;
};

// Fills each cache, setting and counter in the first context, asserts that it really holds
// something, then remakes the context and expects defaults and zeros. Objects from the first
// context are held across the change on purpose, so that stale entries can be told from new ones.
TEST_F(ContextTest, ASecondContextKeepsNothingOfTheFirst) {
    // ---- the first context: every part used ---------------------------------
    setAssetRoot(folder.string());
    writeSizes("10 20 stand.png");
    PicturePtr stand = placeholderPicture("stand.png");
    ASSERT_TRUE(stand);
    PicturePtr mine = solidPicture("mine.png", 40, 30, 0.8, 0.2, 0.1);
    PicturePtr white = solidPicture("white.png", 8, 8, 1, 1, 1);
    EXPECT_TRUE(isWhitePicture(white));
    // Painted red behind the cache's back: the first context still says
    // white, from what it kept.
    cairo_t* cr = cairo_create(white->surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(white->surface());
    EXPECT_TRUE(isWhitePicture(white));
    // Both brushes stay held until the second context has made its own. Were they freed, a new
    // brush could land at the same address and the pointer comparisons below would mean nothing.
    std::shared_ptr<const StampBrush> brush = erasingBrush(mine, 1, 1, 255);
    std::shared_ptr<const StampBrush> clearing = clearingBrush(6, 4);
    ASSERT_TRUE(brush && clearing);
    EXPECT_FALSE(loadParticleConfig("gone.plist"));
    reportParticleBudget("busy.plist");
    // The extra reference keeps this face alive past the first context, so its address cannot be
    // reused before the comparison; it is given back right after.
    cairo_font_face_t* face = cairo_font_face_reference(fontFace("no_such_font.ttf"));

    runTurnedTintedSprite("mine.png");
    Label* label = Label::createWithTTF("Mandap", "no_such_font.ttf", 30);
    label->setPosition(384, 700);
    Director::instance().getRunningScene()->getChildren().front()->addChild(label);
    {
        // One frame shows each picture for the first time, and a resampling seen once is not kept.
        // The guard makes this single draw enough to fill the cache.
        KeepEveryResampling keep;
        draw();
    }
    // Without these checks the zeros expected later would also pass if nothing had ever been
    // cached.
    ASSERT_GT(keptResamplings(), 0u);
    ASSERT_GT(tintedBytes(), 0u);
    ASSERT_GT(keptLabels(), 0u);
    ASSERT_GT(decodedPictureBytes(), 0u);
    // Turned away from its default, so that finding it true again proves a reset.
    renderSettings().keepResampled = false;
    store().setInt("played", 3);
    // The second context must give this same number on its first draw, so its generator has to
    // start from the same state.
    const int firstDraw = random().next();
    // Leaves a node waiting in the autorelease pool and raises the arrival count, both of which
    // must be back at zero later.
    Node::create();
    ASSERT_GT(AutoreleasePool::instance().size(), 0u);
    ASSERT_GT(context().nodeArrivals, 0u);
    Director::instance().setDesignSize(100, 200);
    const int linesBefore = static_cast<int>(logLines.size());

    // ---- the second --------------------------------------------------------
    remakeContext();
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
    EXPECT_EQ(Director::instance().designSize().width, kDefaultDesignSize.width);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    EXPECT_EQ(context().nodeArrivals, 0u);
    EXPECT_EQ(assetRoot(), ".");
    EXPECT_FALSE(renderSettings().naive);
    EXPECT_TRUE(renderSettings().keepResampled);
    EXPECT_FALSE(store().has("played"));
    EXPECT_EQ(random().next(), firstDraw);
    // No canvas backend until a host installs one.
    EXPECT_EQ(Canvas::create(4, 4)->getBackend(), nullptr);

    // The test still holds this picture, so a null result shows that the lookup table is new, not
    // that the picture has died.
    EXPECT_EQ(findPicture("mine.png"), nullptr);
    EXPECT_EQ(decodedPictureBytes(), 0u) << "the first context's pictures count against it alone";
    EXPECT_EQ(picturesReleased(), 0u);
    EXPECT_EQ(keptResamplings(), 0u);
    EXPECT_EQ(resampledBytes(), 0u);
    EXPECT_EQ(tintedBytes(), 0u);
    EXPECT_EQ(keptLabels(), 0u);
    // The surface has been red since the repaint above, so only an answer carried over could still
    // say white.
    EXPECT_FALSE(isWhitePicture(white)) << "looked at afresh";
    EXPECT_NE(erasingBrush(mine, 1, 1, 255), brush);
    EXPECT_NE(clearingBrush(6, 4), clearing);
    EXPECT_NE(fontFace("no_such_font.ttf"), face);
    cairo_font_face_destroy(face);

    // The files are read again from the new root: the sizes as they are now.
    setAssetRoot(folder.string());
    // Same name, new size: 12 by 24 in place of 10 by 20, so a remembered manifest or placeholder
    // would show up as the old numbers.
    writeSizes("12 24 stand.png");
    PicturePtr standAgain = placeholderPicture("stand.png");
    ASSERT_TRUE(standAgain);
    EXPECT_NE(standAgain, stand);
    EXPECT_EQ(standAgain->width, 12);
    EXPECT_EQ(generatedPictureSize("stand.png")->height, 24);
    // What was said once in the first context is said again in the second.
    EXPECT_FALSE(loadParticleConfig("gone.plist"));
    reportParticleBudget("busy.plist");
    // One line from each context. If the record of what was already reported carried over, the
    // count would stay at 1.
    EXPECT_EQ(linesSaying("gone.plist"), 2);
    EXPECT_EQ(linesSaying("busy.plist"), 2);
    EXPECT_GT(static_cast<int>(logLines.size()), linesBefore);

    // A picture of the first context let go now gives its bytes back there,
    // not here.
    EXPECT_GT(decodedPictureBytes(), 0u);
    // The new placeholder keeps this total above zero, so bytes wrongly taken off here by the
    // releases below would show as a change.
    const size_t now = decodedPictureBytes();
    stand.reset();
    mine.reset();
    brush.reset();
    EXPECT_EQ(decodedPictureBytes(), now);
}

TEST_F(ContextTest, KeepingEveryResamplingNestsAndEndsWithItsGuard) {
    for (const char* name : {"a.png", "b.png", "c.png"}) solidPicture(name, 30, 30, 0.2, 0.4, 0.6);
    Layer* layer = runLayer();
    // A picture seen for the first time, drawn in one frame.
    auto show = [&](const char* name) {
        // Each call needs a name not shown before, because the counts below depend on a first
        // sight. The sprite is removed again so that later frames do not draw it.
        Sprite* s = Sprite::create(name);
        s->setPosition(200, 200);
        s->setRotation(23);
        layer->addChild(s);
        draw();
        s->removeFromParent();
    };
    show("a.png");
    EXPECT_EQ(keptResamplings(), 0u) << "seen once, not kept unless a guard keeps every one";
    {
        KeepEveryResampling outer;
        {
            KeepEveryResampling inner;
            // A guard made with false asks for nothing, and its end must not undo the switch of
            // the guards around it.
            KeepEveryResampling notAsked(false);
        }
        show("b.png");
        EXPECT_EQ(keptResamplings(), 1u) << "the inner guard's end leaves the outer one's switch";
    }
    // Two frames begun without drawing b.png are enough for its kept copy to be dropped, which
    // brings the count back to zero for the next part.
    beginResampleFrame();
    beginResampleFrame();
    ASSERT_EQ(keptResamplings(), 0u);
    try {
        KeepEveryResampling keep;
        // Unwinding destroys the guard before the handler runs, so the switch must already be off
        // when c.png is shown.
        throw std::runtime_error("a paint that fails");
    } catch (const std::runtime_error&) {
    }
    show("c.png");
    EXPECT_EQ(keptResamplings(), 0u) << "a throw does not leave the switch on";
}

}  // namespace
}  // namespace engine::testing
