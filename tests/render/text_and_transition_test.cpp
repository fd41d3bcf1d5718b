/*
 * Draws frames through the shared renderer fixture and compares chosen pixels or whole frames,
 * then writes frames as PNG and checks how failed writes end. The label tests draw first, change a
 * look or text, and draw again, clearing the label cache when they want a fresh rendering to
 * compare with. Transitions are advanced by hand and handed straight to the renderer, while the
 * other scenes run through the director. Two of the write tests fork, so that lowered rights or
 * limits stay in the child, whose exit code carries the verdict back to the parent.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/memory_budgets.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
#include "engine/render/label_drawing.h"
#include "engine/runtime/transition.h"
#include "tests/render/render_test.h"
#include "tests/support/temp_dir.h"

namespace engine::testing {
namespace {

using TextAndTransitionTest = RenderTest;

// Labels are rendered from this file, so it must be installed on the machine that runs the tests.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Across the middle of an outlined "I": black, outline, fill, outline, black.
TEST_F(TextAndTransitionTest, LabelOutlineSurroundsItsFill) {
    for (bool naive : {false, true}) {
        SCOPED_TRACE(naive ? "naive" : "cached");
        // The second pass needs its own scene; the reset drops the one the first pass left
        // running.
        Director::instance().reset();
        renderSettings().naive = naive;
        Layer* layer = runLayer();
        Label* l = Label::createWithTTF("I", kFont, 120);
        l->setTextColor(Color4B{255, 255, 255, 255});
        l->enableOutline(Color4B{255, 0, 0, 255}, 5);
        l->setPosition(300, 500);
        layer->addChild(l);
        cairo_surface_t* f = draw();
        std::string seen;
        for (int x = 200; x < 400; ++x) {
            Pixel p = designPixel(f, static_cast<float>(x), 500);
            // Red tells ink from the black background and green tells white fill from red outline.
            // A black and red edge such as r 128, g 0 still counts as R, while a red and white
            // blend such as r 255, g 128 becomes ~ and is skipped. Repeats collapse, so hundreds
            // of columns shrink to one letter per band.
            char c = p.r < 40 ? '.' : p.g > 215 ? 'W' : p.g < 40 ? 'R' : '~';
            if (c != '~' && (seen.empty() || seen.back() != c)) seen += c;
        }
        EXPECT_EQ(seen, ".RWR.");
    }
}

TEST_F(TextAndTransitionTest, LabelOpacityAndCacheFollowTheText) {
    Layer* layer = runLayer();
    Label* l = Label::createWithTTF("I", kFont, 120);
    l->setPosition(300, 500);
    l->setOpacity(128);
    layer->addChild(l);
    // White at opacity 128 over black gives about 128 in red; the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(designPixel(draw(), 300, 500).r, 128, 1);
    // A changed text is drawn anew, not from the old rendering.
    l->setString("-");
    l->setOpacity(255);
    // The point is 30 above the label's centre, inside the tall stem of the "I" but clear of the
    // thin "-". With opacity back at 255, a stale rendering would show brightly here.
    EXPECT_EQ(designPixel(draw(), 300, 530).r, 0);
}

// A label drawn from its kept rendering after any one of its looks changed
// gives the same frame as one rendered afresh: the kept rendering is found by
// every one of them.
TEST_F(TextAndTransitionTest, KeptLabelRenderingFollowsEveryLook) {
    // Each case changes one look of the same starting label, so a failure names the look that the
    // kept rendering missed.
    const struct {
        const char* what;
        std::function<void(Label*)> change;
    } cases[] = {
        {"text", [](Label* l) { l->setString("IH"); }},
        {"font size", [](Label* l) { l->setFontSize(90); }},
        {"text colour",
         [](Label* l) {
             l->setTextColor({255, 0, 0, 255});
         }},
        {"text alpha",
         [](Label* l) {
             l->setTextColor({255, 255, 255, 128});
         }},
        {"outline colour",
         [](Label* l) {
             l->enableOutline({0, 0, 255, 255}, 4);
         }},
        {"outline width",
         [](Label* l) {
             l->enableOutline({0, 255, 0, 255}, 8);
         }},
        {"tint",
         [](Label* l) {
             l->setColor({0, 255, 0});
         }},
    };
    Layer* layer = runLayer();
    auto frameOf = [&](const std::function<void(Label*)>& change, bool fresh) {
        Label* l = Label::createWithTTF("I", kFont, 120);
        l->enableOutline({0, 255, 0, 255}, 4);
        l->setPosition(300, 500);
        layer->addChild(l);
        // Puts the unchanged look in the cache first; without this draw there would be no stale
        // rendering to pick up by mistake.
        draw();
        change(l);
        if (fresh) clearLabelCache();
        cairo_surface_t* f = draw();
        cairo_surface_flush(f);
        const unsigned char* data = cairo_image_surface_get_data(f);
        // The bytes are copied out, so later draws cannot alter a result that is still to be
        // compared.
        std::vector<unsigned char> pixels(
            data, data + static_cast<size_t>(cairo_image_surface_get_stride(f)) *
                             cairo_image_surface_get_height(f));
        // Taken off the layer so that the next call's frame holds its own label alone.
        l->removeFromParent();
        return pixels;
    };
    const std::vector<unsigned char> before = frameOf([](Label*) {}, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> kept = frameOf(c.change, false);
        EXPECT_TRUE(kept == frameOf(c.change, true));
        // Guards the comparison above: if a change had no visible effect, kept and fresh would
        // agree without proving anything.
        EXPECT_FALSE(kept == before);
    }
}

// A run meets texts without end (timers, scores, a label tinted as it
// fades): the kept renderings stay within their budget, letting the least
// recently drawn go, and what is drawn after is what a fresh rendering gives.
TEST_F(TextAndTransitionTest, KeptLabelRenderingsStayWithinTheirBudget) {
    Layer* layer = runLayer();
    Label* steady = Label::createWithTTF("Score", kFont, 40);
    steady->setPosition(384, 100);
    layer->addChild(steady);
    Label* passing = Label::createWithTTF("", kFont, 200);
    passing->setPosition(384, 600);
    layer->addChild(passing);
    size_t most = 0;
    for (int n = 0; n < 60; ++n) {
        passing->setString("Level " + std::to_string(n));
        draw();
        // The peak is taken after each draw, since a check after the loop would miss an excess
        // that was trimmed later.
        most = std::max(most, keptLabelBytes());
    }
    // Sixty renderings of about 700 kB would take 40 MB.
    EXPECT_LE(most, kLabelBudget);
    // More than the two labels on screen are kept, so the budget is not met merely by dropping
    // every old rendering.
    EXPECT_GT(keptLabels(), 2u);
    auto pixels = [](cairo_surface_t* f) {
        cairo_surface_flush(f);
        const unsigned char* data = cairo_image_surface_get_data(f);
        return std::vector<unsigned char>(
            data, data + static_cast<size_t>(cairo_image_surface_get_stride(f)) *
                             cairo_image_surface_get_height(f));
    };
    // "Level 30" went long ago and is rendered again; then both afresh.
    passing->setString("Level 30");
    const std::vector<unsigned char> again = pixels(draw());
    // A frame without the text comes between, so the next one has to paint it again, and with the
    // cache emptied it must be rendered from nothing.
    passing->setString("");
    draw();
    clearLabelCache();
    passing->setString("Level 30");
    EXPECT_TRUE(again == pixels(draw()));
}

// The picture must already be registered under this name. At 768 by 1024 and centred on (384,
// 512), it covers the whole frame.
Scene* sceneOf(const std::string& picture) {
    Scene* s = Scene::create();
    Sprite* full = Sprite::create(picture);
    full->setPosition(384, 512);
    s->addChild(full);
    return s;
}

TEST_F(TextAndTransitionTest, TransitionsDrawBothScenesWithTheirEffect) {
    solidPicture("in.png", 768, 1024, 1, 0, 0);
    solidPicture("out.png", 768, 1024, 0, 0, 1);
    const Pixel red{255, 255, 0, 0}, blue{255, 0, 0, 255};
    struct Probe {
        float x, y;
        Pixel expected;
    };
    struct Case {
        const char* name;
        Transition how;
        float elapsed;
        std::vector<Probe> probes;
    };
    // The probes sit on either side of the expected edges. Sliding halfway puts the edge at 768 *
    // 0.5 = 384, so 380 is still blue and 390 is red. A quarter of the height is 256, so in the
    // split y 100 is uncovered under a raised column and y 900 above the lowered one, while y 500
    // still shows the old scene.
    const Case cases[] = {
        {"fade midpoint is the colour",
         Transition::fade(1.0f, Color3B{10, 200, 30}),
         0.5f,
         {{100, 100, {255, 10, 200, 30}}, {700, 1000, {255, 10, 200, 30}}}},
        {"fade start shows the old scene", Transition::fade(1.0f), 0.0f, {{100, 100, blue}}},
        {"fade end shows the new scene", Transition::fade(1.0f), 1.0f, {{100, 100, red}}},
        // Halfway the new scene's left edge is at the middle.
        {"slide in from the right",
         Transition::slideInR(1.0f),
         0.5f,
         {{380, 500, blue}, {390, 500, red}, {760, 500, red}}},
        // The outer columns go up, the middle one down, by a quarter of the height.
        {"split columns",
         Transition::splitCols(1.0f),
         0.25f,
         {{100, 100, red}, {100, 500, blue}, {384, 900, red}, {384, 500, blue}, {700, 100, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionScene* t = TransitionScene::create(c.how, sceneOf("in.png"), sceneOf("out.png"));
        // The director does not run this scene, so the test holds its own reference until the
        // release below. The probes use EXPECT, which lets a failing case still reach that
        // release.
        t->retain();
        t->advance(c.elapsed);
        renderer.drawFrame(t);
        for (const Probe& p : c.probes)
            EXPECT_EQ(designPixel(renderer.frame(), p.x, p.y), p.expected) << p.x << "," << p.y;
        t->release();
    }
}

TEST_F(TextAndTransitionTest, ParticlesShowNearTheirSystemInTheirColour) {
    solidPicture("engine_test_sparkle.png", 16, 16, 1, 1, 1);
    Layer* layer = runLayer();
    ParticleSystem* ps =
        ParticleSystem::create(std::string(MANDAP_TEST_FIXTURES) + "/engine/sparkle.plist");
    ps->setPosition(400, 300);
    layer->addChild(ps);
    for (int i = 0; i < 10; ++i) Director::instance().stepFrame();
    ASSERT_NE(ps->getEmitter(), nullptr);
    // Makes sure there is something to draw, so a dark frame below points to the drawing and not
    // to the emitter.
    ASSERT_FALSE(ps->getEmitter()->particles().empty());
    cairo_surface_t* f = draw();
    int lit = 0, litFar = 0;
    for (int y = 0; y < 1024; y += 2)
        for (int x = 0; x < 768; x += 2) {
            Pixel p = pixelAt(f, x, y);
            if (p.r == 0) continue;
            // Rows count down from the top while the system's position counts up, hence 1023 - y.
            // Pixel (500, 724) gives dx 100 and dy -1, and 10001 is under 40000, so it counts as
            // near.
            float dx = static_cast<float>(x) - 400, dy = static_cast<float>(1023 - y) - 300;
            (dx * dx + dy * dy < 200 * 200 ? lit : litFar)++;
        }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(litFar, 0);
}

TEST_F(TextAndTransitionTest, WritesTheFrameAsPngAndReportsAFailure) {
    solidPicture("out.png", 768, 1024, 0, 0, 1);
    Director::instance().runWithScene(sceneOf("out.png"));
    draw();
    std::string path = ::testing::TempDir() + "render_frame.png";
    ASSERT_TRUE(renderer.writePng(path));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(pixelAt(back, 10, 10), (Pixel{255, 0, 0, 255}));
    cairo_surface_destroy(back);
    // Drops earlier lines so that the count below covers the failed write alone.
    logLines.clear();
    EXPECT_FALSE(renderer.writePng("/nonexistent/folder/frame.png"));
    EXPECT_EQ(logLines.size(), 1u);
    std::string reason;
    // The reason is optional: the call above leaves it out and still logs its failure, and this
    // one receives the system's text.
    EXPECT_FALSE(renderer.writePng("/nonexistent/folder/frame.png", &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

TEST_F(TextAndTransitionTest, FolderThatMayNotBeWrittenGivesTheSystemsReason) {
    draw();
    TempDir dir;
    // Nobody gets write permission, but others keep read and search because the child may run as
    // another user.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                        std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // The child gives up root for good, so it must be a separate process; the parent keeps the
    // rights it needs to restore the folder.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Root may write anywhere; the test plays a player's account.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        std::string reason;
        bool written = renderer.writePng(dir.file("frame.png"), &reason);
        // _exit skips the destructors and the test framework's own ending, which belong to the
        // parent. Code 0 means refused with the right reason, 1 a wrong outcome, and 3 above that
        // root could not be given up.
        _exit(!written && reason == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // folder locked.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Files and folders directly in `dir`: what a failed write left beside its name.
long entriesIn(const std::filesystem::path& dir) {
    return std::distance(std::filesystem::directory_iterator(dir),
                         std::filesystem::directory_iterator());
}

// A disk that fills up mid-picture: the name never holds a cut-short PNG, and
// nothing is left beside it.
TEST_F(TextAndTransitionTest, PictureThatCannotBeWrittenWholeLeavesNothingBehind) {
    solidPicture("noise.png", 768, 1024, 0.3f, 0.6f, 0.2f);
    Director::instance().runWithScene(sceneOf("noise.png"));
    draw();
    TempDir dir;
    std::string path = dir.file("frame.png");
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the fork.
    std::ofstream(path) << "the previous picture";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the file size limit raises this signal, which would kill the child; ignored,
        // it lets the write fail with an error that can be reported.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit in bytes. A PNG of a full frame is longer than 100 bytes even in one
        // colour, so the write breaks off partway.
        rlimit small{100, 100};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string reason;
        bool written = renderer.writePng(path, &reason);
        _exit(!written && reason == "File too large" ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(path);
    std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(kept, "the previous picture");
    // The one entry is the previous picture; a leftover partial file would make it two.
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

// A shot's name held by a pipe or a folder (or a device, which a test must not
// risk) is left as it is: the rename would have put the picture in its place.
TEST_F(TextAndTransitionTest, NameThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    draw();
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.png").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("folder.png"));
    struct Case {
        const char* name;
        const char* reason;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"pipe.png", "it is not a regular file", std::filesystem::file_type::fifo},
        {"folder.png", "it is a folder", std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(renderer.writePng(dir.file(c.name), &reason));
        EXPECT_EQ(reason, c.reason);
        // Looks at the name itself without following links, so a file put in place of the pipe or
        // folder would show as a different type.
        EXPECT_EQ(std::filesystem::symlink_status(dir.file(c.name)).type(), c.type);
    }
    // Just the pipe and the folder: the refused writes left no extra file.
    EXPECT_EQ(entriesIn(dir.path()), 2);
}

}  // namespace
}  // namespace engine::testing
