/*
 * Exercises the particle plist reader from bytes to running emitter: parsing, defaults, embedded
 * textures, rejection, capping, the loader's file checks and the area budget. Input is either a
 * fixture on disk or a document built in memory, where PNG bytes are made, compressed, turned into
 * base64 and spliced into a minimal plist. The outcome is judged by the returned optional and by
 * the log lines captured meanwhile, so a LogCapture has to exist before the call whose lines are
 * counted. The config and picture caches outlive a single call, which is why they are emptied
 * between tests.
 */
#include "engine/nodes/particle_config.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/nodes/particle_emitter.h"
#include "engine/nodes/particle_system.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

const std::string kFixtures = std::string(MANDAP_TEST_FIXTURES) + "/assets";

// Failed loads are remembered as well as good ones, and embedded textures stay in the picture
// cache under their names. Without this clearing, a test that expects one log line could find the
// failure already cached and see none.
class ParticleConfigTest : public ::testing::Test {
  protected:
    void TearDown() override {
        clearParticleConfigCache();
        clearPictureCache();
    }
};

// The surface is never painted, so the PNG holds transparent pixels; the tests look only at its
// width and height.
std::vector<unsigned char> pngBytes(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::vector<unsigned char> out;
    // cairo hands over the file in pieces, so the callback appends. A lambda passed as a C
    // function pointer cannot capture, hence the vector travels through the closure argument.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(surface);
    return out;
}

// windowBits 15 writes a zlib stream, 31 a gzip one.
std::vector<unsigned char> deflateBytes(const std::vector<unsigned char>& in, int windowBits) {
    // Zeroing the struct leaves the allocator hooks null, which tells zlib to use its own.
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings given to deflateInit2, so it is asked for after that call.
    // The buffer has to take the whole stream, because deflate is called once with Z_FINISH and
    // not in a loop.
    std::vector<unsigned char> out(deflateBound(&stream, in.size()) + 32);
    // zlib's field is not const by default; deflate only reads the input.
    stream.next_in = const_cast<unsigned char*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the upper bound to what was written, so no trailing zeros end up in the
    // texture data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits. Bytes 1, 2, 3 give
// 0x010203, digits 0, 16, 8, 3, so "AQID". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = in[i] << 16;
        if (i + 1 < in.size()) n |= in[i + 1] << 8;
        if (i + 2 < in.size()) n |= in[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        // Missing bytes of the last group count as zero bits and their digits become '='. A lone
        // 'h' (0x68) gives digits 26 and 0, so "aA==".
        out += i + 1 < in.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? alphabet[n & 63] : '=';
        // The period of 77 is 76 columns plus the newline. The first break comes at length 76 and
        // brings it to 81; the next comes at 153, after 72 more digits, which with the four spaces
        // of indent is again 76 columns. The decoder therefore has to skip white space inside the
        // data.
        if (out.size() % 77 == 76) out += "\n    ";  // exporters wrap long lines
    }
    return out;
}

// Supplies maxParticles because a document without it is refused. Entries follow it, so a test
// that gives maxParticles again relies on the later value replacing the 10. The entries are
// inserted unescaped, which lets tests pass malformed ones.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>10</integer>" +
           entries + "</dict></plist>";
}

TEST_F(ParticleConfigTest, ReadsAGravityEffectWithItsEmbeddedTexture) {
    LogCapture log;
    auto config = loadParticleConfig(kFixtures + "/gravity.plist");
    ASSERT_TRUE(config.has_value());
    // A sound file must load silently, so a value capped or a texture refused by mistake shows up
    // here even if the fields look right.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(config->emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(config->positionType, ParticleConfig::PositionType::Free);
    EXPECT_EQ(config->maxParticles, 50);
    EXPECT_FLOAT_EQ(config->duration, 0.5f);
    EXPECT_FLOAT_EQ(config->emissionRate, 50.0f);  // no rate given: max / lifespan
    EXPECT_FLOAT_EQ(config->particleLifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(config->angle, 90);
    EXPECT_FLOAT_EQ(config->speedVariance, 40);
    EXPECT_FLOAT_EQ(config->gravityy, -300);
    EXPECT_FLOAT_EQ(config->sourcePositionVariancex, 10);
    EXPECT_FLOAT_EQ(config->finishParticleSize, -1);
    EXPECT_FLOAT_EQ(config->startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(config->finishColor.a, 0);
    EXPECT_FLOAT_EQ(config->finishColor.r, 1);  // absent: white
    EXPECT_EQ(config->blendFuncSource, blend::kSrcAlpha);
    EXPECT_EQ(config->blendFuncDestination, blend::kOne);
    EXPECT_EQ(config->textureFileName, "spark.png");

    // The fixture embeds a gzip-compressed 5x3 PNG.
    ASSERT_NE(config->embeddedTexture, nullptr);
    EXPECT_EQ(config->embeddedTexture->width, 5);
    EXPECT_EQ(config->embeddedTexture->height, 3);
    // textureFileName keeps what the file says, while textureName is the key to load the picture
    // by. An embedded picture gets a key of its own, and asking the cache for it must return the
    // same object, not a second decode.
    EXPECT_NE(config->textureName, "spark.png");
    EXPECT_EQ(loadPicture(config->textureName), config->embeddedTexture);
}

TEST_F(ParticleConfigTest, ReadsARadialEffectAndFillsDefaults) {
    auto config = loadParticleConfig(kFixtures + "/radial.plist");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_EQ(config->positionType, ParticleConfig::PositionType::Grouped);
    EXPECT_FLOAT_EQ(config->duration, -1);
    EXPECT_FLOAT_EQ(config->emissionRate, 12.5f);  // written as a string
    EXPECT_FLOAT_EQ(config->maxRadius, 100);
    EXPECT_FLOAT_EQ(config->rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(config->rotationEnd, 180);
    EXPECT_FLOAT_EQ(config->speed, 0);
    EXPECT_FLOAT_EQ(config->startColor.a, 1);
    EXPECT_EQ(config->blendFuncSource, blend::kSrcAlpha);
    EXPECT_EQ(config->blendFuncDestination, blend::kOneMinusSrcAlpha);
    // With no embedded picture, textureName is just the file name.
    EXPECT_EQ(config->embeddedTexture, nullptr);
    EXPECT_EQ(config->textureName, "star.png");
}

// Nothing in the plist says how the data is packed, so the reader has to tell gzip, zlib and bare
// PNG apart from the bytes. The sides differ, 7 by 4, so that swapped dimensions would be noticed.
TEST_F(ParticleConfigTest, DecodesEveryEmbeddedTextureEncoding) {
    const auto png = pngBytes(7, 4);
    const struct {
        const char* encoding;
        std::vector<unsigned char> bytes;
    } cases[] = {{"gzip", deflateBytes(png, 31)}, {"zlib", deflateBytes(png, 15)}, {"png", png}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        LogCapture log;
        auto config = parseParticleConfig(plist("<key>textureFileName</key><string>dot.png</string>"
                                                "<key>textureImageData</key><string>" +
                                                base64(c.bytes) + "</string>"),
                                          c.encoding);
        ASSERT_TRUE(config.has_value());
        EXPECT_TRUE(log.lines.empty());
        ASSERT_NE(config->embeddedTexture, nullptr);
        EXPECT_EQ(config->embeddedTexture->width, 7);
        EXPECT_EQ(config->embeddedTexture->height, 4);
    }
}

// Both documents call their texture p.png and differ in source name and pixels. If the cache key
// were the bare file name, one effect would be drawn with the other's picture; reading back widths
// 2 and 9 shows that each key leads to its own.
TEST_F(ParticleConfigTest, TwoFilesWithTheSameTextureNameKeepTheirOwnPictures) {
    auto small = parseParticleConfig(plist("<key>textureFileName</key><string>p.png</string>"
                                           "<key>textureImageData</key><string>" +
                                           base64(deflateBytes(pngBytes(2, 2), 31)) + "</string>"),
                                     "small");
    auto large = parseParticleConfig(plist("<key>textureFileName</key><string>p.png</string>"
                                           "<key>textureImageData</key><string>" +
                                           base64(deflateBytes(pngBytes(9, 9), 31)) + "</string>"),
                                     "large");
    ASSERT_TRUE(small && large);
    EXPECT_NE(small->textureName, large->textureName);
    EXPECT_EQ(loadPicture(small->textureName)->width, 2);
    EXPECT_EQ(loadPicture(large->textureName)->width, 9);
}

TEST_F(ParticleConfigTest, DamagedFilesAreRejectedWithOneLineNamingTheFault) {
    // The faults run from broken XML, through a wrong root, to single bad values. The last one,
    // 1e300, is a valid double but lies beyond the largest float, about 3.4e38, so it must be
    // refused and not turned into infinity.
    const struct {
        const char* what;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"cut short", "<plist><dict><key>maxParticles</key><integer>3", "not XML"},
        {"empty", "", "not XML"},
        {"array", "<plist><array><real>1</real></array></plist>", "no top-level <dict>"},
        {"no max", "<plist><dict><key>angle</key><real>1</real></dict></plist>", "maxParticles"},
        {"word as number", plist("<key>speed</key><real>fast</real>"), "speed"},
        {"string not number", plist("<key>angle</key><string>left</string>"), "angle"},
        {"key without value", plist("<key>speed</key>"), "speed"},
        {"emitter type", plist("<key>emitterType</key><integer>3</integer>"), "emitterType"},
        {"texture as number", plist("<key>textureFileName</key><real>2</real>"), "textureFileName"},
        {"negative max", "<plist><dict><key>maxParticles</key><integer>-5</integer></dict></plist>",
         "maxParticles"},
        {"past a float", plist("<key>speed</key><real>1e300</real>"), "speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(parseParticleConfig(c.xml, "Broken.plist").has_value());
        // Asserted, not just expected, because the next lines index the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Broken.plist"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
    }
}

// A bad texture is a softer fault than a bad value: the config survives, the picture is dropped
// and textureName goes back to the plain file name, with one line naming the plist. Each case
// fails at a later stage: base64, recognising the format, decoding the PNG, and running out of
// data midway.
TEST_F(ParticleConfigTest, DamagedTextureFallsBackToTheFileName) {
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"not base64", "!!!*"},
        {"not compressed", base64({1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"compressed non-png", base64(deflateBytes({'h', 'e', 'l', 'l', 'o'}, 31))},
        {"cut-short gzip",
         [] {
             // Half the stream keeps the gzip header but loses the end, including the checksum and
             // length.
             auto bytes = deflateBytes(pngBytes(8, 8), 31);
             bytes.resize(bytes.size() / 2);
             return base64(bytes);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto config =
            parseParticleConfig(plist("<key>textureFileName</key><string>spark.png</string>"
                                      "<key>textureImageData</key><string>" +
                                      c.data + "</string>"),
                                "Sparks.plist");
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->embeddedTexture, nullptr);
        EXPECT_EQ(config->textureName, "spark.png");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Sparks.plist"), std::string::npos) << log.lines[0];
    }
}

TEST_F(ParticleConfigTest, ValuesPastWhatASceneShowsAreCappedWithOneLogLine) {
    // In the third case the file gives no rate, so it is made from the count and the 0.5 s
    // lifespan. It runs into its own cap, and the line has to name emissionRate although the file
    // never did. The last case sits inside the limits and must pass unchanged and unlogged.
    const struct {
        const char* what;
        std::string entries;
        int maxParticles;
        float emissionRate;
        std::vector<std::string> capped;  // the keys the one line names
    } cases[] = {
        {"count",
         "<key>maxParticles</key><integer>2000000000</integer>"
         "<key>emissionRate</key><real>100</real>",
         kMaxParticleCount,
         100,
         {"maxParticles"}},
        {"rate",
         "<key>emissionRate</key><real>1e30</real>",
         10,
         kMaxEmissionRate,
         {"emissionRate"}},
        {"count and the rate made from it",
         "<key>maxParticles</key><integer>2000000000</integer>"
         "<key>particleLifespan</key><real>0.5</real>",
         kMaxParticleCount,
         kMaxEmissionRate,
         {"maxParticles", "emissionRate"}},
        {"size, speed and life",
         "<key>emissionRate</key><real>10</real>"
         "<key>startParticleSize</key><real>1e9</real>"
         "<key>finishParticleSizeVariance</key><real>5000</real>"
         "<key>finishParticleSize</key><real>10</real>"
         "<key>speed</key><real>-1e7</real>"
         "<key>particleLifespan</key><real>1000</real>",
         10,
         10,
         {"startParticleSize", "finishParticleSizeVariance", "speed", "particleLifespan"}},
        {"within bounds",
         "<key>maxParticles</key><integer>260</integer>"
         "<key>emissionRate</key><real>220</real>"
         "<key>startParticleSize</key><real>1000</real>"
         "<key>startParticleSizeVariance</key><real>280</real>"
         "<key>particleLifespan</key><real>59</real>",
         260,
         220,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto config = parseParticleConfig(plist(c.entries), "Huge.plist");
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->maxParticles, c.maxParticles);
        EXPECT_EQ(config->emissionRate, c.emissionRate);
        // The bound applies to value plus variance, since that sum is the largest a particle can
        // draw. The last case adds up to 1000 + 280 = 1280 and must still fit.
        EXPECT_LE(config->startParticleSize + config->startParticleSizeVariance, kMaxParticleSize);
        EXPECT_LE(config->finishParticleSize + config->finishParticleSizeVariance,
                  kMaxParticleSize);
        // Speed may be negative, so its magnitude is compared; -1e7 would pass a plain upper
        // bound.
        EXPECT_LE(std::fabs(config->speed) + std::fabs(config->speedVariance), kMaxParticleSpeed);
        EXPECT_LE(config->particleLifespan + config->particleLifespanVariance,
                  kMaxParticleLifespan);
        ASSERT_EQ(log.lines.size(), c.capped.empty() ? 0u : 1u);
        for (const std::string& key : c.capped) {
            // The spaces around the key keep "startParticleSize" from matching inside
            // "startParticleSizeVariance". The log format has to keep them.
            EXPECT_NE(log.lines[0].find(" " + key + " "), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("Huge.plist"), std::string::npos) << log.lines[0];
        }
    }
}

TEST_F(ParticleConfigTest, LoaderTakesOnlyRegularFilesUpToTheSizeLimit) {
    TempDir dir;
    std::string big = dir.file("Big.plist");
    {
        // The inner scope closes the stream, so the file is complete on disk before it is loaded.
        // It is a valid plist followed by spaces, over the limit by the length of the plist, so
        // its size is the only reason to refuse it.
        std::ofstream out(big, std::ios::binary);
        out << plist("");
        out << std::string(kMaxParticleFileBytes, ' ');
    }
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {dir.path().string(), "not a regular file"},
        {big, "larger than 8 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(loadParticleConfig(c.path).has_value());
        // The second call must be answered from the remembered failure: still no config, and no
        // second line.
        EXPECT_FALSE(loadParticleConfig(c.path).has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
    }
}

TEST_F(ParticleConfigTest, MissingFileIsLoggedOnceAndCached) {
    LogCapture log;
    EXPECT_FALSE(loadParticleConfig(kFixtures + "/NoSuchParticle.plist").has_value());
    EXPECT_FALSE(loadParticleConfig(kFixtures + "/NoSuchParticle.plist").has_value());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("NoSuchParticle.plist"), std::string::npos);
}

TEST_F(ParticleConfigTest, ASystemHeldBackByTheAreaBudgetNamesItsFileOnce) {
    TempDir dir;
    const std::string file = dir.file("Floods.plist");
    // The temporary stream is closed at the end of the statement, before any system reads the
    // file.
    std::ofstream(file) << plist(
        "<key>emissionRate</key><real>5000</real><key>particleLifespan</key><real>60</real>"
        "<key>startParticleSize</key><real>600</real>");
    std::ofstream(dir.file("Small.plist")) << plist("<key>emissionRate</key><real>50</real>");
    LogCapture log;
    // The second round makes a new system from the same file. It is held back again, yet the
    // budget line must not be repeated, so the once-only rule goes by file and not by system.
    for (int system = 0; system < 2; ++system) {
        ParticleSystem* floods = ParticleSystem::create(file);
        ParticleSystem* small = ParticleSystem::create(dir.file("Small.plist"));
        for (int frame = 0; frame < 30; ++frame) {
            floods->update(1.0f / 60);
            small->update(1.0f / 60);
        }
        ASSERT_NE(floods->getEmitter(), nullptr);
        EXPECT_TRUE(floods->getEmitter()->reachedBudget());
        EXPECT_FALSE(small->getEmitter()->reachedBudget());
        // At 5000 a second about 83 particles are owed in the first frame, far above the
        // maxParticles of 10. Staying below 10 therefore shows that the area budget held the
        // system back and not the count.
        EXPECT_LT(floods->getEmitter()->particles().size(), 10u);
    }
    // Drained while the log is still captured, so lines written during the drain are counted too.
    // The system pointers must not be used after this.
    AutoreleasePool::instance().drain();
    // The texture named by neither file is not this test's business.
    std::vector<std::string> budget;
    for (const std::string& line : log.lines)
        if (line.find("budget") != std::string::npos) budget.push_back(line);
    ASSERT_EQ(budget.size(), 1u);
    EXPECT_NE(budget[0].find("particles " + file + ": "), std::string::npos) << budget[0];
}

}  // namespace
}  // namespace engine
