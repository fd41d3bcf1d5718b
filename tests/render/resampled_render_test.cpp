// Resampled pictures kept between frames draw exactly what resampling them
// afresh draws, and let go of a picture as soon as it moves.
#include <cstring>

#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"
#include "engine/render/resample_cache.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<unsigned char> bytesOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return {data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)};
}

// The first differing pixel, for a readable failure.
std::string firstDifference(const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b) {
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) {
            size_t pixel = i / 4;
            return "pixel " + std::to_string(pixel % 768) + "," + std::to_string(pixel / 768);
        }
    return "none";
}

class ResampledRenderTest : public RenderTest {
  protected:
    // Every kind of picture paint the cache takes, on an opaque backdrop so
    // blending shows: squeezed, turned, faded, additive, tinted, a label, half
    // off the frame, and inside a scroll view's clip.
    void buildScene() {
        renderer.setRegionRedraws(false);  // every frame drawn, to compare
        PicturePtr bg = solidPicture("bg.png", 768, 1024, 0.2, 0.5, 0.7);
        const_cast<Picture*>(bg.get())->opaque = true;
        PicturePtr stripes = makePicture("stripes.png", 120, 90);
        cairo_t* cr = cairo_create(stripes->surface());
        for (int i = 0; i < 12; ++i) {
            cairo_set_source_rgba(cr, i % 2, 0.3 + i * 0.05, 1 - i % 3 * 0.4, 0.4 + i * 0.05);
            cairo_rectangle(cr, i * 10, 0, 10, 90);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        addPicture("stripes.png", stripes);
        discPicture("disc.png", 64);

        layer = runLayer();
        layer->setScale(1.0f, 0.91f);
        layer->setPosition(0, 46.1f);
        auto add = [&](const char* name, float x, float y) {
            Sprite* s = Sprite::create(name);
            s->setPosition(x, y);
            layer->addChild(s);
            return s;
        };
        add("bg.png", 384, 512);
        moving = add("stripes.png", 200.3f, 300.7f);
        add("stripes.png", 500, 600)->setRotation(17);
        add("stripes.png", 600, 200)->setOpacity(150);
        Sprite* glow = add("disc.png", 300, 800);
        glow->setScale(1.7f);
        glow->setBlendFunc(BlendFunc::ADDITIVE);
        add("stripes.png", 120, 700)->setColor({200, 120, 40});
        add("stripes.png", 760, 1000);
        Label* label = Label::createWithTTF("Mandap", kFont, 60);
        label->enableOutline({90, 20, 10, 255}, 3);
        label->setPosition(384, 420.4f);
        layer->addChild(label);
        ScrollView* view = ScrollView::create();
        view->setViewSize(Size(150, 80));
        view->setInnerContainerSize(Size(400, 80));
        view->setPosition(40, 100);
        layer->addChild(view);
        Sprite* inside = Sprite::create("stripes.png");
        inside->setPosition(100.5f, 40);
        view->addScrollChild(inside);
    }

    std::vector<unsigned char> drawn(bool keep) {
        renderSettings().keepResampled = keep;
        return bytesOf(draw());
    }

    Layer* layer = nullptr;
    Sprite* moving = nullptr;
};

TEST_F(ResampledRenderTest, KeptResamplingsDrawWhatResamplingAfreshDraws) {
    buildScene();
    std::vector<unsigned char> fresh = drawn(false);
    // Seen, kept, reused: the same pixels every time.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<unsigned char> kept = drawn(true);
        EXPECT_TRUE(kept == fresh) << firstDifference(kept, fresh);
    }
    // Seven of the pictures and the label are kept; the disc is additive and
    // the backdrop opaque, so both of those paths were taken.
    EXPECT_EQ(keptResamplings(), 9u);
    // Moved while its resampling is kept, it shows where it is now.
    moving->setPosition(260.6f, 310.2f);
    std::vector<unsigned char> kept = drawn(true);
    fresh = drawn(false);
    EXPECT_TRUE(kept == fresh) << firstDifference(kept, fresh);
}

}  // namespace
}  // namespace engine::testing
