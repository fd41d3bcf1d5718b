#include "engine/services/picture_cache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

uint32_t pixelAt(const Picture& picture, int x, int y) {
    cairo_surface_flush(picture.surface);
    const unsigned char* row = cairo_image_surface_get_data(picture.surface) +
                               y * cairo_image_surface_get_stride(picture.surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// A 4x2 picture whose top-left pixel is half-transparent white.
void writePng(const std::string& path, cairo_format_t format) {
    cairo_surface_t* surface = cairo_image_surface_create(format, 4, 2);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

class PictureCacheTest : public ::testing::Test {
  protected:
    void TearDown() override { clearPictureCache(); }
    TempDir dir;
};

TEST_F(PictureCacheTest, DecodesPremultipliedArgbAndCachesByName) {
    writePng(dir.file("alpha.png"), CAIRO_FORMAT_ARGB32);
    writePng(dir.file("opaque.png"), CAIRO_FORMAT_RGB24);

    PicturePtr alpha = loadPicture(dir.file("alpha.png"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->width, 4);
    EXPECT_EQ(alpha->height, 2);
    EXPECT_EQ(alpha->name, dir.file("alpha.png"));
    EXPECT_FALSE(alpha->opaque);
    EXPECT_EQ(cairo_image_surface_get_format(alpha->surface), CAIRO_FORMAT_ARGB32);
    // Half-transparent white, premultiplied: every channel at half.
    uint32_t half = pixelAt(*alpha, 0, 0);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xff), 128, 1);
    EXPECT_EQ(pixelAt(*alpha, 3, 1), 0xff0000ffu);
    EXPECT_EQ(loadPicture(dir.file("alpha.png")), alpha);

    // cairo decodes a PNG without alpha to RGB24; the picture is ARGB32 anyway.
    PicturePtr opaque = loadPicture(dir.file("opaque.png"));
    ASSERT_NE(opaque, nullptr);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_EQ(cairo_image_surface_get_format(opaque->surface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(pixelAt(*opaque, 0, 0) >> 24, 0xffu);
}

TEST_F(PictureCacheTest, MissingOrBrokenPictureIsNullAndLoggedOnce) {
    std::ofstream(dir.file("broken.png"), std::ios::binary) << "this is not a png at all";
    std::ofstream(dir.file("empty.png"), std::ios::binary);
    for (const char* name : {"missing.png", "broken.png", "empty.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
}

TEST_F(PictureCacheTest, AddedPicturesAreFoundUntilTheCacheIsCleared) {
    PicturePtr made = makePicture("generated", 3, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 3);
    EXPECT_EQ(pixelAt(*made, 2, 4), 0u);
    addPicture("generated", made);
    EXPECT_EQ(loadPicture("generated"), made);
    EXPECT_EQ(findPicture("generated"), made);

    clearPictureCache();
    EXPECT_EQ(findPicture("generated"), nullptr);
    LogCapture log;
    EXPECT_EQ(loadPicture("generated"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PictureCacheTest, DecodesPngFromMemoryAndRejectsCutShortData) {
    writePng(dir.file("memory.png"), CAIRO_FORMAT_ARGB32);
    std::ifstream in(dir.file("memory.png"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    PicturePtr decoded = decodePng("memory", bytes.data(), bytes.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->height, 2);

    std::string error;
    EXPECT_EQ(decodePng("cut", bytes.data(), bytes.size() / 2, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A real PNG whose header (with a valid checksum) claims another size: what a
// hostile file of a few bytes looks like.
std::string pngClaiming(const std::string& real, uint32_t width, uint32_t height) {
    std::string bytes = real;
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    put32(16, width);
    put32(20, height);
    // The checksum covers the chunk type and its 13 bytes of data.
    put32(29, crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    return bytes;
}

TEST_F(PictureCacheTest, PictureClaimingMoreThanTheSideLimitIsRefusedBeforeDecoding) {
    writePng(dir.file("small.png"), CAIRO_FORMAT_ARGB32);
    std::ifstream in(dir.file("small.png"), std::ios::binary);
    std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        uint32_t width, height;
    };
    for (Case c : {Case{20000, 20000}, Case{kMaxPictureSide + 1, 1}, Case{1, 0xffffffffu}}) {
        std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        SCOPED_TRACE(name);
        std::string bytes = pngClaiming(real, c.width, c.height);
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        LogCapture log;
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("larger than 8192"), std::string::npos) << log.lines[0];
        std::string error;
        EXPECT_EQ(decodePng(name, bytes.data(), bytes.size(), &error), nullptr);
        EXPECT_NE(error.find("larger than 8192"), std::string::npos) << error;
    }
}

// A chunk whose length claims more than the file holds: the decoder would set
// two gigabytes aside for a file of a few hundred bytes before finding it short.
TEST_F(PictureCacheTest, ChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeDecoding) {
    writePng(dir.file("small.png"), CAIRO_FORMAT_ARGB32);
    std::ifstream in(dir.file("small.png"), std::ios::binary);
    std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string iend = real.substr(real.size() - 12);
    // After the pixels, where a text chunk would sit, a length of 0x77000025.
    std::string bytes = real.substr(0, real.size() - 12) + std::string("\x77\x00\x00\x25tEXt", 8) +
                        "date:create" + iend;
    std::ofstream(dir.file("long-chunk.png"), std::ios::binary) << bytes;
    LogCapture log;
    EXPECT_EQ(loadPicture(dir.file("long-chunk.png")), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("a chunk claims 1996488741 bytes"), std::string::npos)
        << log.lines[0];
    std::string error;
    EXPECT_EQ(decodePng("long-chunk", bytes.data(), bytes.size(), &error), nullptr);
    EXPECT_NE(error.find("a chunk claims 1996488741 bytes"), std::string::npos) << error;
    // The same picture whole still loads.
    EXPECT_NE(decodePng("small", real.data(), real.size()), nullptr);
}

}  // namespace
}  // namespace engine
