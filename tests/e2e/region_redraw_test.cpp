// Drawing only what changed gives every frame of the tour (every scene, its
// strokes, particles, transitions and menus) the pixels a whole redraw gives;
// and the tour meets no picture, sound, particle file or font it cannot use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "host/desktop/runner.h"
#include "host/desktop/session.h"
#include "tests/support/asset_fault_watch.h"
#include "tests/support/temp_dir.h"

namespace {

// Compares row by row with memcmp and looks at single pixels only in the first row that differs,
// so x and y come back as the first difference in reading order. Both surfaces are walked with the
// stride of the first, so the two renderers must have the same size and pixel format, at four
// bytes a pixel. When the frames are equal, y is left at the height.
bool samePixels(const engine::Renderer& a, const engine::Renderer& b, int& x, int& y) {
    cairo_surface_t* fa = a.frame();
    cairo_surface_t* fb = b.frame();
    const int stride = cairo_image_surface_get_stride(fa);
    const unsigned char* pa = cairo_image_surface_get_data(fa);
    const unsigned char* pb = cairo_image_surface_get_data(fb);
    for (y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(pa + y * stride);
        const auto* rb = reinterpret_cast<const uint32_t*>(pb + y * stride);
        if (std::memcmp(ra, rb, static_cast<size_t>(a.width()) * 4) == 0) continue;
        // The loop needs no bound: memcmp has just found a difference within this row's width.
        for (x = 0; ra[x] == rb[x]; ++x) {
        }
        return false;
    }
    return true;
}

TEST(RegionRedraws, DrawEveryFrameOfTheTourAsAWholeRedrawDoes) {
    TempDir dir;
    // The tour writes its screenshots where it runs.
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // The tour's photos stay in its folder, out of the real home.
    setenv("XDG_PICTURES_DIR", dir.file("Pictures").c_str(), 1);
    desktop::Options options;
    options.headless = true;
    options.storePath = dir.file("s.db");
    options.assetDir = MANDAP_ASSET_DIR;
    options.script = std::string(MANDAP_SCRIPTS) + "/tour.txt";
    desktop::Script script;
    std::string error;
    ASSERT_TRUE(desktop::loadScript(options.script, script, error)) << error;

    std::ostringstream trace, out, err;
    desktop::Session session(options, trace);
    AssetFaultWatch assetFaults;  // after the session's own log route
    session.trace().setRecording(true);
    engine::Renderer regions(options.width, options.height), whole(options.width, options.height);
    whole.setRegionRedraws(false);
    long frames = 0, still = 0, differing = 0;
    std::string firstDifference;
    engine::Director::instance().setDrawHook([&](engine::Scene* scene) {
        regions.drawFrame(scene);
        whole.drawFrame(scene);
        ++frames;
        still += !regions.frameChanged();
        int x = 0, y = 0;
        if (!samePixels(regions, whole, x, y) && differing++ == 0) {
            firstDifference = "frame " + std::to_string(frames) + " of " +
                              (scene ? scene->sceneName() : "no scene") + ", pixel " +
                              std::to_string(x) + "," + std::to_string(y);
            if (const char* d = std::getenv("MANDAP_REDRAW_DIFF")) {
                regions.writePng(std::string(d) + "/regions.png");
                whole.writePng(std::string(d) + "/whole.png");
            }
        }
    });
    session.launch();
    desktop::Runner runner(session, out, err);
    EXPECT_EQ(runner.run(script, options.script), desktop::kExitOk) << err.str();
    engine::Director::instance().setDrawHook(nullptr);

    EXPECT_EQ(assetFaults.faults, std::vector<std::string>());
    EXPECT_EQ(differing, 0) << "first at " << firstDifference;
    // The tour is long, and much of it stands still between animations.
    EXPECT_GT(frames, 5000);
    EXPECT_GT(still, frames / 20);
    const long part = static_cast<long>(regions.partFrames());
    EXPECT_GT(part, frames / 20);
    std::printf("%ld frames: %ld unchanged, %ld drawn in part\n", frames, still, part);
    ASSERT_EQ(chdir(previous), 0);
    free(previous);
}

}  // namespace
