// Pictures drawn turned take a faster bilinear paint: the same pixels with or
// without the machine's vector code, within a few levels of cairo's own paint,
// and the same pixels whatever the clip, so a frame drawn again in part
// matches the frame drawn whole.
#include "engine/render/turned_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/render_settings.h"
#include "tests/support/gradient_surface.h"

namespace engine::testing {
namespace {

// Premultiplied pixels of every alpha, with a fully transparent and a fully
// opaque band, so edges, soft parts and solid parts all show.
cairo_surface_t* speckledPicture(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    std::mt19937 random(7);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = y < 4 ? 0 : y > h - 6 ? 255 : random() % 256;
            auto channel = [&] { return a == 0 ? 0u : static_cast<uint32_t>(random() % (a + 1)); };
            data[y * stride + x] = a << 24 | channel() << 16 | channel() << 8 | channel();
        }
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* backdrop(int w, int h) {
    return gradientSurface(w, h, {0.1, 0.5, 0.9, 1}, {0.9, 0.3, 0.1, 0.6});
}

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    return {data, data + cairo_image_surface_get_stride(s) / 4 * cairo_image_surface_get_height(s)};
}

struct Turn {
    const char* name;
    double x, y, degrees, sx, sy, skew;
};

// Picture pixels -> target, about the picture's centre.
cairo_matrix_t matrixOf(const Turn& t, int w, int h) {
    cairo_matrix_t m, skew;
    cairo_matrix_init_translate(&m, t.x, t.y);
    cairo_matrix_rotate(&m, t.degrees * M_PI / 180.0);
    cairo_matrix_init(&skew, 1, 0, t.skew, 1, 0, 0);
    cairo_matrix_multiply(&m, &skew, &m);
    cairo_matrix_scale(&m, t.sx, t.sy);
    cairo_matrix_translate(&m, -w / 2.0, -h / 2.0);
    return m;
}

const Turn kTurns[] = {
    {"a little", 100.3, 90.6, 3, 1, 0.91, 0},
    {"seventeen degrees", 80, 70, 17, 1, 1, 0},
    {"on the diagonal", 120.5, 100.5, 45, 1.3, 1.3, 0},
    {"a quarter, squeezed", 60, 120, 90, 0.6, 1, 0},
    {"flipped and turned", 110, 80, 200, -1, 0.8, 0},
    {"skewed", 90, 90, 0, 1, 1, 0.4},
    {"half off the target", 5, 150, 30, 1, 1, 0},
};
constexpr int kPictureW = 70, kPictureH = 50, kTargetW = 200, kTargetH = 160;

TEST(TurnedPaint, VectorAndPortableCodeGiveTheSamePixels) {
    cairo_surface_t* picture = speckledPicture(kPictureW, kPictureH);
    cairo_surface_t* target = backdrop(kTargetW, kTargetH);
    const std::vector<uint32_t> under = pixelsOf(target);
    const TurnedSource src{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture)),
                           kPictureW, kPictureH, cairo_image_surface_get_stride(picture) / 4};
    for (const Turn& t : kTurns)
        for (uint8_t alpha : {uint8_t{255}, uint8_t{150}})
            for (bool add : {false, true}) {
                SCOPED_TRACE(std::string(t.name) + " alpha " + std::to_string(alpha) +
                             (add ? " add" : " over"));
                std::vector<uint32_t> vector = under, portable = under;
                const cairo_matrix_t m = matrixOf(t, kPictureW, kPictureH);
                const PixelBox all{0, 0, kTargetW, kTargetH};
                paintTurnedPixels(src, {vector.data(), kTargetW, kTargetH, kTargetW}, m, alpha, add,
                                  all, false);
                paintTurnedPixels(src, {portable.data(), kTargetW, kTargetH, kTargetW}, m, alpha,
                                  add, all, true);
                EXPECT_TRUE(vector == portable);
                EXPECT_FALSE(vector == under);  // it drew something
            }
    cairo_surface_destroy(target);
    cairo_surface_destroy(picture);
}

// Painted through a cairo context: the faster paint against cairo's own
// bilinear paint of the same picture, and against itself drawn in parts.
class TurnedPaintOnCairo : public ::testing::Test {
  protected:
    void SetUp() override { renderSettings() = RenderSettings{}; }
    void TearDown() override { renderSettings() = RenderSettings{}; }

    // Paints the picture turned onto a fresh backdrop, inside `clip` boxes
    // (none: no clip), the faster way or cairo's.
    std::vector<uint32_t> paint(const Turn& t, float opacity, bool faster,
                                const std::vector<PixelBox>& clip = {}, bool* taken = nullptr) {
        cairo_surface_t* target = backdrop(kTargetW, kTargetH);
        cairo_t* cr = cairo_create(target);
        for (const PixelBox& b : clip) cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        if (!clip.empty()) cairo_clip(cr);
        const cairo_matrix_t m = matrixOf(t, kPictureW, kPictureH);
        bool done = false;
        if (faster) {
            done = paintTurned(cr, picture, m, opacity, CAIRO_OPERATOR_OVER);
        } else {
            cairo_set_matrix(cr, &m);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint_with_alpha(cr, opacity);
        }
        if (taken) *taken = done;
        cairo_destroy(cr);
        std::vector<uint32_t> out = pixelsOf(target);
        cairo_surface_destroy(target);
        return out;
    }

    cairo_surface_t* picture = speckledPicture(kPictureW, kPictureH);
    ~TurnedPaintOnCairo() override { cairo_surface_destroy(picture); }
};

TEST_F(TurnedPaintOnCairo, LooksAsCairosOwnBilinearPaint) {
    for (const Turn& t : kTurns)
        for (float opacity : {1.0f, 0.6f}) {
            SCOPED_TRACE(std::string(t.name) + " opacity " + std::to_string(opacity));
            bool taken = false;
            std::vector<uint32_t> ours = paint(t, opacity, true, {}, &taken);
            ASSERT_TRUE(taken);
            std::vector<uint32_t> theirs = paint(t, opacity, false);
            int worst = 0;
            size_t where = 0;
            for (size_t i = 0; i < ours.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8) {
                    int d = std::abs(static_cast<int>((ours[i] >> shift) & 255) -
                                     static_cast<int>((theirs[i] >> shift) & 255));
                    if (d > worst) worst = d, where = i;
                }
            EXPECT_LE(worst, 3) << "at pixel " << where % kTargetW << "," << where / kTargetW;
        }
}

TEST_F(TurnedPaintOnCairo, DrawnInPartsEveryPixelIsAsDrawnWhole) {
    const std::vector<PixelBox> parts = {{0, 0, 37, 41}, {37, 0, 200, 23}, {50, 60, 131, 97}};
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        std::vector<uint32_t> whole = paint(t, 1.0f, true);
        std::vector<uint32_t> inParts = paint(t, 1.0f, true, parts);
        std::vector<uint32_t> untouched = paint(t, 0.0f, true);
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                bool inside = false;
                for (const PixelBox& b : parts)
                    inside |= x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                const size_t i = static_cast<size_t>(y) * kTargetW + x;
                ASSERT_EQ(inParts[i], inside ? whole[i] : untouched[i]) << x << "," << y;
            }
    }
}

TEST_F(TurnedPaintOnCairo, LeavesToCairoWhatItDoesNotTake) {
    const Turn& t = kTurns[1];
    bool taken = true;
    // A clip that cuts pixels in part is cairo's to smooth.
    std::vector<uint32_t> untouched = paint(t, 0.0f, false);
    cairo_surface_t* target = backdrop(kTargetW, kTargetH);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, 10.5, 10, 100, 100);
    cairo_clip(cr);
    EXPECT_FALSE(
        paintTurned(cr, picture, matrixOf(t, kPictureW, kPictureH), 1.0f, CAIRO_OPERATOR_OVER));
    cairo_reset_clip(cr);
    EXPECT_FALSE(
        paintTurned(cr, picture, matrixOf(t, kPictureW, kPictureH), 1.0f, CAIRO_OPERATOR_SOURCE));
    cairo_destroy(cr);
    EXPECT_TRUE(pixelsOf(target) == untouched);
    cairo_surface_destroy(target);
    // The naive renderer paints everything the plain way.
    renderSettings().naive = true;
    paint(t, 1.0f, true, {}, &taken);
    EXPECT_FALSE(taken);
}

}  // namespace
}  // namespace engine::testing
