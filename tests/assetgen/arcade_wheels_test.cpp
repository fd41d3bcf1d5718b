// The arcade wheels are drawn from the numbers the games play by: sampled at
// the middle of each sector, every wheel shows that sector's colour of the
// game's table, where the game's tag rules expect it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scenes/arcade/arcade_colour.h"
#include "scenes/arcade/dizid_evar_layout.h"
#include "scenes/arcade/vaviv_urova_layout.h"
#include "scenes/arcade/zazodo_davudi_layout.h"
#include "tests/support/png_bytes.h"
#include "tools/assetgen/registry.h"

namespace {

struct Image {
    cairo_surface_t* surface = nullptr;
    ~Image() {
        if (surface) cairo_surface_destroy(surface);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    // Un-premultiplied RGB at a pixel of the top-down picture.
    arcade::Rgb at(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const uint32_t px = *reinterpret_cast<const uint32_t*>(data + int(y) * stride + int(x) * 4);
        const int a = px >> 24;
        if (a == 0) return {-1, -1, -1};
        auto channel = [&](int shift) { return int(((px >> shift) & 0xff) * 255 / a); };
        return {channel(16), channel(8), channel(0)};
    }
};

void load(const std::string& name, Image& out) {
    const assetgen::Recipe* recipe = assetgen::allRecipes().find(name);
    ASSERT_NE(recipe, nullptr) << name;
    const std::string png = recipe->make();
    out.surface = decodePngBytes(png);
    ASSERT_EQ(cairo_surface_status(out.surface), CAIRO_STATUS_SUCCESS) << name;
}

// The point at `radius` from the picture's centre on a bearing (degrees
// clockwise from 12 o'clock), in the picture's top-down pixels.
void sampleAt(const Image& img, double bearing, double radius, double& x, double& y) {
    const double a = bearing * std::numbers::pi / 180.0, c = img.width() / 2.0;
    x = c + std::sin(a) * radius;
    y = c - std::cos(a) * radius;
}

void expectColour(const arcade::Rgb& seen, const arcade::Rgb& want, const std::string& what) {
    EXPECT_NEAR(seen.r, want.r, 3) << what;
    EXPECT_NEAR(seen.g, want.g, 3) << what;
    EXPECT_NEAR(seen.b, want.b, 3) << what;
}

TEST(ArcadeWheels, DizidEvarSectorKIsColourKCounterClockwiseFromTheTop) {
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "MainObj_" + std::to_string(level) + ".png";
        Image img;
        load(name, img);
        ASSERT_EQ(img.width(), dizid_evar::kWheelPicture);
        const int n = dizid_evar::colourCount(level);
        for (int k = 1; k <= n; ++k) {
            double x, y;
            sampleAt(img, dizid_evar::sectorBearing(k, n), dizid_evar::kWheelRadius * 0.62, x, y);
            expectColour(img.at(x, y), dizid_evar::kColours[k],
                         name + " sector " + std::to_string(k));
        }
    }
    // The rule the scene's tags stand on: sector 2 of Medium is on the left,
    // so a clockwise quarter turn brings it to the top.
    Image medium;
    load("MainObj_2.png", medium);
    const int c = dizid_evar::kWheelPicture / 2;
    expectColour(medium.at(c - dizid_evar::kWheelRadius * 0.6, c), dizid_evar::kColours[2],
                 "left of Medium");
}

TEST(ArcadeWheels, ZazodoDavudiRingShowsTheTaggedSectorUnderTheLandingPoint) {
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "ColorCircle_" + std::to_string(level) + ".png";
        Image img;
        load(name, img);
        ASSERT_EQ(img.width(), zazodo_davudi::kRingPicture);
        const int n = zazodo_davudi::sectorCount(level);
        const double t = 360.0 / n;
        for (int k = 1; k <= n; ++k) {
            // At ring rotation r = (k - 0.5)·T, the middle of tag k's range, the
            // landing point (bearing 180 on screen) sees picture bearing 180 - r.
            const double r = (k - 0.5) * t;
            double x, y;
            sampleAt(img, 180.0 - r, zazodo_davudi::kLandingDrop, x, y);
            expectColour(img.at(x, y), zazodo_davudi::kColours[k],
                         name + " tag " + std::to_string(k));
        }
    }
    // Easy as the game's own numbers put it: sector 2 runs over the top.
    Image easy;
    load("ColorCircle_1.png", easy);
    double x, y;
    sampleAt(easy, 0, zazodo_davudi::kLandingDrop, x, y);
    expectColour(easy.at(x, y), zazodo_davudi::kColours[2], "top of Easy");
}

TEST(ArcadeWheels, VavivUrovaSectorDLiesBetweenTheRimMarksOfD) {
    for (int code = 1; code <= 3; ++code) {
        const std::string name = "circle_" + std::to_string(code) + ".png";
        Image img;
        load(name, img);
        const int row = vaviv_urova::rowOf(code);
        for (int d = 1; d <= vaviv_urova::kCounts[row]; ++d) {
            const vaviv_urova::Arc arc = vaviv_urova::sectorArc(row, d);
            // The middle of the arc, and points just inside each of its marks.
            for (double t : {0.5, 0.08, 0.92}) {
                double x, y;
                sampleAt(img, arc.from + (arc.to - arc.from) * t, 160, x, y);
                expectColour(img.at(x, y), vaviv_urova::kColours[row][d],
                             name + " sector " + std::to_string(d) + " at " + std::to_string(t));
            }
        }
    }
    // Hard's sector 5 runs over the top, from m0 (about 324) to m4 (about 37).
    const vaviv_urova::Arc five = vaviv_urova::sectorArc(2, 5);
    EXPECT_NEAR(five.from, 324, 1);
    EXPECT_NEAR(five.to, 360 + 37, 1);
}

TEST(ArcadeWheels, TheNeedlesTipPointReachesEveryRimMark) {
    Image needle;
    load("Line_Big.png", needle);
    EXPECT_EQ(cairo_image_surface_get_width(needle.surface), vaviv_urova::kNeedleW);
    EXPECT_EQ(cairo_image_surface_get_height(needle.surface), vaviv_urova::kNeedleH);
    // The tip's height above the pivot (the picture's centre) against each
    // mark's distance from the wheel's centre: the tip box (a mark, 40 wide)
    // must cover the mark as it passes.
    const double tip = vaviv_urova::kTip.y - vaviv_urova::kNeedleH / 2.0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < vaviv_urova::kCounts[row]; ++i) {
            EXPECT_NEAR(vaviv_urova::markRadius(vaviv_urova::kMarks[row][i]), tip,
                        vaviv_urova::kMarkSize / 4.0)
                << row << " m" << i;
        }
    }
    // The needle is drawn up to there: its top centre is part of the picture.
    EXPECT_NE(needle.at(vaviv_urova::kNeedleW / 2.0, 6).r, -1);
    Image mark;
    load("CloseNormal.png", mark);
    EXPECT_EQ(mark.width(), vaviv_urova::kMarkSize);
}

// Shapes on colours: each symbol is white with a dark rim on a clear ground,
// so it reads on any sector, and no two symbols look alike.
TEST(ArcadeWheels, EachColourShapeIsAWhiteSymbolInADarkRimUnlikeEveryOther) {
    const int size = arcade::kColourShapeSize;
    std::vector<std::vector<bool>> whites;
    for (int n = 1; n <= arcade::kTableColours; ++n) {
        SCOPED_TRACE(n);
        Image shape;
        load("ColourShape_" + std::to_string(n) + ".png", shape);
        ASSERT_EQ(shape.width(), size);
        ASSERT_EQ(cairo_image_surface_get_height(shape.surface), size);
        EXPECT_EQ(shape.at(0, 0).r, -1) << "a clear ground";
        std::vector<bool> white(static_cast<size_t>(size * size));
        int whiteCount = 0, darkCount = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const arcade::Rgb c = shape.at(x, y);
                const bool w = c.r > 235 && c.g > 235 && c.b > 235;
                white[static_cast<size_t>(y * size + x)] = w;
                whiteCount += w;
                darkCount += c.r >= 0 && c.r < 80 && c.g < 80 && c.b < 80;
            }
        }
        EXPECT_GT(whiteCount, size * size / 7);
        EXPECT_GT(darkCount, size * size / 20);
        // Apart in at least a sixth of the smaller symbol's white.
        for (size_t k = 0; k < whites.size(); ++k) {
            int differ = 0, other = 0;
            for (size_t i = 0; i < white.size(); ++i) {
                differ += white[i] != whites[k][i];
                other += whites[k][i];
            }
            EXPECT_GT(differ, std::min(whiteCount, other) / 6) << "like ColourShape_" << k + 1;
        }
        whites.push_back(white);
    }
}

}  // namespace
