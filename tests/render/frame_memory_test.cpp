// The frame drawn straight into memory the renderer is given (a window's own
// pixels): the same pixels as a frame of its own, frame after frame and across
// the moves between the two, and nothing written outside the rows' width.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/render/render_test.h"

namespace engine::testing {
namespace {

constexpr int kWidth = 768, kHeight = 1024;
// Rows longer than the frame is wide, as a window's may be; the tail of each
// row belongs to someone else.
constexpr int kStride = kWidth * 4 + 64;
constexpr unsigned char kUntouched = 0x5a;

// The frame's pixels, row by row, without whatever follows each row.
std::vector<uint32_t> framePixels(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * kWidth], data + static_cast<size_t>(y) * stride,
                    kWidth * 4);
    return out;
}

bool tailsUntouched(const std::vector<unsigned char>& memory) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth * 4; x < kStride; ++x)
            if (memory[static_cast<size_t>(y) * kStride + x] != kUntouched) return false;
    return true;
}

class FrameMemory : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        solidPicture("bg.png", kWidth, kHeight, 0.2, 0.6, 0.9);
        discPicture("disc.png", 90);
        Layer* layer = runLayer();
        Sprite* back = Sprite::create("bg.png");
        back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        layer->addChild(back);
        disc = Sprite::create("disc.png");
        layer->addChild(disc);
        whole.setRegionRedraws(false);
    }

    // Moves the disc and draws both renderers; true when their frames match.
    bool step(int n) {
        disc->setPosition(100.0f + 13.5f * n, 200.0f + 7.25f * n);
        disc->setRotation(9.0f * n);
        renderer.drawFrame(Director::instance().getRunningScene());
        whole.drawFrame(Director::instance().getRunningScene());
        return framePixels(renderer.frame()) == framePixels(whole.frame());
    }

    Sprite* disc = nullptr;
    Renderer whole{kWidth, kHeight};
    std::vector<unsigned char> memory =
        std::vector<unsigned char>(static_cast<size_t>(kStride) * kHeight, kUntouched);
};

TEST_F(FrameMemory, DrawnElsewhereMatchesItsOwnFrameAcrossTheMoves) {
    ASSERT_TRUE(step(0));
    ASSERT_TRUE(renderer.drawInto(memory.data(), kStride));
    EXPECT_TRUE(renderer.drawsElsewhere());
    EXPECT_EQ(cairo_image_surface_get_data(renderer.frame()), memory.data());
    // The frame drawn so far came along: the next frame is drawn only in part.
    const uint64_t part = renderer.partFrames();
    for (int n = 1; n < 8; ++n) ASSERT_TRUE(step(n)) << "step " << n;
    EXPECT_EQ(renderer.partFrames(), part + 7);
    // Asked again for the same memory, it carries on there.
    ASSERT_TRUE(renderer.drawInto(memory.data(), kStride));
    ASSERT_TRUE(step(8));

    renderer.drawOwnFrame();
    EXPECT_FALSE(renderer.drawsElsewhere());
    EXPECT_NE(cairo_image_surface_get_data(renderer.frame()), memory.data());
    // The memory is let go: what happens to it no longer reaches the frame.
    std::vector<unsigned char> shown = memory;
    std::fill(memory.begin(), memory.end(), 0);
    for (int n = 9; n < 14; ++n) ASSERT_TRUE(step(n)) << "step " << n;
    EXPECT_EQ(renderer.partFrames(), part + 13);

    // Back into the memory again, as a window uncovered.
    std::fill(memory.begin(), memory.end(), kUntouched);
    ASSERT_TRUE(renderer.drawInto(memory.data(), kStride));
    for (int n = 14; n < 18; ++n) ASSERT_TRUE(step(n)) << "step " << n;
    EXPECT_TRUE(tailsUntouched(memory));
    EXPECT_TRUE(tailsUntouched(shown));
}

TEST_F(FrameMemory, UnfitMemoryIsRefusedAndTheFrameStaysItsOwn) {
    ASSERT_TRUE(step(0));
    cairo_surface_t* own = renderer.frame();
    struct Case {
        const char* what;
        unsigned char* pixels;
        int stride;
    };
    const Case cases[] = {
        {"no memory", nullptr, kStride},
        {"rows shorter than the frame", memory.data(), kWidth * 4 - 4},
        {"rows not of whole pixels", memory.data(), kWidth * 4 + 2},
        {"misaligned", memory.data() + 1, kStride},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(renderer.drawInto(c.pixels, c.stride)) << c.what;
        EXPECT_FALSE(renderer.drawsElsewhere()) << c.what;
        EXPECT_EQ(renderer.frame(), own) << c.what;
    }
    ASSERT_TRUE(step(1));
    EXPECT_TRUE(
        std::all_of(memory.begin(), memory.end(), [](unsigned char b) { return b == kUntouched; }));
}

// A new design size gives the renderer a frame of its own, of the new size.
TEST_F(FrameMemory, ANewDesignSizeLetsTheMemoryGo) {
    ASSERT_TRUE(step(0));
    ASSERT_TRUE(renderer.drawInto(memory.data(), kStride));
    renderer.setDesignSize(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(renderer.drawsElsewhere());
    EXPECT_EQ(cairo_image_surface_get_width(renderer.frame()), kWidth / 2);
    std::vector<unsigned char> before = memory;
    renderer.drawFrame(Director::instance().getRunningScene());
    EXPECT_TRUE(memory == before);
}

}  // namespace
}  // namespace engine::testing
