// Pictures drawn turned take a faster bilinear paint: the same pixels with or
// without the machine's vector code, within a few levels of cairo's own paint,
// and the same pixels whatever the clip, so a frame drawn again in part
// matches the frame drawn whole.
#include "engine/render/turned_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/content_extent.h"
#include "engine/render/render_settings.h"
#include "tests/render/render_test.h"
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

// The machine's fastest code (AVX2 here, where it has it) and the vector code
// every x86-64 machine has, against the portable code.
const TurnedCode kVectorCodes[] = {TurnedCode::FASTEST, TurnedCode::SSE2};

TEST(TurnedPaint, VectorCodesAndPortableCodeGiveTheSamePixels) {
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
                const cairo_matrix_t m = matrixOf(t, kPictureW, kPictureH);
                const PixelBox all{0, 0, kTargetW, kTargetH};
                std::vector<uint32_t> portable = under;
                paintTurnedPixels(src, {portable.data(), kTargetW, kTargetH, kTargetW}, m, alpha,
                                  add, all, TurnedCode::PORTABLE);
                EXPECT_FALSE(portable == under);  // it drew something
                for (TurnedCode code : kVectorCodes) {
                    std::vector<uint32_t> vector = under;
                    paintTurnedPixels(src, {vector.data(), kTargetW, kTargetH, kTargetW}, m, alpha,
                                      add, all, code);
                    EXPECT_TRUE(vector == portable) << "code " << static_cast<int>(code);
                }
            }
    cairo_surface_destroy(target);
    cairo_surface_destroy(picture);
}

// Pictures whose content leaves parts clear: where it can lie is found from
// the pixels, and sampled only there.
struct Sparse {
    const char* name;
    int w, h;
    uint32_t (*pixel)(int x, int y, int w, int h);
};
uint32_t softRing(int x, int y, int w, int h) {
    // Soft at both rims, clear in the middle and in the corners; the outer
    // rim reaches the picture's edge.
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0), r = w / 2.0;
    const double a = std::clamp(std::min(r - d, d - r / 3), 0.0, 1.0);
    const uint32_t alpha = static_cast<uint32_t>(a * 255), red = alpha * (x % 7) / 7;
    return alpha << 24 | red << 16 | (alpha / 2) << 8;
}
uint32_t cornerPixel(int x, int y, int, int) {
    return x == 0 && y == 0 ? 0xff20c040u : 0;
}
uint32_t farPixel(int x, int y, int w, int h) {
    // Colour under no alpha (an additive glow): content all the same.
    return x == w - 1 && y == h - 2 ? 0x0030a0ffu : 0;
}
uint32_t twoSpecks(int x, int y, int, int) {
    return (x == 9 && y == 3) || (x == 2 && y == 28) ? 0x80402010u : 0;
}
uint32_t nothing(int, int, int, int) {
    return 0;
}
const Sparse kSparse[] = {
    {"a soft ring", 46, 46, softRing},
    {"one pixel in a corner", 30, 20, cornerPixel},
    {"colour under no alpha", 30, 20, farPixel},
    {"two specks", 12, 31, twoSpecks},
    {"all clear", 20, 20, nothing},
};

TEST(TurnedPaint, SamplingOnlyWhereTheContentLiesGivesThePixelsOfSamplingEverywhere) {
    cairo_surface_t* target = backdrop(kTargetW, kTargetH);
    const std::vector<uint32_t> under = pixelsOf(target);
    for (const Sparse& picture : kSparse) {
        std::vector<uint32_t> pixels(static_cast<size_t>(picture.w * picture.h));
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x)
                pixels[static_cast<size_t>(y * picture.w + x)] =
                    picture.pixel(x, y, picture.w, picture.h);
        const ContentExtent extent =
            findContentExtent(pixels.data(), picture.w, picture.h, picture.w);
        const TurnedSource everywhere{pixels.data(), picture.w, picture.h, picture.w};
        TurnedSource content = everywhere;
        content.extent = &extent;
        for (const Turn& t : kTurns)
            for (TurnedCode code : {TurnedCode::FASTEST, TurnedCode::SSE2, TurnedCode::PORTABLE}) {
                SCOPED_TRACE(std::string(picture.name) + ", " + t.name + ", code " +
                             std::to_string(static_cast<int>(code)));
                // Scaled up too, where the filter's reach is widest in the target.
                for (double scale : {1.0, 3.5}) {
                    Turn big = t;
                    big.sx *= scale, big.sy *= scale;
                    const cairo_matrix_t m = matrixOf(big, picture.w, picture.h);
                    std::vector<uint32_t> all = under, only = under;
                    const PixelBox box{0, 0, kTargetW, kTargetH};
                    paintTurnedPixels(everywhere, {all.data(), kTargetW, kTargetH, kTargetW}, m,
                                      200, false, box, code);
                    paintTurnedPixels(content, {only.data(), kTargetW, kTargetH, kTargetW}, m, 200,
                                      false, box, code);
                    ASSERT_TRUE(all == only) << "scaled " << scale;
                }
            }
    }
    cairo_surface_destroy(target);
}

TEST(ContentExtent, HoldsEveryPixelThatIsNotClearAndNoMore) {
    for (const Sparse& picture : kSparse) {
        SCOPED_TRACE(picture.name);
        std::vector<uint32_t> pixels(static_cast<size_t>(picture.w * picture.h));
        int x0 = picture.w, y0 = picture.h, x1 = 0, y1 = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x) {
                const uint32_t p = picture.pixel(x, y, picture.w, picture.h);
                pixels[static_cast<size_t>(y * picture.w + x)] = p;
                if (p)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                    y1 = std::max(y1, y + 1);
            }
        const ContentExtent e = findContentExtent(pixels.data(), picture.w, picture.h, picture.w);
        ASSERT_EQ(e.any, x0 < x1);
        if (!e.any) continue;
        EXPECT_EQ(e.x0, x0);
        EXPECT_EQ(e.y0, y0);
        EXPECT_EQ(e.x1, x1);
        EXPECT_EQ(e.y1, y1);
        double farthest = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x)
                if (pixels[static_cast<size_t>(y * picture.w + x)])
                    farthest = std::max(farthest, std::hypot(x + 0.5 - e.cx, y + 0.5 - e.cy));
        EXPECT_GE(e.radius, farthest);
        EXPECT_LT(e.radius, farthest + 1e-6);
    }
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

namespace engine::testing {
namespace {

// A picture turning on the frame, drawn again only where it changed: every
// pixel that changed lies in the boxes drawn again, those boxes hug its
// content (a ring turning about its centre keeps to its disc), and each frame
// is the frame drawn whole, over the background and past its edge.
class TurningPicture : public RenderTest {};

TEST_F(TurningPicture, ChangedBoxesHoldEveryChangedPixelAndHugTheContent) {
    PicturePtr bg = solidPicture("bg.png", 768, 1024, 0.2, 0.5, 0.7);
    const_cast<Picture*>(bg.get())->opaque = true;
    const int size = 60;
    PicturePtr ring = makePicture("ring.png", size, size);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(ring->surface()));
    const int stride = cairo_image_surface_get_stride(ring->surface()) / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) data[y * stride + x] = softRing(x, y, size, size);
    cairo_surface_mark_dirty(ring->surface());
    addPicture("ring.png", ring);

    Layer* layer = runLayer();
    // The background squeezed, as the game's are under an advertisement, so
    // its rim is soft and the frame's black shows through it; the last ring
    // turns across its bottom edge.
    Sprite* back = Sprite::create("bg.png");
    back->setPosition(384, 512);
    back->setScaleY(0.9f);
    layer->addChild(back);
    struct Turning {
        float x, y, scale;
    };
    const Turning turning[] = {{200.3f, 600.6f, 1.0f}, {520.5f, 300.2f, 2.7f}, {740, 60, 1.3f}};
    std::vector<Sprite*> sprites;
    for (const Turning& t : turning) {
        Sprite* s = Sprite::create("ring.png");
        s->setPosition(t.x, t.y);
        s->setScale(t.scale);
        layer->addChild(s);
        sprites.push_back(s);
    }
    Renderer whole(768, 1024);
    whole.setRegionRedraws(false);
    std::vector<uint32_t> before;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (Sprite* s : sprites) s->setRotation(-7.3f * step);
        renderer.drawFrame(Director::instance().getRunningScene());
        whole.drawFrame(Director::instance().getRunningScene());
        const std::vector<uint32_t> now = pixelsOf(whole.frame());
        ASSERT_TRUE(pixelsOf(renderer.frame()) == now);
        if (step == 0) {
            before = now;
            continue;
        }
        long area = 0;
        for (const PixelBox& b : renderer.changedBoxes()) area += b.area();
        // The turned squares' bounding boxes would be up to 1.41^2 times the
        // discs' boxes; these stay within a little of the discs' boxes.
        long discs = 0;
        for (const Turning& t : turning) {
            const long side = std::lround(size * t.scale) + 10;
            discs += side * side;
        }
        EXPECT_LE(area, discs);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 768; ++x) {
                const size_t i = static_cast<size_t>(y) * 768 + x;
                if (now[i] == before[i]) continue;
                const auto& boxes = renderer.changedBoxes();
                ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                        [&](const PixelBox& b) {
                                            return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                                        }))
                    << "pixel " << x << "," << y << " changed outside the boxes";
            }
        before = now;
    }
    EXPECT_GT(renderer.partFrames(), 30u);
}

// Under an opaque background the frame's black is left out, but only where
// the background is opaque: a speck turning its way across the squeezed
// background's soft bottom edge, a third of a pixel a frame, each frame as
// the frame drawn whole.
TEST_F(TurningPicture, SpecksAcrossTheBackgroundsEdgeDrawAsTheWholeFrame) {
    PicturePtr bg = solidPicture("bg.png", 768, 1024, 0.9, 0.8, 0.1);
    const_cast<Picture*>(bg.get())->opaque = true;
    solidPicture("speck.png", 5, 4, 0.1, 0.2, 0.9, 0.8);
    Layer* layer = runLayer();
    Sprite* back = Sprite::create("bg.png");
    back->setPosition(384.3f, 512);
    back->setScaleY(0.9f);  // the bottom edge at 51.2
    layer->addChild(back);
    Sprite* speck = Sprite::create("speck.png");
    layer->addChild(speck);
    Renderer whole(768, 1024);
    whole.setRegionRedraws(false);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        speck->setPosition(100.2f + step * 0.29f, 62 - step * 0.33f);
        speck->setRotation(11.0f * step);
        renderer.drawFrame(Director::instance().getRunningScene());
        whole.drawFrame(Director::instance().getRunningScene());
        ASSERT_TRUE(pixelsOf(renderer.frame()) == pixelsOf(whole.frame()));
    }
    EXPECT_GT(renderer.partFrames(), 50u);
}

}  // namespace
}  // namespace engine::testing
