#include "engine/services/picture_cache.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/services/png_file.h"
#include "tests/support/cairo_argb.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// The flush makes cairo finish pending drawing before its memory is read. The stride is in bytes,
// so the row is found through a byte pointer and cast to 32-bit pixels afterwards. Read as a whole
// number, a pixel has alpha in its top byte on any machine. Neither x nor y is checked.
uint32_t pixelAt(const Picture& picture, int x, int y) {
    cairo_surface_flush(picture.surface());
    const unsigned char* row = cairo_image_surface_get_data(picture.surface()) +
                               y * cairo_image_surface_get_stride(picture.surface());
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// A 4x2 picture whose top-left pixel is half-transparent white.
void writePng(const std::string& path, cairo_format_t format) {
    cairo_surface_t* surface = cairo_image_surface_create(format, 4, 2);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_paint(cr);
    // SOURCE replaces what is there. With cairo's default operator the half white would be blended
    // over the opaque blue and the pixel would end up with full alpha.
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
    // Without this, a name loaded or added by one test could still be found by the next.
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
    EXPECT_EQ(cairo_image_surface_get_format(alpha->surface()), CAIRO_FORMAT_ARGB32);
    // Half-transparent white, premultiplied: every channel at half.
    uint32_t half = pixelAt(*alpha, 0, 0);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
    // Red tells premultiplied from plain: it is 0.5 * 255 = 127.5, so 127 or 128, where
    // unmultiplied white would give 255.
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xff), 128, 1);
    EXPECT_EQ(pixelAt(*alpha, 3, 1), 0xff0000ffu);
    // These are pointers, so equality means the second load returned the very same picture and did
    // not decode the file again.
    EXPECT_EQ(loadPicture(dir.file("alpha.png")), alpha);

    // cairo decodes a PNG without alpha to RGB24; the picture is ARGB32 anyway.
    PicturePtr opaque = loadPicture(dir.file("opaque.png"));
    ASSERT_NE(opaque, nullptr);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_EQ(cairo_image_surface_get_format(opaque->surface()), CAIRO_FORMAT_ARGB32);
    // RGB24 leaves the top byte of a pixel undefined, so it has to be filled with full alpha when
    // the picture becomes ARGB32.
    EXPECT_EQ(pixelAt(*opaque, 0, 0) >> 24, 0xffu);
}

TEST_F(PictureCacheTest, MissingOrBrokenPictureIsNullAndLoggedOnce) {
    std::ofstream(dir.file("broken.png"), std::ios::binary) << "this is not a png at all";
    // Opening the stream is enough to create a file of zero bytes. As with the line above, the
    // temporary closes at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(dir.file("empty.png"), std::ios::binary);
    for (const char* name : {"missing.png", "broken.png", "empty.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        // The repeated call must give null again without adding a second line, so a picture asked
        // for over and over does not flood the log.
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
}

TEST_F(PictureCacheTest, AddedPicturesAreFoundUntilTheCacheIsCleared) {
    PicturePtr made = makePicture("generated", 3, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 3);
    // (2, 4) is the last pixel of a 3x5 picture, and 0 is fully transparent.
    EXPECT_EQ(pixelAt(*made, 2, 4), 0u);
    addPicture("generated", made);
    // No file has this name, so the load can succeed only through the cache. Once the cache is
    // cleared, the same call has to fail and log a line.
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
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    PicturePtr decoded = decodePng("memory", bytes.data(), bytes.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->height, 2);

    std::string error;
    // Half the bytes still hold a good signature, so the refusal must come from what follows it.
    // The last argument receives the reason as text.
    EXPECT_EQ(decodePng("cut", bytes.data(), bytes.size() / 2, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A real PNG whose header (with a valid checksum) claims another size: what a
// hostile file of a few bytes looks like.
std::string pngClaiming(const std::string& real, uint32_t width, uint32_t height) {
    std::string bytes = real;
    // Writes a number with its highest byte first, the order PNG uses: shifts of 24, 16, 8 and 0
    // for the four bytes.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The offsets follow from the layout: 8 bytes of signature, 4 of length and 4 of type put the
    // width at 16 and the height at 20. Both must be in place before the checksum at 8 + 4 + 4 +
    // 13 = 29 is worked out over them.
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
    // The cases are both sides too long, one side a single pixel over the limit, and a height that
    // would turn into -1 if it were held in a signed 32-bit number. At 4 bytes a pixel the first
    // would need 1.6 GB.
    for (Case c : {Case{20000, 20000}, Case{kMaxPictureSide + 1, 1}, Case{1, 0xffffffffu}}) {
        std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        SCOPED_TRACE(name);
        std::string bytes = pngClaiming(real, c.width, c.height);
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        LogCapture log;
        EXPECT_EQ(loadPicture(dir.file(name)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // Looking for the limit in the text shows that the size check refused the file; the pixel
        // data, which does not fit the claimed size either, would give another reason.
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
    // An end chunk has no data, so it is 12 bytes: length, type and CRC, 4 each.
    const std::string iend = real.substr(real.size() - 12);
    // After the pixels, where a text chunk would sit, a length of 0x77000025.
    std::string bytes = real.substr(0, real.size() - 12) + std::string("\x77\x00\x00\x25tEXt", 8) +
                        "date:create" + iend;
    // Behind the type there are just 11 bytes of text and the 12 of the end chunk, 23 in all,
    // against the length claimed.
    std::ofstream(dir.file("long-chunk.png"), std::ios::binary) << bytes;
    LogCapture log;
    EXPECT_EQ(loadPicture(dir.file("long-chunk.png")), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // 0x77000025 is 0x77 * 16777216 + 0x25, or 119 * 16777216 + 37 = 1996488741, so the number in
    // the message also shows that the length was read highest byte first.
    EXPECT_NE(log.lines[0].find("a chunk claims 1996488741 bytes"), std::string::npos)
        << log.lines[0];
    std::string error;
    EXPECT_EQ(decodePng("long-chunk", bytes.data(), bytes.size(), &error), nullptr);
    EXPECT_NE(error.find("a chunk claims 1996488741 bytes"), std::string::npos) << error;
    // The same picture whole still loads.
    EXPECT_NE(decodePng("small", real.data(), real.size()), nullptr);
}

// PNG files put together chunk by chunk, each with a good CRC unless a test
// breaks it.
std::string be32(uint32_t v) {
    // The braces build the string from four characters, so zero bytes are kept: 13 becomes 0, 0,
    // 0, 13.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the body alone, while the CRC covers type and body. An empty body therefore
// gives a length of 0 and still a CRC over the four letters.
std::string chunk(const std::string& type, const std::string& body) {
    std::string typed = type + body;
    return be32(static_cast<uint32_t>(body.size())) + typed +
           be32(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                      static_cast<uInt>(typed.size())));
}

// The body is 13 bytes: two sizes of 4, then depth, colour type, compression, filter and
// interlace. Compression and filter stay 0, the one value PNG defines for each. Nothing is checked
// here, so tests can ask for headers that break the rules.
std::string header(uint32_t width, uint32_t height, int depth, int colour, int interlace = 0) {
    return chunk("IHDR", be32(width) + be32(height) +
                             std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0,
                                         static_cast<char>(interlace)});
}

std::string zlibOf(const std::string& raw) {
    // compressBound gives the most the result can take; compress2 then puts the true length into
    // size.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    // Without the cut the unused zeros would stay behind the stream, and bytes after its end are
    // one of the kinds of damage tested below.
    out.resize(size);
    return out;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// `rows` rows of `rowBytes` bytes each, every row with the filter byte `filter`.
std::string scanlines(int rows, int rowBytes, char filter = 0) {
    std::string raw;
    for (int y = 0; y < rows; ++y) {
        raw += filter;
        // Row 0 starts 1, 8, 15 and row 1 starts 32, 39, 46, so a repeated or swapped row shows up
        // in the pixels.
        for (int i = 0; i < rowBytes; ++i) raw += static_cast<char>(y * 31 + i * 7 + 1);
    }
    return raw;
}

// A 3x2 picture of the given kind (8 bits a sample, 1 to 4 samples a pixel)
// with the image data given.
std::string pngOf(int colour, const std::string& zlib) {
    // The image data has to fit the colour type: two rows of one filter byte and 3 pixels, which
    // for RGBA is 2 * (1 + 12) = 26 bytes before compression. Callers pass streams that do not fit
    // to test the refusal.
    return kSignature + header(3, 2, 8, colour) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// Damage found by the checks made when the file is read: the picture is
// refused then, with one log line saying why, and decodePng says the same.
TEST_F(PictureCacheTest, DamagedFileIsRefusedWhenLoaded) {
    const std::string head = header(3, 2, 8, 6);
    const std::string data = chunk("IDAT", zlibOf(scanlines(2, 12)));
    const std::string end = chunk("IEND", "");
    std::string badCrc = kSignature + head + data + end;
    // The 8 bytes of signature and the header come first, then 8 bytes of length and type, so + 10
    // reaches the third byte of the compressed data. The CRC was already written and no longer
    // fits.
    badCrc[8 + head.size() + 10] ^= 0x40;  // a byte of the image data
    // Each entry breaks one rule, and reason is a piece of the message expected for it. The same
    // RGBA data serves under headers it does not fit, since these refusals come from the chunks
    // and not from decoding pixels. The cut at 8 + 25 + 6 = 39 bytes falls in the middle of a
    // chunk's type.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"bad-crc", badCrc, "the IDAT chunk's CRC does not match its bytes"},
        {"no-header", kSignature + data + end, "does not start with a header chunk"},
        {"no-pixels", kSignature + header(0, 2, 8, 6) + data + end, "claims no pixels"},
        {"bad-depth", kSignature + header(3, 2, 4, 6) + data + end, "colour type 6, 4 bits"},
        {"bad-interlace", kSignature + header(3, 2, 8, 6, 2) + data + end, "interlace method"},
        {"no-data", kSignature + head + end, "no image data"},
        {"no-end", kSignature + head + data, "the file ends before its end chunk"},
        {"cut-in-a-chunk", (kSignature + head + data + end).substr(0, 8 + head.size() + 6),
         "the file ends inside a chunk"},
        {"split-data",
         kSignature + head + data + chunk("tEXt", std::string("a\0b", 3)) + data + end,
         "the image data is split"},
        {"no-palette", kSignature + header(3, 2, 8, 3) + data + end, "without a palette"},
        {"late-palette", kSignature + head + data + chunk("PLTE", "abc") + end,
         "the palette comes after"},
        {"unknown-critical", kSignature + head + chunk("ABCD", "") + data + end,
         "unknown critical chunk ABCD"},
        {"not-a-type", kSignature + head + chunk("A1CD", "") + data + end, "not four letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(std::string(c.name) + ".png");
        std::ofstream(path, std::ios::binary) << c.bytes;
        LogCapture log;
        EXPECT_EQ(loadPicture(path), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the very start, so a result of 0 means the line
        // begins with this text. What follows the bracket is the reason, tested separately.
        EXPECT_EQ(log.lines[0].rfind("picture unreadable: " + path + " (", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
        std::string error;
        EXPECT_EQ(decodePng(c.name, c.bytes.data(), c.bytes.size(), &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Chunks that change nothing, after the image data too, are no damage.
    std::string fine = kSignature + head + chunk("bKGD", std::string(6, '\0')) + data +
                       chunk("tEXt", std::string("a\0b", 3)) + end;
    // In PNG a small first letter marks a chunk that a reader may skip: bKGD and tEXt qualify,
    // while ABCD above does not and is refused.
    EXPECT_NE(decodePng("fine", fine.data(), fine.size()), nullptr);
}

// Damage inside the image data, under good CRCs, is found only when the pixels
// are decoded, the first time they are asked for: the picture keeps its size,
// the failure is logged once with the same line as at load, and it draws as
// transparent. decodePng decodes at once and refuses such data.
TEST_F(PictureCacheTest, DamagedImageDataIsLoggedOnceWhenFirstNeededAndShowsThePlaceholder) {
    struct Kind {
        const char* name;
        int colour, samples;
        bool plain;
    } kinds[] = {{"rgba", 6, 4, true}, {"rgb", 2, 3, true}, {"grey", 0, 1, false}};
    for (const Kind& k : kinds) {
        const std::string good = zlibOf(scanlines(2, 3 * k.samples));
        std::string badAdler = good;
        badAdler.back() ^= 1;
        // Why the plain path (8-bit RGB and RGBA) refuses each; libpng words
        // it its own way, and takes image data that runs long.
        struct Case {
            const char* name;
            std::string zlib;
            const char* reason;
            bool plainOnly = false;
        } cases[] = {
            {"bad-adler", badAdler, "checksum (Adler-32) does not match"},
            {"not-deflate", std::string("\x78\x9c\xff\xff\xff\xff\xff\xff", 8),
             "not valid deflate data"},
            {"not-zlib", std::string("\x12\x34", 2) + good.substr(2), "not a zlib stream"},
            {"short-data", zlibOf(scanlines(1, 3 * k.samples)),
             "less image data than a 3x2 picture holds"},
            {"bad-filter", zlibOf(scanlines(2, 3 * k.samples, 5)),
             "row 0 has an unknown filter (5)"},
            {"long-data", zlibOf(scanlines(3, 3 * k.samples)),
             "more image data than a 3x2 picture holds", true},
            {"no-checksum", good.substr(0, good.size() - 4), "ends without its checksum", true},
            {"bytes-after", good + "xy", "bytes after the end of the image data", true},
        };
        for (const Case& c : cases) {
            if (c.plainOnly && !k.plain) continue;
            std::string name = std::string(k.name) + "-" + c.name;
            SCOPED_TRACE(name);
            std::string bytes = pngOf(k.colour, c.zlib);
            std::string path = dir.file(name + ".png");
            std::ofstream(path, std::ios::binary) << bytes;
            LogCapture log;
            PicturePtr picture = loadPicture(path);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->width, 3);
            EXPECT_EQ(picture->height, 2);
            EXPECT_TRUE(log.lines.empty());
            ASSERT_NE(picture->surface(), nullptr);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].rfind("picture unreadable: " + path + " (", 0), 0u)
                << log.lines[0];
            EXPECT_NE(log.lines[0].find(k.plain ? c.reason : ""), std::string::npos)
                << log.lines[0];
            EXPECT_EQ(cairo_image_surface_get_width(picture->surface()), 3);
            // The grey stand-in, not a transparent hole.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) EXPECT_GE(pixelAt(*picture, x, y) >> 24, 0xe0u);
            EXPECT_EQ(log.lines.size(), 1u);
            std::string error;
            EXPECT_EQ(decodePng(name, bytes.data(), bytes.size(), &error), nullptr);
            EXPECT_NE(error.find(k.plain ? c.reason : ""), std::string::npos) << error;
            EXPECT_FALSE(error.empty());
        }
        // The same image data split over three chunks decodes the same.
        std::string bytes = pngOf(k.colour, good);
        PicturePtr whole = decodePng(k.name, bytes.data(), bytes.size());
        ASSERT_NE(whole, nullptr) << k.name;
        std::string split = kSignature + header(3, 2, 8, k.colour) +
                            chunk("IDAT", good.substr(0, 3)) + chunk("IDAT", good.substr(3, 5)) +
                            chunk("IDAT", good.substr(8)) + chunk("IEND", "");
        PicturePtr parts = decodePng(k.name, split.data(), split.size());
        ASSERT_NE(parts, nullptr) << k.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(*parts, x, y), pixelAt(*whole, x, y));
    }
}

// What cairo's own PNG reader makes of a file, as premultiplied ARGB32, and
// whether it found the file opaque.
std::vector<uint32_t> cairoPixels(const std::string& path, bool& opaque) {
    cairo_surface_t* decoded = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS) << path;
    cairo_surface_t* argb = asArgb(decoded, &opaque);
    int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
    cairo_surface_flush(argb);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(argb) +
                                                      y * cairo_image_surface_get_stride(argb));
        // Just w pixels are taken from a row, which leaves out padding the stride may add.
        pixels.insert(pixels.end(), row, row + w);
    }
    cairo_surface_destroy(argb);
    return pixels;
}

// Which decoder a file goes to, counted so the comparison below is known to
// cover both.
struct Paths {
    int plain = 0, libpng = 0;
};

// Returns nothing because gtest's ASSERT macros need a void function, so the counts go out through
// paths. The check is called directly first, since its layout tells which decoder the file goes
// to, and loadPicture does not report that.
void expectDecodedAsCairoDoes(const std::string& path, Paths& paths) {
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        png::Layout layout;
        std::string error;
        ASSERT_TRUE(png::check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               kMaxPictureSide, layout, error))
            << path << ": " << error;
        ++(layout.plain ? paths.plain : paths.libpng);
    }
    bool opaque = false;
    std::vector<uint32_t> expected = cairoPixels(path, opaque);
    PicturePtr picture = loadPicture(path);
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_EQ(picture->opaque, opaque) << path;
    // Gathered row by row like cairoPixels, so the two lists match position by position. The
    // comparison allows no rounding difference, and a wrong size fails too.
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
        // Four bits can name 16 entries, so any index the ramp produces has a colour. The alphas
        // run from 0 to 15 * 17 = 255, covering clear, partial and opaque.
        for (int i = 0; i < 16; ++i) {
            palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                          static_cast<png_byte>(i * 5)};
            alphas[i] = static_cast<png_byte>(i * 17);
        }
        png_set_PLTE(png, info, palette, 16);
        // Palette and alphas must be set before png_write_info, which writes them out ahead of the
        // image data.
        png_set_tRNS(png, info, alphas, 16, nullptr);
    }
    png_write_info(png, info);
    // A palette picture stores one index a pixel and so counts as one channel, like plain grey.
    const int channels = colour == PNG_COLOR_TYPE_GRAY_ALPHA  ? 2
                         : colour == PNG_COLOR_TYPE_RGB       ? 3
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                              : 1;
    // Rounds up to whole bytes: 5 pixels of 1 bit take 1 byte, 5 of 4 bits take 20 bits and so 3
    // bytes, and 5 RGBA pixels of 16 bits a sample take 40.
    const int rowBytes = (w * channels * depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(rowBytes));
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < rowBytes; ++i) rows[y][i] = static_cast<png_byte>(y * 71 + i * 37 + 3);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // libpng wants one pointer for each row, and rows must stay alive until this returns. The call
    // makes all the passes of an interlaced picture by itself.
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
    Paths paths;
    for (const Kind& k : kinds) {
        std::string path = dir.file(std::string(k.name) + ".png");
        writeKind(path, k.colour, k.depth, k.interlace);
        expectDecodedAsCairoDoes(path, paths);
    }
    // Only 8-bit RGB and RGBA without interlacing take the plain path; the interlaced and the
    // 16-bit RGBA go to libpng with the rest. The counts are tested here because the assets below
    // add to them.
    EXPECT_EQ(paths.plain, 2);
    EXPECT_EQ(paths.libpng, 6);
    int assets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MANDAP_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        expectDecodedAsCairoDoes(entry.path().string(), paths);
        ++assets;
    }
    // Guards against a wrong or nearly empty folder, with which the loop would pass without
    // comparing much.
    EXPECT_GT(assets, 100);
}

}  // namespace
}  // namespace engine
