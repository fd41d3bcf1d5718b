// The spa's pictures whose size is a hit area (the brush and its markers, the
// shower's spray proxy, the water drops the towel wipes), and the foam and
// masks that must lie exactly on the face they cover.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "scenes/wedding/spa_view_layout.h"
#include "tests/assetgen/placed_picture.h"
#include "tools/assetgen/figures/bride.h"

using assetgen_test::Placed;
namespace bride = assetgen::bride;

namespace {

LayoutPoint at(spa_layout::Point p) {
    return {p.x, p.y};
}

// The alpha of pixel (px, py), counted from the picture's top left.
int pixelAlpha(const Placed& p, int px, int py) {
    return p.at(px - p.width() / 2.0 + 0.5, p.height() / 2.0 - py - 0.5).a;
}

}  // namespace

TEST(SpaPictures, HitAreasHaveTheirSizes) {
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {{"fire.png", spa_layout::kBrushPictureSize, spa_layout::kBrushPictureSize},
                 {"dummyShower.png", spa_layout::kSprayProxyW, spa_layout::kSprayProxyH},
                 {"Spa Water Drops.png", spa_layout::kWaterDropW, spa_layout::kWaterDropH}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        const Placed picture(s.name, {0, 0});
        EXPECT_EQ(picture.width(), s.w);
        EXPECT_EQ(picture.height(), s.h);
    }
}

// The towel in the hand (anchor (0.5, 0.1), lifted over the finger) wipes
// the drops its proxy's 160-point box meets: the towel's pad covers that box,
// not only its lower rim.
TEST(SpaPictures, TheTowelsPadCoversTheBoxItWipesWith) {
    using spa_layout::kTowelProxy;
    const Placed probe("Used_Towel.png", {0, 0});
    const double centreY = spa_layout::kToolLift + (0.5 - 0.1) * probe.height();
    const Placed towel("Used_Towel.png", {0, static_cast<float>(centreY)});
    for (double dx : {-55.0, 0.0, 55.0})
        for (double dy : {-55.0, 0.0, 55.0})
            EXPECT_EQ(towel.at(kTowelProxy.inUse.x + dx, kTowelProxy.inUse.y + dy).a, 255)
                << dx << ", " << dy;
}

TEST(SpaPictures, TheBrushIsASoftRoundDot) {
    // Opaque in the middle so a stroke erases cleanly, soft at the rim so its
    // edge does not show, nothing in the corners.
    const Placed brush("fire.png", {0, 0});
    const int c = spa_layout::kBrushPictureSize / 2, last = spa_layout::kBrushPictureSize - 1;
    EXPECT_EQ(pixelAlpha(brush, c, c), 255);
    EXPECT_EQ(pixelAlpha(brush, c, c - 10), 255);
    const int rim = pixelAlpha(brush, c, 1);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 200);
    EXPECT_EQ(pixelAlpha(brush, 0, 0), 0);
    EXPECT_EQ(pixelAlpha(brush, last, last), 0);
}

TEST(SpaPictures, FoamAndBothMasksCoverTheFaceExactly) {
    // Scrubbing erases a snapshot of the face to show the layer beneath, so the
    // foam and the masks fill the face's outline, eyes and mouth apart,
    // wherever the hair leaves it bare, and spill nowhere past it. Points within a few of
    // an outline are left to antialiasing.
    constexpr double kMouthOpening = 16;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    auto inside = [cr](void (*path)(cairo_t*), bride::Point design) {
        const bride::Point m = bride::spaPlacement().unmap(design);
        cairo_new_path(cr);
        path(cr);
        return cairo_in_fill(cr, m.x, m.y) != 0;
    };
    auto head = [](cairo_t* c) { bride::headPath(c); };
    auto eyes = [](cairo_t* c) {
        bride::eyePath(c, bride::Feature::leftEye, 6);
        bride::eyePath(c, bride::Feature::rightEye, 6);
    };
    auto everywhereAround = [&](auto test, double x, double y) {
        constexpr double kEdge = 4;
        for (double dx : {-kEdge, 0.0, kEdge})
            for (double dy : {-kEdge, 0.0, kEdge})
                if (!test(bride::Point{x + dx, y + dy})) return false;
        return true;
    };
    // The hair is drawn over the layer; the layer leaves the mouth open.
    const Placed hair("Spa_Character_1_hair11.png", at(spa_layout::kHair));
    const bride::Box mouth = bride::bounds(bride::Feature::mouth).grown(kMouthOpening);
    auto inMouth = [&](bride::Point design) {
        const bride::Point m = bride::spaPlacement().unmap(design);
        return m.x >= mouth.x0 && m.x <= mouth.x1 && m.y >= mouth.y0 && m.y <= mouth.y1;
    };
    for (const char* name : {"Spa_Bubble.png", "Spa_Mask1.png", "Spa_Mask2.png"}) {
        SCOPED_TRACE(name);
        const Placed layer(name, at(spa_layout::kFoam));
        int face = 0, bare = 0, spilled = 0;
        for (double y = 200; y < 950; y += 3) {
            for (double x = 100; x < 660; x += 3) {
                const bool onFace = everywhereAround(
                    [&](bride::Point p) {
                        return inside(head, p) && !inside(eyes, p) && !inMouth(p) &&
                               hair.at(p.x, p.y).a == 0;
                    },
                    x, y);
                const bool offFace =
                    everywhereAround([&](bride::Point p) { return !inside(head, p); }, x, y);
                if (onFace) {
                    ++face;
                    if (layer.at(x, y).a < 150) ++bare;
                }
                if (offFace && layer.at(x, y).a > 0) ++spilled;
            }
        }
        EXPECT_GT(face, 5000);
        EXPECT_EQ(bare, 0);
        EXPECT_EQ(spilled, 0);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}
