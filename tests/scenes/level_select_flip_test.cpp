// The level select's logo flips over through a scale of 0 every few seconds:
// every frame of its cycle is drawn, whatever scale the flip passes through.

#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"
#include "puzzle_test.h"
#include "scenes/puzzle/level_select.h"

namespace mandap::testing {
namespace {

class LevelSelectFlipTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        engine::installCanvasRendering();
        ASSERT_TRUE(launch());
        screen = open<Levle_Screen>();
        ASSERT_NE(screen, nullptr);
        for (engine::Node* n : screen->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n);
                s && s->getPictureFile() == "coollogo.png")
                logo = s;
        ASSERT_NE(logo, nullptr);
    }
    void drawExpectingIt(const std::string& when) {
        renderer.drawFrame(engine::Director::instance().getRunningScene());
        EXPECT_TRUE(renderer.frameDrawn()) << when;
        EXPECT_EQ(cairo_surface_status(renderer.frame()), CAIRO_STATUS_SUCCESS) << when;
    }

    std::vector<unsigned char> pixels() const {
        cairo_surface_t* f = renderer.frame();
        cairo_surface_flush(f);
        const unsigned char* data = cairo_image_surface_get_data(f);
        return {data, data + cairo_image_surface_get_stride(f) * cairo_image_surface_get_height(f)};
    }

    Levle_Screen* screen = nullptr;
    engine::Sprite* logo = nullptr;
    engine::Renderer renderer{768, 1024};
};

// Every x-scale the flip can pass through, down to the smallest either side
// of 0, and the logo shows again once it is back to full width.
TEST_F(LevelSelectFlipTest, TheFlipAtEveryPhaseIsDrawn) {
    logo->stopAllActions();
    logo->setScaleY(1.0f);
    std::vector<float> scales;
    for (int i = -200; i <= 200; ++i) scales.push_back(static_cast<float>(i) / 200.0f);
    for (float tiny = 1e-1f; tiny > 1e-12f; tiny /= 3.0f) {
        scales.push_back(tiny);
        scales.push_back(-tiny);
    }
    for (float s : scales) {
        logo->setScaleX(s);
        drawExpectingIt("logo x-scale " + std::to_string(s));
    }
    const std::vector<unsigned char> flat = pixels();
    logo->setScaleX(1.0f);
    drawExpectingIt("back to full width");
    EXPECT_TRUE(pixels() != flat) << "the logo shows";
    logo->setScaleX(1e-7f);
    drawExpectingIt("flat again");
    EXPECT_TRUE(pixels() == flat) << "the logo is gone again";
}

}  // namespace
}  // namespace mandap::testing
