// Kept copies painted by our own rows give cairo's pixels exactly, with OVER
// and ADD, in every code, whether only each row's part that is not clear is
// read (its opaque run copied) or the whole row, and for a block cut out of a
// larger copy.
#include "engine/render/pixel_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/gradient_surface.h"

namespace engine::testing {
namespace {

constexpr int kW = 61, kH = 23;

// Premultiplied pixels of every alpha in rows of several kinds: clear, clear
// at both ends with soft pixels and an opaque run between (and a clear pixel
// inside it), opaque with soft ends, soft all through, one pixel.
cairo_surface_t* rowsPicture() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    std::mt19937 random(11);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t a = static_cast<uint32_t>(random() % 256);
            switch (y % 5) {
                case 0:
                    a = 0;
                    break;
                case 1:
                    a = x < 5 || x > kW - 4 ? 0 : x > 12 && x < 40 && x != 30 ? 255 : a;
                    break;
                case 2:
                    a = x == 0 || x == kW - 1 ? a : 255;
                    break;
                case 3:
                    break;
                default:
                    a = x == y ? 200 : 0;
                    break;
            }
            auto channel = [&] { return a == 0 ? 0u : static_cast<uint32_t>(random() % (a + 1)); };
            data[y * stride + x] = a << 24 | channel() << 16 | channel() << 8 | channel();
        }
    cairo_surface_mark_dirty(s);
    return s;
}

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    return {data, data + cairo_image_surface_get_stride(s) / 4 * cairo_image_surface_get_height(s)};
}

TEST(PixelRows, SpansHoldEveryPixelNotClearAndOnlyOpaqueRuns) {
    cairo_surface_t* picture = rowsPicture();
    const std::vector<uint32_t> px = pixelsOf(picture);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(picture)) / 4;
    const std::vector<RowSpan> spans = findRowSpans(px.data(), stride, kW, kH);
    ASSERT_EQ(spans.size(), static_cast<size_t>(kH));
    for (int y = 0; y < kH; ++y) {
        SCOPED_TRACE("row " + std::to_string(y));
        const RowSpan& s = spans[y];
        EXPECT_TRUE(s.x0 <= s.o0 && s.o0 <= s.o1 && s.o1 <= s.x1 && s.x1 <= kW);
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = px[y * stride + x];
            if (x < s.x0 || x >= s.x1) {
                EXPECT_EQ(p, 0u) << x;
            }
            if (x >= s.o0 && x < s.o1) {
                EXPECT_EQ(p >> 24, 255u) << x;
            }
        }
        if (s.x0 < s.x1) {  // tight: both ends are not clear
            EXPECT_NE(px[y * stride + s.x0], 0u);
            EXPECT_NE(px[y * stride + s.x1 - 1], 0u);
        }
    }
    // The longest opaque run of the row with a clear pixel inside it.
    EXPECT_EQ(spans[1].o0, 13);
    EXPECT_EQ(spans[1].o1, 30);
    EXPECT_EQ(spans[2].o1 - spans[2].o0, kW - 2);
    EXPECT_EQ(spans[0].x0, spans[0].x1);
    cairo_surface_destroy(picture);
}

TEST(PixelRows, PaintRowsGiveCairosPixels) {
    cairo_surface_t* picture = rowsPicture();
    const std::vector<uint32_t> px = pixelsOf(picture);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(picture)) / 4;
    const std::vector<RowSpan> spans = findRowSpans(px.data(), stride, kW, kH);
    struct Block {
        const char* name;
        int x0, y0, x1, y1;  // of the picture
    };
    const Block blocks[] = {
        {"whole", 0, 0, kW, kH}, {"cut out", 9, 2, 47, 19}, {"a column", 29, 0, 31, kH}};
    for (bool add : {false, true})
        for (const Block& b : blocks)
            for (bool withSpans : {true, false})
                for (RowCode code : {RowCode::FASTEST, RowCode::SSE2, RowCode::PORTABLE}) {
                    SCOPED_TRACE(std::string(add ? "ADD " : "OVER ") + b.name +
                                 (withSpans ? ", spans" : "") + ", code " +
                                 std::to_string(static_cast<int>(code)));
                    // Lands at (3, 4) of a soft backdrop.
                    cairo_surface_t* expected =
                        gradientSurface(kW + 6, kH + 8, {0.1, 0.5, 0.9, 1}, {0.9, 0.3, 0.1, 0.6});
                    cairo_surface_t* ours =
                        gradientSurface(kW + 6, kH + 8, {0.1, 0.5, 0.9, 1}, {0.9, 0.3, 0.1, 0.6});
                    cairo_t* cr = cairo_create(expected);
                    cairo_rectangle(cr, 3 + b.x0, 4 + b.y0, b.x1 - b.x0, b.y1 - b.y0);
                    cairo_clip(cr);
                    cairo_set_operator(cr, add ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
                    cairo_set_source_surface(cr, picture, 3, 4);
                    cairo_paint(cr);
                    cairo_destroy(cr);

                    cairo_surface_flush(ours);
                    auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(ours));
                    const size_t dstStride =
                        static_cast<size_t>(cairo_image_surface_get_stride(ours)) / 4;
                    const RowBlock block{px.data() + b.y0 * stride + b.x0,
                                         stride,
                                         dst + (4 + b.y0) * dstStride + 3 + b.x0,
                                         dstStride,
                                         b.x1 - b.x0,
                                         b.y1 - b.y0};
                    paintRows(block, add, withSpans ? spans.data() + b.y0 : nullptr, b.x0, code);
                    cairo_surface_mark_dirty(ours);
                    EXPECT_TRUE(pixelsOf(ours) == pixelsOf(expected));
                    cairo_surface_destroy(expected);
                    cairo_surface_destroy(ours);
                }
    cairo_surface_destroy(picture);
}

}  // namespace
}  // namespace engine::testing
