// The application object: what launch leaves in the store, the globals and the
// view, which windows count as tall phones, and the trip to the background.

#include <gmock/gmock.h>

#include "app/keys.h"
#include "engine/render/renderer.h"
#include "game_test.h"
#include "scenes/menus/loading_screen.h"

namespace mandap::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Prepares the store, the globals and the window size, calls launch() and reads back what it left
// in the store, the audio log and the director. Whether a launch counts as the first depends on
// the flag under keys::VedioAdShow, so tests choose the branch by writing that flag or leaving it
// out. Tests that try several windows start a new game for each launch. The background tests go on
// from a launched game and drive the application object's own enter and leave calls.
class LaunchTest : public GameTest {};

TEST_F(LaunchTest, FirstLaunchOnAnEmptyStore) {
    ASSERT_TRUE(launch());

    engine::Store& store = engine::store();
    EXPECT_TRUE(store.getBool(keys::VedioAdShow));
    for (int a = 1; a <= 7; ++a) {
        // The key's presence is checked apart from its value, since a default returned for a
        // missing key could pass for a written 0.
        EXPECT_TRUE(store.has(keys::LVVedio(a))) << a;
        EXPECT_EQ(store.getInt(keys::LVVedio(a)), 0) << a;
    }
    EXPECT_TRUE(store.has(keys::AdScaleRatio));
    EXPECT_FLOAT_EQ(store.getFloat(keys::AdScaleRatio), 1.0f);
    EXPECT_TRUE(store.has(keys::isAdLoaded));
    EXPECT_FALSE(store.getBool(keys::isAdLoaded));

    // The list is exact and in order: the music starts, then its volume is set, and nothing else
    // reaches the audio at launch.
    EXPECT_THAT(audio().events(), ElementsAre("music Bg_Sound.mp3", "music-volume 1"));
    EXPECT_THAT(soundsAsked.asked, ElementsAre("Bg_Sound.mp3 loop"));
    EXPECT_TRUE(audio().isMusicPlaying());
    for (int s : {Dress_M, Nose_Ring, Eye_Ring, Blush, Eye_Sahdow, eye_ball, Eye_Lash, lips_stick,
                  Neck_Less, Tikoo, Hair, bindi}) {
        EXPECT_EQ(s, -1);
    }
    EXPECT_TRUE(isIphone5);
    // The first scene runs at once, not through a transition.
    EXPECT_EQ(sceneName(), "LoadingScreen");
    EXPECT_FALSE(engine::Director::instance().isInTransition());
}

TEST_F(LaunchTest, LaterLaunchesOpenTheLastFourActivitiesButKeepTheFirstThreeLocks) {
    engine::Store& store = engine::store();
    // With this flag in the store the launch takes the branch for later runs.
    store.setBool(keys::VedioAdShow, true);
    store.setInt(keys::LVVedio(2), 1);
    store.setInt(keys::LVVedio(5), 1);
    store.setFloat(keys::AdScaleRatio, 0.91f);
    store.setBool(keys::isAdLoaded, true);

    ASSERT_TRUE(launch());

    EXPECT_EQ(store.getInt(keys::LVVedio(2)), 1);
    // Activity 5 is among the last four, so its stored 1 is overwritten with 0, while the 1 of
    // activity 2 stays.
    EXPECT_EQ(store.getInt(keys::LVVedio(5)), 0);
    // The ad scale and the loaded flag are reset on every launch, whatever the last run stored.
    EXPECT_FLOAT_EQ(store.getFloat(keys::AdScaleRatio), 1.0f);
    EXPECT_FALSE(store.getBool(keys::isAdLoaded));
    // Launch leaves "LV1Vedio" and "LV3Vedio" unwritten once the flags are set up.
    EXPECT_FALSE(store.has(keys::LVVedio(1)));
}

TEST_F(LaunchTest, AStaleLockFromAFirstRunThatNeverFinishedIsCleared) {
    // "VedioAdShow" not yet written: the first-launch branch runs again.
    engine::store().setInt(keys::LVVedio(3), 1);
    ASSERT_TRUE(launch());
    // A later launch would have kept the lock of activity 3, as it is one of the first three. The
    // first-launch branch writes 0 to all seven.
    EXPECT_EQ(engine::store().getInt(keys::LVVedio(3)), 0);
}

TEST_F(LaunchTest, DesignSizeFollowsTheWindowShape) {
    struct Case {
        float w, h;
        engine::Size design;
    };
    // Only a window wider than it is high gets 1024 x 768. The square one counts as upright, and
    // the size in pixels has no effect.
    const Case cases[] = {
        {1024, 768, {1024, 768}}, {2208, 1242, {1024, 768}}, {800, 800, {768, 1024}},
        {768, 1024, {768, 1024}}, {640, 1136, {768, 1024}},
    };
    for (const Case& c : cases) {
        freshGame();
        ASSERT_TRUE(launch(c.w, c.h));
        EXPECT_EQ(engine::Director::instance().designSize().width, c.design.width)
            << c.w << "x" << c.h;
        EXPECT_EQ(engine::Director::instance().designSize().height, c.design.height)
            << c.w << "x" << c.h;
    }
}

TEST_F(LaunchTest, CheckDeviceKnowsTheThreeTallPhonesInBothOrientations) {
    struct Case {
        float w, h;
        bool tall;
    };
    // The match is on exact sizes, not on shape: 1136 x 641 fails by one pixel, and 1920 x 1080
    // fails though it has the same 16:9 shape as 2208 x 1242.
    const Case cases[] = {
        {1136, 640, true},  {640, 1136, true},   {1334, 750, true},  {750, 1334, true},
        {2208, 1242, true}, {1242, 2208, true},  {1024, 768, false}, {768, 1024, false},
        {1136, 641, false}, {1920, 1080, false},
    };
    for (const Case& c : cases) {
        // checkDevice() only ever raises the flag, so it must be lowered before each case or the
        // first tall phone would decide all the later ones.
        isIphone5 = false;
        engine::Director::instance().setWindowSize(c.w, c.h);
        AppDelegate::checkDevice();
        EXPECT_EQ(isIphone5, c.tall) << c.w << "x" << c.h;
    }
    // Any other size leaves the flag alone rather than clearing it.
    isIphone5 = true;
    engine::Director::instance().setWindowSize(1024, 768);
    AppDelegate::checkDevice();
    EXPECT_TRUE(isIphone5);
}

TEST_F(LaunchTest, FirstFrameIsTheChosenDesignSizeAndOpaque) {
    // The frame the host shows: the design size the launch chose, with a full
    // 8-bit alpha channel, and the loading scene's backdrop opaque over it.
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1024, 768}}) {
        freshGame();
        ASSERT_TRUE(launch(static_cast<float>(w), static_cast<float>(h)));
        engine::Size design = engine::Director::instance().designSize();
        // The renderer is given the design size, which equals the window size for both of these
        // windows, so the frame can be compared with w and h.
        engine::Renderer renderer(static_cast<int>(design.width), static_cast<int>(design.height));
        renderer.drawFrame(engine::Director::instance().getRunningScene());
        cairo_surface_t* frame = renderer.frame();
        EXPECT_EQ(cairo_image_surface_get_format(frame), CAIRO_FORMAT_ARGB32);
        EXPECT_EQ(cairo_image_surface_get_width(frame), w);
        EXPECT_EQ(cairo_image_surface_get_height(frame), h);
        // Cairo may still hold back drawing, so the surface is flushed before its memory is read
        // directly.
        cairo_surface_flush(frame);
        const unsigned char* px = cairo_image_surface_get_data(frame);
        // The stride is the length of a row in bytes and may include padding, so rows are stepped
        // by it and not by w * 4.
        const int stride = cairo_image_surface_get_stride(frame);
        // For a 768 x 1024 frame this is row 512, column 384, at four bytes a pixel.
        const uint32_t centre =
            *reinterpret_cast<const uint32_t*>(px + (h / 2) * stride + (w / 2) * 4);
        // ARGB32 keeps alpha in the top eight bits of a native 32-bit value, so shifting by 24
        // leaves alpha alone, whatever the byte order.
        EXPECT_EQ(centre >> 24, 255u);
    }
}

TEST_F(LaunchTest, WithoutAFirstSceneLaunchSaysSoAndFails) {
    // The factory is taken away before the launch, which then has no scene to run and must return
    // false.
    setFirstSceneFactory(nullptr);
    EXPECT_FALSE(launch());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    EXPECT_THAT(logLines, Contains(::testing::HasSubstr("no first scene")));
}

TEST_F(LaunchTest, BackgroundPausesTheSceneAndTheMusicUntilTheForeground) {
    ASSERT_TRUE(launch());
    seconds(1.0);
    // Drops the music start from the log, so that only the pause and the resume are compared
    // below.
    audio().clearEvents();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_FALSE(audio().isMusicPlaying());
    // Far longer than the loading scene lasts: nothing moves while away.
    seconds(30.0);
    EXPECT_EQ(sceneName(), "LoadingScreen");

    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_THAT(audio().events(), ElementsAre("music-pause", "music-resume"));
    // The scene picks up where it stopped: 4.1 s of it are left.
    seconds(4.0);
    EXPECT_EQ(sceneName(), "LoadingScreen");
    seconds(0.2);
    EXPECT_EQ(sceneName(), "Main_Screen");
}

TEST_F(LaunchTest, MusicSwitchedOffStaysSilentAfterTheForeground) {
    ASSERT_TRUE(launch());
    // The volume is set before the log is cleared, so a volume change made on the way back would
    // show up as an extra event.
    engine::audio().setMusicVolume(0.0f);
    audio().clearEvents();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    // The music is still paused and resumed as usual; it is the volume left at 0 that keeps it
    // silent.
    EXPECT_THAT(audio().events(), ElementsAre("music-pause", "music-resume"));
}

}  // namespace
}  // namespace mandap::testing
