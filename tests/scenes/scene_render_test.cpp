// Every scene of the table draws the same pixels from kept resamplings as
// from pictures resampled afresh, a second into the scene and as it goes on.
#include <cstring>
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/resample_cache.h"
#include "game_test.h"

namespace mandap::testing {
namespace {

class SceneRenderTest : public GameTest {};

std::vector<unsigned char> drawn(engine::Renderer& renderer, bool keep) {
    engine::renderSettings().keepResampled = keep;
    renderer.drawFrame(engine::Director::instance().getRunningScene());
    cairo_surface_t* f = renderer.frame();
    const unsigned char* data = cairo_image_surface_get_data(f);
    return {data, data + cairo_image_surface_get_stride(f) * cairo_image_surface_get_height(f)};
}

TEST_F(SceneRenderTest, KeptResamplingsDrawEveryScenesFramesUnchanged) {
    int scenesKeeping = 0;
    for (const SceneRow& row : sceneTable()) {
        SCOPED_TRACE(row.name);
        freshGame();
        engine::installCanvasRendering();
        setFirstSceneFactory(row.create);
        ASSERT_TRUE(launch());
        seconds(1);
        engine::Renderer renderer(768, 1024);
        renderer.setRegionRedraws(false);  // every frame drawn, to compare
        // Seen, kept, reused, and a few frames on while the scene moves.
        for (int frame = 0; frame < 6; ++frame) {
            SCOPED_TRACE(frame);
            std::vector<unsigned char> kept = drawn(renderer, true);
            std::vector<unsigned char> fresh = drawn(renderer, false);
            EXPECT_TRUE(kept == fresh);
            // The fresh frame let the kept resamplings go; two kept frames
            // keep them again, for the next comparison to reuse.
            drawn(renderer, true);
            drawn(renderer, true);
            frames(1);
        }
        scenesKeeping += engine::keptResamplings() > 0;
    }
    // Most scenes squeeze their layer, so the comparison met kept pictures.
    EXPECT_GE(scenesKeeping, 10);
}

}  // namespace
}  // namespace mandap::testing
