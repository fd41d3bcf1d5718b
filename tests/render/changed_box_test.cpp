// A picture that is mostly clear (a pair of closed eyes laid over a whole
// figure) changes the frame only where its content lies, and the frame drawn
// again only there is the frame drawn whole, also while other changes cut
// across the picture's clear parts.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    return {data, data + cairo_image_surface_get_stride(s) / 4 * cairo_image_surface_get_height(s)};
}

class ChangedBox : public RenderTest {};

TEST_F(ChangedBox, AMostlyClearPictureChangesOnlyWhereItsContentLies) {
    PicturePtr bg = solidPicture("bg.png", 768, 1024, 0.9, 0.7, 0.5);
    const_cast<Picture*>(bg.get())->opaque = true;
    // A figure-sized picture, clear but for two soft eyes.
    PicturePtr eyes = makePicture("eyes.png", 520, 760);
    cairo_t* cr = cairo_create(eyes->surface());
    cairo_set_source_rgba(cr, 0.3, 0.1, 0.1, 0.8);
    for (double x : {210.0, 300.0}) {
        cairo_arc(cr, x, 300, 14, 0, 6.2831853);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    addPicture("eyes.png", eyes);
    discPicture("disc.png", 60);

    Layer* layer = runLayer();
    // Squeezed, as the game's layers are, so every picture is resampled.
    layer->setScale(1.0f, 0.91f);
    layer->setPosition(0, 46.1f);
    Sprite* back = Sprite::create("bg.png");
    back->setPosition(384, 512);
    layer->addChild(back);
    Sprite* closed = Sprite::create("eyes.png");
    closed->setPosition(300.4f, 480.2f);
    layer->addChild(closed);
    // A disc passing over the eyes' clear parts and their content.
    Sprite* disc = Sprite::create("disc.png");
    layer->addChild(disc);

    Renderer whole(768, 1024);
    whole.setRegionRedraws(false);
    const long eyesBox = 0.91 * 150 * 60;  // the two eyes' box, with room to spare
    uint64_t changed = 0;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        closed->setVisible(step % 5 >= 3);
        // Still while the eyes close, stay closed and open; moving between.
        if (step % 5 == 1 || step % 5 == 2)
            disc->setPosition(80.0f + 13.3f * step, 450.0f + 5.1f * step);
        renderer.drawFrame(Director::instance().getRunningScene());
        whole.drawFrame(Director::instance().getRunningScene());
        ASSERT_TRUE(pixelsOf(renderer.frame()) == pixelsOf(whole.frame()));
        if (step == 0) continue;
        changed += renderer.frameChanged();
        long area = 0;
        for (const PixelBox& b : renderer.changedBoxes()) area += b.area();
        if (step % 5 == 3 || step % 5 == 0) {
            // The eyes closed or opened, nothing else moved.
            EXPECT_GT(area, 0);
            EXPECT_LE(area, eyesBox);
        } else if (step % 5 == 4) {
            EXPECT_EQ(area, 0);
        }
    }
    // Every frame that changed was drawn only in part.
    EXPECT_EQ(renderer.partFrames(), changed);
    EXPECT_GT(changed, 25u);
}

}  // namespace
}  // namespace engine::testing
