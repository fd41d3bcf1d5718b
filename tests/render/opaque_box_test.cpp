// Where an opaque picture is said to paint every pixel opaque (so the black
// beneath is left out), it does, drawn directly or from a kept resampling;
// and along an axis it is drawn on unscaled at a whole-pixel offset, that is
// every pixel it covers, its soft-looking edge included.
#include <string>

#include "engine/nodes/draw_list_collect.h"
#include "engine/render/frame_damage.h"
#include "engine/render/node_painting.h"
#include "engine/render/render_settings.h"
#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

struct Placement {
    const char* name;
    float x, y, scaleX, scaleY;
    bool exactX;  // the box holds every column the picture covers
};

const Placement kPlacements[] = {
    {"squeezed, on whole pixels across", 60, 300.55f, 1, 0.91f, true},
    {"squeezed, off the grid across", 60.3f, 300.55f, 1, 0.91f, false},
    {"grown both ways", 60.5f, 300, 1.2f, 1.1f, false},
    {"unscaled on whole pixels", 60, 300, 1, 1, true},
};

class OpaqueBox : public RenderTest {};

TEST_F(OpaqueBox, EveryPixelInsideIsOpaqueAndNoColumnIsLeftOutOnWholePixels) {
    for (const Placement& p : kPlacements) {
        for (bool kept : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (kept ? ", kept" : ", afresh"));
            resetEngineState();
            installCanvasRendering();
            PicturePtr block = solidPicture("block.png", 120, 90, 0.2, 0.6, 0.3);
            const_cast<Picture*>(block.get())->opaque = true;
            Layer* layer = runLayer();
            Sprite* s = Sprite::create("block.png");
            s->setAnchorPoint({0, 0});
            s->setPosition(p.x, p.y);
            s->setScale(p.scaleX, p.scaleY);
            layer->addChild(s);

            Scene* scene = Director::instance().getRunningScene();
            DrawList list;
            collectDrawList(*scene, scene->getNodeToParentTransform(), Affine(), 1.0f, list);
            FrameDamage damage;
            damage.compare(list, Affine(), 768, 1024);
            size_t item = 0;
            while (item < list.items.size() && list.items[item].name.id != s) ++item;
            ASSERT_LT(item, list.items.size());
            const PixelBox box = damage.opaqueBox(item);
            ASSERT_FALSE(box.empty());

            cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
            cairo_t* cr = cairo_create(target);
            renderSettings().keepResampled = kept;
            if (kept) paintDrawList(list, {cr, 1024, target, Affine()});  // seen once
            paintDrawList(list, {cr, 1024, target, Affine()});
            renderSettings().keepResampled = true;
            cairo_destroy(cr);
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x)
                    ASSERT_EQ(pixelAt(target, x, y).a, 255) << "at " << x << "," << y;
            if (p.exactX) {
                EXPECT_EQ(box.x0, static_cast<int>(p.x));
                EXPECT_EQ(box.x1, static_cast<int>(p.x) + 120);
            }
            cairo_surface_destroy(target);
        }
    }
}

}  // namespace
}  // namespace engine::testing
