#include "engine/services/picture_cache.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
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

// What cairo's own PNG reader makes of a file, as premultiplied ARGB32, and
// whether it found the file opaque.
std::vector<uint32_t> cairoPixels(const std::string& path, bool& opaque) {
    cairo_surface_t* decoded = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS) << path;
    opaque = cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_RGB24;
    int w = cairo_image_surface_get_width(decoded), h = cairo_image_surface_get_height(decoded);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(argb) +
                                                      y * cairo_image_surface_get_stride(argb));
        pixels.insert(pixels.end(), row, row + w);
    }
    cairo_surface_destroy(argb);
    cairo_surface_destroy(decoded);
    return pixels;
}

void expectDecodedAsCairoDoes(const std::string& path) {
    bool opaque = false;
    std::vector<uint32_t> expected = cairoPixels(path, opaque);
    PicturePtr picture = loadPicture(path);
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_EQ(picture->opaque, opaque) << path;
    std::vector<uint32_t> got;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) got.push_back(pixelAt(*picture, x, y));
    EXPECT_TRUE(got == expected) << path;
}

// A 5x3 PNG of the given kind written with libpng, its samples a ramp so that
// every pixel differs (the palette's entries and alphas likewise).
void writeKind(const std::string& path, int colour, int depth, int interlace) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    const int w = 5, h = 3;
    png_set_IHDR(png, info, w, h, depth, colour, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        png_byte alphas[16];
        for (int i = 0; i < 16; ++i) {
            palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                          static_cast<png_byte>(i * 5)};
            alphas[i] = static_cast<png_byte>(i * 17);
        }
        png_set_PLTE(png, info, palette, 16);
        png_set_tRNS(png, info, alphas, 16, nullptr);
    }
    png_write_info(png, info);
    const int channels = colour == PNG_COLOR_TYPE_GRAY_ALPHA  ? 2
                         : colour == PNG_COLOR_TYPE_RGB       ? 3
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                              : 1;
    const int rowBytes = (w * channels * depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(rowBytes));
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < rowBytes; ++i) rows[y][i] = static_cast<png_byte>(y * 71 + i * 37 + 3);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Pictures are decoded straight into the renderer's format; every kind of PNG
// and every picture the game ships comes out as cairo's reader made it.
TEST_F(PictureCacheTest, EveryKindOfPngAndEveryAssetDecodesAsCairoDoes) {
    struct Kind {
        const char* name;
        int colour, depth, interlace;
    } kinds[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE},
        {"rgba-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE},
        {"gray1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
        {"gray8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
        {"gray-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE},
    };
    for (const Kind& k : kinds) {
        std::string path = dir.file(std::string(k.name) + ".png");
        writeKind(path, k.colour, k.depth, k.interlace);
        expectDecodedAsCairoDoes(path);
    }
    int assets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MANDAP_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        expectDecodedAsCairoDoes(entry.path().string());
        ++assets;
    }
    EXPECT_GT(assets, 100);
}

}  // namespace
}  // namespace engine
