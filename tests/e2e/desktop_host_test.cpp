// The desktop's host: headless it records and completes rewarded videos on the
// next frame; in a window its placeholders hold input for their time.
#include "host/desktop/desktop_host.h"

#include "app/host_callbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

#include "app/globals.h"
#include "app/host.h"
#include "engine/runtime/director.h"
#include "engine/services/memory_store.h"
#include "engine/services/recording_platform.h"
#include "engine/services/services.h"
#include "host/desktop/runner.h"
#include "host/desktop/window_host.h"

using desktop::DesktopHost;

namespace {

// Swaps an in-memory store and a recording platform in behind the game's global setters, so a test
// can read back what the host's callbacks wrote and which messages were shown. Both objects are
// members, so their addresses hold for as long as the test runs.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setStore(&store_);
        engine::setPlatform(&platform_);
        // The video tests watch the key LV3Vedio, the one that carries this level's number.
        WhichLevel = 3;
    }
    // The setters were given pointers to members of this fixture, so they are cleared before those
    // members are destroyed. WhichLevel is a global that outlives the test and goes back to 1 for
    // whichever test runs next.
    void TearDown() override {
        engine::setStore(nullptr);
        engine::setPlatform(nullptr);
        WhichLevel = 1;
    }
    engine::MemoryStore store_;
    engine::RecordingPlatform platform_;
};

}  // namespace

// Plays the same request with a video that succeeds and one that fails. Success turns the key from
// 1 to 0. Failure leaves it at 1 and shows one message.
TEST_F(DesktopHostTest, HeadlessVideoCompletesOnlyAtTheNextFrame) {
    for (bool fails : {false, true}) {
        store_.setInt("LV3Vedio", 1);
        // Both passes share the fixture's platform, and the failing pass compares the whole
        // message list, so nothing may be left over from the pass before.
        platform_.messages.clear();
        DesktopHost desk({.window = false, .videoFails = fails});
        std::vector<std::string> seen;
        desk.setCallObserver([&](const std::string& l) { seen.push_back(l); });
        desk.install();

        host().showRewardedVideo();
        EXPECT_EQ(seen, std::vector<std::string>{"ShowRewardedVideo"});
        EXPECT_FALSE(desk.holdsInput());
        EXPECT_EQ(store_.getInt("LV3Vedio"), 1) << "delivered inside the game's own call";

        // Stands for the start of the next frame, the first moment at which the game may hear how
        // the video ended.
        desk.deliverDue();
        if (fails) {
            EXPECT_EQ(store_.getInt("LV3Vedio"), 1);
            EXPECT_EQ(platform_.messages, std::vector<std::string>{"Video Ads not available!"});
        } else {
            EXPECT_EQ(store_.getInt("LV3Vedio"), 0);
            EXPECT_TRUE(platform_.messages.empty());
        }
        // Once only.
        store_.setInt("LV3Vedio", 1);
        // With the key put back to 1, a completion delivered a second time would show as a 0.
        desk.deliverDue();
        EXPECT_EQ(store_.getInt("LV3Vedio"), 1);
    }
}

// With videoManual the passing of frames answers nothing: after 600 deliveries the key is still 1
// and no message was shown. The direct call to VideoDone is what clears the key.
TEST_F(DesktopHostTest, ManualVideoWaitsForTheScriptsAnswer) {
    store_.setInt("LV3Vedio", 1);
    DesktopHost desk({.window = false, .videoManual = true});
    desk.install();
    host().showRewardedVideo();
    for (int frame = 0; frame < 600; ++frame) desk.deliverDue();
    EXPECT_EQ(store_.getInt("LV3Vedio"), 1);
    EXPECT_TRUE(platform_.messages.empty());
    VideoDone();  // what `host VideoDone` calls
    EXPECT_EQ(store_.getInt("LV3Vedio"), 0);
}

// A recorded call is its name plus, where there is one, its first argument: the alert keeps its
// title and drops the message and buttons. The alert also has to return "1" at once, since
// headless there is nobody to press a button.
TEST_F(DesktopHostTest, HeadlessCallsAreRecordedInTheTraceWords) {
    DesktopHost desk({.window = false});
    desk.install();
    host().displayInterstitial();
    host().exitPopup();
    host().vibrate(60);
    EXPECT_EQ(host().showNativeAlert("Title", "m", "a", "b", ""), "1");
    EXPECT_THAT(desk.calls(), ::testing::ElementsAre("displayInterstitial", "ExitPopup",
                                                     "vibrate 60", "showNativeAlert Title"));
    // Headless, the calls above are recorded without their effects: no placeholder takes the
    // input, the exit popup asks for no quit, and the vibration leaves no shake to draw.
    EXPECT_FALSE(desk.holdsInput());
    EXPECT_FALSE(desk.quitRequested());
    EXPECT_EQ(desk.takeShake(), std::make_pair(0, 0));
    desk.uninstall();
    EXPECT_NE(&host(), nullptr);
}

TEST_F(DesktopHostTest, WindowPlaceholdersHoldInputForTheirTime) {
    DesktopHost desk({.window = true});
    desk.install();
    // Clicks below are given in pixels of this frame, so its size has to be known before the first
    // one.
    desk.setFrameSize(768, 1024);

    host().displayInterstitial();
    EXPECT_TRUE(desk.holdsInput());
    // The two steps bracket a two-second ad: still up after 1.9 seconds, gone after 1.9 + 0.2 =
    // 2.1.
    desk.advance(1.9);
    EXPECT_TRUE(desk.holdsInput());
    desk.advance(0.2);
    EXPECT_FALSE(desk.holdsInput());

    host().displayInterstitial();
    desk.click(10, 10);  // a click closes an ad early
    EXPECT_FALSE(desk.holdsInput());

    store_.setInt("LV3Vedio", 1);
    host().showRewardedVideo();
    desk.click(384, 512);  // a rewarded video cannot be skipped
    desk.backKey();
    desk.advance(2.9);
    // Delivering while the video still runs must not reward early, so the key is checked to be 1
    // before the last step.
    desk.deliverDue();
    EXPECT_TRUE(desk.holdsInput());
    EXPECT_EQ(store_.getInt("LV3Vedio"), 1);
    // Brings the video to 2.9 + 0.2 = 3.1 seconds. The input is free again from here, while the
    // reward is looked for after the next deliverDue, as in the headless case.
    desk.advance(0.2);
    EXPECT_FALSE(desk.holdsInput());
    desk.deliverDue();
    EXPECT_EQ(store_.getInt("LV3Vedio"), 0);
}

// Opens the dialog three times and answers with No, the back key and Yes. Yes comes last because
// the first two rounds check that no quit was requested yet.
TEST_F(DesktopHostTest, ExitDialogQuitsOnlyOnYes) {
    DesktopHost desk({.window = true});
    desk.install();
    desk.setFrameSize(768, 1024);
    // Yes is left of centre and No right of it, just under the middle.
    const double buttonY = 1024 * 0.555;

    host().exitPopup();
    desk.advance(60);  // the dialog waits for an answer
    // A click far above the row of buttons is no answer, so the dialog stays up.
    desk.click(384, 100);
    EXPECT_TRUE(desk.holdsInput());
    // On the 768 wide frame No is hit at x = 506.88 and Yes, further down, at 261.12, either side
    // of the centre at 384. Both use y = 568.32.
    desk.click(768 * 0.66, buttonY);
    EXPECT_FALSE(desk.holdsInput());
    EXPECT_FALSE(desk.quitRequested());

    host().exitPopup();
    desk.backKey();
    EXPECT_FALSE(desk.holdsInput());
    EXPECT_FALSE(desk.quitRequested());

    host().exitPopup();
    desk.click(768 * 0.34, buttonY);
    EXPECT_TRUE(desk.quitRequested());
}

TEST_F(DesktopHostTest, OverlayDrawsOnlyWhileAPlaceholderShows) {
    DesktopHost desk({.window = true});
    desk.install();
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    // Reads the middle pixel of the frame. The flush makes cairo finish its drawing before the
    // memory is read, and the index takes rows as packed: a 768 pixel ARGB32 row is 3072 bytes,
    // with no padding.
    auto centre = [&] {
        cairo_surface_flush(frame);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(frame));
        return px[512 * 768 + 384];
    };
    EXPECT_FALSE(desk.drawOverlay(frame));
    // Cairo hands out a new image surface cleared to zero, so a zero pixel means the overlay left
    // the frame alone.
    EXPECT_EQ(centre(), 0u);
    host().exitPopup();
    EXPECT_TRUE(desk.drawOverlay(frame));
    EXPECT_NE(centre(), 0u);
    cairo_surface_destroy(frame);
}

// Every takeShake uses up one frame of the shake. During kShakeFrames calls the offset must differ
// from zero on at least one axis, and the call after them must give no offset, so the picture
// comes to rest where it belongs.
TEST_F(DesktopHostTest, VibrationShakesForAFewFramesThenRests) {
    DesktopHost desk({.window = true});
    desk.install();
    host().vibrate(60);
    int moved = 0;
    for (int i = 0; i < DesktopHost::kShakeFrames; ++i) {
        auto [dx, dy] = desk.takeShake();
        if (dx != 0 || dy != 0) ++moved;
    }
    EXPECT_EQ(moved, DesktopHost::kShakeFrames);
    EXPECT_EQ(desk.takeShake(), std::make_pair(0, 0));
}

// Design points count y upwards from the bottom, view points downwards from the top, and each axis
// has its own scale. Here x is halved and y doubled: (384, 256) becomes x = 192 and y = 2048 - 512
// = 1536.
TEST(DesignToView, DesignPointsBecomeViewPixelsFromTheTopLeft) {
    const engine::Size design(768, 1024), window(384, 2048);
    using desktop::Runner;
    EXPECT_EQ(Runner::designToView({0, 0}, design, window), engine::Vec2(0, 2048));
    EXPECT_EQ(Runner::designToView({768, 1024}, design, window), engine::Vec2(384, 0));
    EXPECT_EQ(Runner::designToView({384, 256}, design, window), engine::Vec2(192, 1536));
}

// The first size fits, as 1024 is below 1032. On a screen 720 high the factor is 720 / 1024, so
// the width becomes 768 * 720 / 1024 = 540. The 100 by 100 window stays as it is despite the room.
TEST(FitWindow, ShrinksToTheScreenKeepingTheAspectNeverGrows) {
    int w = 0, h = 0;
    desktop::fitWindow(768, 1024, 1904, 1032, w, h);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    desktop::fitWindow(768, 1024, 1904, 720, w, h);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(w, 540);
    desktop::fitWindow(100, 100, 1904, 1032, w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
}

// A changed box of the frame, shown scaled, must reach every window pixel
// whose filter reads one of its pixels (the two frame pixels nearest the
// window pixel's centre on each axis), and stay inside the window.
TEST(FrameBoxInWindow, CoversEveryWindowPixelTheChangedPixelsReach) {
    struct Case {
        int windowW, windowH;
    };
    const Case windows[] = {{384, 512}, {540, 720}, {1000, 700}, {768, 1024}, {1536, 2048}};
    // Boxes are half-open, so {767, 1023, 768, 1024} is the single last pixel of the frame. Boxes
    // touching the edges test the clipping to the window as well.
    const engine::PixelBox boxes[] = {
        {0, 0, 1, 1}, {100, 200, 300, 401}, {767, 1023, 768, 1024}, {5, 900, 768, 1024}};
    for (const Case& w : windows) {
        for (const engine::PixelBox& b : boxes) {
            SCOPED_TRACE(std::to_string(w.windowW) + "x" + std::to_string(w.windowH) + " box " +
                         std::to_string(b.x0) + "," + std::to_string(b.y0));
            engine::PixelBox out = desktop::frameBoxInWindow(b, 768, 1024, w.windowW, w.windowH);
            EXPECT_GE(out.x0, 0);
            EXPECT_GE(out.y0, 0);
            EXPECT_LE(out.x1, w.windowW);
            EXPECT_LE(out.y1, w.windowH);
            // Works out independently which two frame pixels the filter reads. Shrunk to 384,
            // window pixel 0 has its centre at 0.5 * 2 - 0.5 = 0.5 and reads 0 and 1. Enlarged to
            // 1536 the centre is -0.25, which floor turns into -1, so it reads -1 and 0; a plain
            // cast would give 0 and 1.
            auto reaches = [](int window, int frame, int pixel, int lo, int hi) {
                double centre = (pixel + 0.5) * frame / window - 0.5;
                int tap = static_cast<int>(std::floor(centre));
                return (tap >= lo && tap < hi) || (tap + 1 >= lo && tap + 1 < hi);
            };
            // The check runs one way: a reached column must lie in the box, but a box somewhat
            // larger than needed passes too.
            for (int x = 0; x < w.windowW; ++x)
                if (reaches(w.windowW, 768, x, b.x0, b.x1)) {
                    EXPECT_TRUE(x >= out.x0 && x < out.x1) << "column " << x;
                }
            for (int y = 0; y < w.windowH; ++y)
                if (reaches(w.windowH, 1024, y, b.y0, b.y1)) {
                    EXPECT_TRUE(y >= out.y0 && y < out.y1) << "row " << y;
                }
        }
    }
    EXPECT_TRUE(desktop::frameBoxInWindow({}, 768, 1024, 384, 512).empty());
}

// SDL reports the mouse in window coordinates while the director is told the
// drawable's pixels: after a resize, on a dense screen or in a window stretched
// wide, the same spot of the picture must reach the same design point.
TEST(WindowToView, MouseLandsOnTheDesignPointWhateverTheWindow) {
    struct Case {
        const char* name;
        int windowW, windowH, outputW, outputH;
        int buttonX, buttonY;  // where design (384, 160) shows, in window coordinates
    };
    // Design y = 160 lies 1024 - 160 = 864 below the top. In a window 800 high that is 800 * 864 /
    // 1024 = 675, and in one 512 high it is 432. The dense screen keeps the mouse position of the
    // narrow window though its output has twice the pixels.
    const Case cases[] = {
        {"as opened", 768, 1024, 768, 1024, 384, 864},
        {"resized narrow", 400, 800, 400, 800, 200, 675},
        {"dense screen", 400, 800, 800, 1600, 200, 675},
        {"stretched wide", 1024, 512, 1024, 512, 512, 432},
    };
    engine::Director& director = engine::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director.setWindowSize(static_cast<float>(c.outputW), static_cast<float>(c.outputH));
        director.setDesignSize(768, 1024);
        auto design = [&](int x, int y) {
            return director.viewToDesign(
                desktop::windowToView(x, y, c.windowW, c.windowH, c.outputW, c.outputH));
        };
        EXPECT_EQ(design(c.buttonX, c.buttonY), engine::Vec2(384, 160));
        // Opposite corners show the flip of y: the top left of the window is design (0, 1024), the
        // bottom right is (768, 0).
        EXPECT_EQ(design(0, 0), engine::Vec2(0, 1024));
        EXPECT_EQ(design(c.windowW, c.windowH), engine::Vec2(768, 0));
    }
    // The director is one instance for the whole test program, so the sizes set here must not
    // reach later tests.
    director.reset();
}
