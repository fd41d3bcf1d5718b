// A scene drawn off screen with some subtrees left out is the frame the
// renderer draws with those subtrees hidden, pixel for pixel, and the scene
// itself is left as it was.
#include "engine/render/offscreen_drawing.h"

#include <cstring>

#include "engine/nodes/draw_list_collect.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

using OffscreenDrawingTest = RenderTest;

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int h = cairo_image_surface_get_height(a), w = cairo_image_surface_get_width(a);
    for (int y = 0; y < h; ++y)
        if (std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                        cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b),
                        static_cast<size_t>(w) * 4) != 0)
            return false;
    return true;
}

TEST_F(OffscreenDrawingTest, LeftOutSubtreesAreTheFrameWithThemHidden) {
    solidPicture("bg.png", 768, 1024, 0.9, 0.8, 0.6);
    solidPicture("figure.png", 200, 500, 0.8, 0.2, 0.4);
    solidPicture("panel.png", 150, 700, 0.1, 0.5, 0.7);
    discPicture("button.png", 100);
    Layer* layer = runLayer();
    auto place = [](Node* parent, const char* picture, float x, float y) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    };
    place(layer, "bg.png", 384, 512);
    place(layer, "figure.png", 350.5f, 480.25f)->setRotation(3);
    // A panel whose picture lies over the figure, and a button of the panel
    // drawn above everything by its global z.
    Layer* panel = Layer::create();
    layer->addChild(panel);
    place(panel, "panel.png", 420, 500);
    Sprite* button = place(panel, "button.png", 400, 600);
    button->setGlobalZOrder(5);
    Sprite* home = place(layer, "button.png", 84, 966);
    Scene& scene = *Director::instance().getRunningScene();

    struct Case {
        const char* name;
        std::vector<const Node*> leftOut;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"the panel with its button", {panel}},
        {"the panel and the home button", {panel, home}},
        {"a button inside the panel", {button}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList shown;
        collectSceneWithout(scene, c.leftOut, shown);
        cairo_surface_t* off = drawListOffscreen(shown, 768, 1024);
        ASSERT_NE(off, nullptr);
        for (const Node* n : c.leftOut) const_cast<Node*>(n)->setVisible(false);
        Renderer whole(768, 1024);
        whole.setRegionRedraws(false);
        whole.drawFrame(&scene);
        for (const Node* n : c.leftOut) const_cast<Node*>(n)->setVisible(true);
        EXPECT_TRUE(samePixels(off, whole.frame()));
        // Where the panel and its button were, the figure shows.
        if (!c.leftOut.empty() && c.leftOut[0] == panel) {
            EXPECT_EQ(designPixel(off, 400, 600), (Pixel{255, 204, 51, 102}));
        }
        cairo_surface_destroy(off);
    }
    for (const Node* n : {static_cast<const Node*>(panel), static_cast<const Node*>(home),
                          static_cast<const Node*>(button)})
        EXPECT_TRUE(n->isVisible());
}

}  // namespace
}  // namespace engine::testing
