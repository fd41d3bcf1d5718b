// The stamp batch against stamping one at a time, pixel for pixel: every stamp,
// in order, takes its brush's alpha off what the stamps before it left, and the
// pixels are then scaled once by what is left of them.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/stamp_batch.h"
#include "engine/services/picture_cache.h"
#include "tests/support/gradient_surface.h"

namespace engine::testing {
namespace {

// The brush as erasingBrush() sees it, worked out here on its own: the
// picture scaled by (sx, sy) with the bilinear filter, times opacity.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

Mask scaledAlpha(const Picture& picture, double sx, double sy, uint8_t opacity) {
    Mask m;
    m.width = static_cast<int>(std::ceil(std::fabs(sx * picture.width) - 1e-3));
    m.height = static_cast<int>(std::ceil(std::fabs(sy * picture.height) - 1e-3));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m.width, m.height);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t t;
    cairo_matrix_init(&t, sx, 0, 0, sy, sx < 0 ? -sx * picture.width : 0,
                      sy < 0 ? -sy * picture.height : 0);
    cairo_set_matrix(cr, &t);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, opacity / 255.0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.alpha.push_back(
                cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x]);
    cairo_surface_destroy(s);
    return m;
}

// A white disc filling the picture; `fade` is how much of its radius fades
// out (the game's brush fades over its outer fifth), else its edge is
// antialiased only.
PicturePtr discPicture(const std::string& name, int size, double fade) {
    PicturePtr p = makePicture(name, size, size);
    cairo_t* cr = cairo_create(p->surface());
    const double c = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1 - fade, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, fade > 0 ? 0 : 1);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, fade > 0 ? c : c - 1, 0, 6.2831853);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    return p;
}

// Stamping one at a time: how much of each pixel is erased (0..255) and
// whether some stamp erased it wholly.
class OneAtATime {
  public:
    OneAtATime(int w, int h)
        : w_(w), h_(h), erased_(static_cast<size_t>(w * h), 0), whole_(erased_.size(), false) {}

    void stamp(const Mask& m, int x, int y) {
        for (int by = 0; by < m.height; ++by)
            for (int bx = 0; bx < m.width; ++bx) {
                const int tx = x + bx, ty = y + by;
                if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
                const unsigned a = m.alpha[static_cast<size_t>(by * m.width + bx)];
                const size_t i = static_cast<size_t>(ty * w_ + tx);
                if (a == 255) whole_[i] = true;
                // What is kept is what was kept times what this stamp keeps,
                // rounded down.
                erased_[i] = static_cast<uint8_t>(255 - (255 - erased_[i]) * (255 - a) / 255);
            }
    }
    void clear(int x, int y, int w, int h) {
        for (int ty = std::max(y, 0); ty < std::min(y + h, h_); ++ty)
            for (int tx = std::max(x, 0); tx < std::min(x + w, w_); ++tx)
                whole_[static_cast<size_t>(ty * w_ + tx)] = true;
    }
    uint32_t apply(uint32_t p, int x, int y) const {
        const size_t i = static_cast<size_t>(y * w_ + x);
        if (whole_[i] || erased_[i] == 255) return 0;
        const unsigned k = 255u - erased_[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (((p >> shift) & 0xffu) * k + 127) / 255 << shift;
        return out;
    }

  private:
    int w_, h_;
    std::vector<uint8_t> erased_;
    std::vector<bool> whole_;
};

// A canvas whose every pixel differs, some of them partly transparent.
cairo_surface_t* filledCanvas(int w, int h) {
    return gradientSurface(w, h, {1, 0.5, 0.2, 1}, {0.1, 0.8, 0.9, 0.55});
}

// A stamp a point along each leg of a path, its top-left pixel rounded as the
// canvas rounds it.
std::vector<std::pair<int, int>> along(const std::vector<std::pair<double, double>>& path, int w,
                                       int h) {
    std::vector<std::pair<int, int>> at;
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const double dx = path[k + 1].first - path[k].first,
                     dy = path[k + 1].second - path[k].second, d = std::hypot(dx, dy);
        for (double i = 0; i < d; i += 1)
            at.emplace_back(static_cast<int>(std::lround(path[k].first + dx * i / d - w / 2.0)),
                            static_cast<int>(std::lround(path[k].second + dy * i / d - h / 2.0)));
    }
    return at;
}

struct Case {
    const char* name;
    double fade;  // of the brush's disc, 0 for an antialiased edge only
    double sx, sy;
    uint8_t opacity;
    std::vector<std::pair<double, double>> path;  // canvas pixels, y down
};

// Each case with each of the codes that combine the soft stamps, which must
// give the same pixels.
template <typename T>
std::vector<std::pair<StampCode, T>> withEachCode(const std::vector<T>& cases) {
    std::vector<std::pair<StampCode, T>> out;
    for (StampCode code : {StampCode::FASTEST, StampCode::SSE2})
        for (const T& c : cases) out.emplace_back(code, c);
    return out;
}
const char* codeName(StampCode code) {
    return code == StampCode::FASTEST ? "fastest code" : "SSE2 code";
}

TEST(StampBatchTest, EqualsStampingOneAtATimePixelForPixel) {
    constexpr int kW = 420, kH = 330;
    const std::vector<Case> cases = {
        // The spa's brush: a diagonal with a sharp V and a wide bend, off the
        // canvas at the left and the bottom.
        {"soft rim at 5, turning",
         0.2,
         5,
         5,
         255,
         {{-30, 40}, {200, 300}, {260, 120}, {330, 260}, {150, 360}}},
        // Flat and upright legs: rows only the rim reaches, the full length.
        {"soft rim at 5, level and upright",
         0.2,
         5,
         5,
         255,
         {{60, 100}, {360, 100}, {360, 300}, {60, 300}}},
        // The mehndi's size, back and forth over itself.
        {"soft rim at 1.5, zigzag",
         0.2,
         1.5,
         1.5,
         255,
         {{20, 20}, {400, 60}, {30, 110}, {390, 160}, {40, 40}}},
        {"edge only, squeezed", 0, 5, 4, 255, {{80, 80}, {340, 250}, {90, 280}}},
        // Faint all over: no stamp erases any pixel wholly.
        {"faint", 0.2, 5, 4, 128, {{100, 60}, {300, 200}, {120, 250}}},
        {"flipped", 0.5, -4, 3, 200, {{400, 20}, {10, 310}}},
    };
    for (const auto& [code, c] : withEachCode(cases)) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(codeName(code));
        PicturePtr picture = discPicture("brush.png", 32, c.fade);
        const Mask mask = scaledAlpha(*picture, c.sx, c.sy, c.opacity);
        auto brush = erasingBrush(picture, c.sx, c.sy, c.opacity);
        ASSERT_TRUE(brush);
        ASSERT_EQ(brush->width, mask.width);
        cairo_surface_t* canvas = filledCanvas(kW, kH);
        cairo_surface_t* before = filledCanvas(kW, kH);
        OneAtATime expected(kW, kH);
        StampBatch batch;
        for (auto [x, y] : along(c.path, mask.width, mask.height)) {
            batch.add(brush, x, y);
            expected.stamp(mask, x, y);
        }
        batch.apply(canvas, code);
        cairo_surface_flush(canvas);
        size_t partly = 0, wholly = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto pixel = [&](cairo_surface_t* s) {
                    return reinterpret_cast<const uint32_t*>(
                        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
                };
                const uint32_t was = pixel(before), want = expected.apply(was, x, y);
                ASSERT_EQ(pixel(canvas), want) << x << "," << y;
                if (want == 0) {
                    ++wholly;
                } else if (want != was) {
                    ++partly;
                }
            }
        EXPECT_GT(partly, 1000u);
        if (c.opacity == 255) {
            EXPECT_GT(wholly, 10000u);
        }
        cairo_surface_destroy(canvas);
        cairo_surface_destroy(before);
    }
}

// A span's wholly erased pixels are told 16 at a time: a piece of 20 soft
// pixels next to a 4-pixel solid run, stamped three times in one place. The
// second stamp erases the piece's first 15 pixels and its 17th wholly, not
// its 16th, which the third stamp must still reach. Flipped, the same from
// the piece's far end.
TEST(StampBatchTest, AnUnerasedPixelBetweenTwoErasedOnesStillTakesTheNextStamp) {
    constexpr int kSolid = 4, kSoft = 20, kW = 40, kH = 3;
    for (const auto& [code, sx] : withEachCode(std::vector<double>{1.0, -1.0})) {
        SCOPED_TRACE(sx);
        SCOPED_TRACE(codeName(code));
        // 250 twice leaves 0 of a pixel, 100 twice does not.
        PicturePtr picture = makePicture("steps.png", kSolid + kSoft, 2);
        cairo_surface_t* surface = picture->surface();
        cairo_surface_flush(surface);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kSolid + kSoft; ++x) {
                const int i = x - kSolid;
                const uint32_t a = i < 0 ? 255 : (i < 15 || i == 16) ? 250 : 100;
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface))[x] =
                    a * 0x01010101u;
            }
        cairo_surface_mark_dirty(surface);
        const Mask mask = scaledAlpha(*picture, sx, 1, 255);
        ASSERT_EQ(mask.alpha[sx > 0 ? kSolid + 15 : kSoft - 16], 100);
        auto brush = erasingBrush(picture, sx, 1, 255);
        ASSERT_TRUE(brush);
        cairo_surface_t* canvas = filledCanvas(kW, kH);
        cairo_surface_t* before = filledCanvas(kW, kH);
        OneAtATime expected(kW, kH);
        StampBatch batch;
        for (int i = 0; i < 3; ++i) {
            batch.add(brush, 8, 1);
            expected.stamp(mask, 8, 1);
        }
        batch.apply(canvas, code);
        cairo_surface_flush(canvas);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto pixel = [&](cairo_surface_t* s) {
                    return reinterpret_cast<const uint32_t*>(
                        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
                };
                ASSERT_EQ(pixel(canvas), expected.apply(pixel(before), x, y)) << x << "," << y;
            }
        cairo_surface_destroy(canvas);
        cairo_surface_destroy(before);
    }
}

// Brushes of every kind in one batch, clearing stamps among them, each pixel
// still taking the stamps in the order they came; a second batch over the
// first starts from the pixels the first left.
TEST(StampBatchTest, MixedBrushesInOneBatchKeepTheirOrder) {
    constexpr int kW = 300, kH = 260;
    PicturePtr fading = discPicture("fading.png", 32, 0.2), edged = discPicture("edged.png", 32, 0);
    const Mask soft = scaledAlpha(*fading, 5, 5, 255), faint = scaledAlpha(*edged, 2, 2.5, 90);
    auto softBrush = erasingBrush(fading, 5, 5, 255), faintBrush = erasingBrush(edged, 2, 2.5, 90);
    auto clearing = clearingBrush(48, 30);
    cairo_surface_t* canvas = filledCanvas(kW, kH);
    std::vector<uint32_t> want(static_cast<size_t>(kW * kH));
    auto pixel = [](cairo_surface_t* s, int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                           y * cairo_image_surface_get_stride(s))[x];
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) want[static_cast<size_t>(y * kW + x)] = pixel(canvas, x, y);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OneAtATime expected(kW, kH);
        StampBatch batch;
        for (int i = 0; i < 240; ++i) {
            const int x = 20 + i, y = round == 0 ? 40 + (i * i) % 170 : 200 - i / 2;
            if (i % 3 == 0) {
                batch.add(softBrush, x - 80, y - 80);
                expected.stamp(soft, x - 80, y - 80);
            }
            batch.add(faintBrush, 260 - x, y - 40);
            expected.stamp(faint, 260 - x, y - 40);
            if (i % 17 == round) {
                batch.add(clearing, x, 200 - y / 2);
                expected.clear(x, 200 - y / 2, 48, 30);
            }
        }
        batch.apply(canvas);
        cairo_surface_flush(canvas);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t& w = want[static_cast<size_t>(y * kW + x)];
                w = expected.apply(w, x, y);
                ASSERT_EQ(pixel(canvas, x, y), w) << x << "," << y;
            }
    }
    cairo_surface_destroy(canvas);
}

// A canvas wider than the batch works in at once is done in strips: a stroke
// and a clearing stamp across the seam between two.
TEST(StampBatchTest, AStrokeAcrossAVeryWideCanvasIsStampedThroughout) {
    constexpr int kW = 8300, kH = 60;
    PicturePtr fading = discPicture("fading.png", 32, 0.2);
    const Mask soft = scaledAlpha(*fading, 1.5, 1.5, 255);
    auto brush = erasingBrush(fading, 1.5, 1.5, 255);
    auto clearing = clearingBrush(30, 20);
    cairo_surface_t* canvas = filledCanvas(kW, kH);
    cairo_surface_t* before = filledCanvas(kW, kH);
    OneAtATime expected(kW, kH);
    StampBatch batch;
    for (auto [x, y] : along({{1000, 30}, {8260, 40}}, soft.width, soft.height)) {
        batch.add(brush, x, y);
        expected.stamp(soft, x, y);
    }
    batch.add(clearing, 8180, 30);
    expected.clear(8180, 30, 30, 20);
    // A brush wider than a strip, each stamp alone in its rows: far out to
    // the left with only its right end on the canvas, and out to the right.
    const Mask wide = scaledAlpha(*fading, 300, 0.5, 255);
    auto wideBrush = erasingBrush(fading, 300, 0.5, 255);
    for (auto [x, y] : {std::pair{-9000, 0}, std::pair{8000, 44}}) {
        batch.add(wideBrush, x, y);
        expected.stamp(wide, x, y);
    }
    batch.apply(canvas);
    cairo_surface_flush(canvas);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto pixel = [&](cairo_surface_t* s) {
                return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s))[x];
            };
            ASSERT_EQ(pixel(canvas), expected.apply(pixel(before), x, y)) << x << "," << y;
        }
    // Inside the clearing stamp, which lies across the seam between the strips.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(canvas) +
                                                40 * cairo_image_surface_get_stride(canvas))[8200],
              0u);
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(before);
}

}  // namespace
}  // namespace engine::testing
