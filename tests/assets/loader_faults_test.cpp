// What every loader says of a path that is not a readable file, what it does
// when memory runs out while it loads, the total cap on decoded pictures and
// the placeholder a picture that cannot be read leaves behind.

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/autorelease_pool.h"
#include "engine/core/picture_manifest.h"
#include "engine/nodes/particle_config.h"
#include "engine/nodes/sprite.h"
#include "engine/services/assets.h"
#include "engine/services/font.h"
#include "engine/services/mp3_check.h"
#include "engine/services/picture_cache.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Requests of this many bytes or more fail while it is set (0: none fail):
// running out of memory on demand, for this test binary.
std::atomic<size_t> failFrom{0};

}  // namespace

void* operator new(std::size_t size) {
    const size_t limit = failFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

class LoaderFaultsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        failFrom = 0;
        AutoreleasePool::instance().drain();
        setAssetRoot(previousRoot_);
        clearParticleConfigCache();
        clearPictureCache();
    }
    TempDir dir;

  private:
    std::string previousRoot_ = assetRoot();
};

std::string chunk(const std::string& type, const std::string& data) {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string body = type + data;
    return be32(static_cast<uint32_t>(data.size())) + body +
           be32(static_cast<uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG that passes every check made at load and claims width x height: its
// pixels are never decoded here.
std::string pngClaiming(uint32_t width, uint32_t height, size_t dataBytes = 16) {
    std::string header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(v >> shift);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string(dataBytes, 'x')) + chunk("IEND", "");
}

// Something is there that is not a file: each loader says so instead of
// calling it missing, and a link to nothing is missing.
TEST_F(LoaderFaultsTest, EveryLoaderSaysNotARegularFileForWhatIsThereButIsNoFile) {
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    std::filesystem::create_symlink(dir.file("loop"), dir.file("loop"));
    std::filesystem::create_symlink(dir.file("gone"), dir.file("dangling"));
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"folder", "is not a regular file"},
        {"fifo", "is not a regular file"},
        {"zero", "is not a regular file"},
        {"loop", "is not a regular file (a loop of symbolic links)"},
        {"dangling", "no file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        const bool missing = std::string(c.name) == "dangling";
        LogCapture log;
        EXPECT_EQ(loadPicture(path), nullptr);
        EXPECT_FALSE(loadParticleConfig(path).has_value());
        EXPECT_EQ(soundFileProblem(path, "sound").empty(), false);
        log.lines.push_back(soundFileProblem(path, "sound"));
        std::string fontError;
        EXPECT_EQ(openFontFile(path, &fontError), nullptr);
        log.lines.push_back("font: " + fontError);
        ASSERT_EQ(log.lines.size(), 4u);
        for (const std::string& line : log.lines) {
            EXPECT_NE(line.find(c.said), std::string::npos) << line;
            EXPECT_EQ(line.find(missing ? "unreadable" : "missing"), std::string::npos) << line;
        }
    }
}

// Memory that runs out while a file is read is that file unreadable, said so,
// and the game goes on.
TEST_F(LoaderFaultsTest, RunningOutOfMemoryWhileLoadingIsAnUnreadableFile) {
    const std::string big(2u << 20, ' ');
    std::ofstream(dir.file("big.png"), std::ios::binary) << pngClaiming(4, 4, big.size());
    std::ofstream(dir.file("big.plist"), std::ios::binary)
        << "<plist><dict><key>maxParticles</key><integer>1</integer>" << big << "</dict></plist>";
    std::ofstream(dir.file("big.mp3"), std::ios::binary) << big;
    LogCapture log;
    failFrom = 1u << 20;
    EXPECT_EQ(loadPicture(dir.file("big.png")), nullptr);
    EXPECT_FALSE(loadParticleConfig(dir.file("big.plist")).has_value());
    const std::string sound = soundFileProblem(dir.file("big.mp3"), "sound");
    failFrom = 0;
    log.lines.push_back(sound);
    ASSERT_EQ(log.lines.size(), 3u);
    for (const char* name : {"big.png", "big.plist", "big.mp3"}) {
        SCOPED_TRACE(name);
        const auto line = std::find_if(log.lines.begin(), log.lines.end(),
                                       [&](auto& l) { return l.find(name) != std::string::npos; });
        ASSERT_NE(line, log.lines.end());
        EXPECT_NE(line->find("unreadable"), std::string::npos) << *line;
        EXPECT_NE(line->find("out of memory"), std::string::npos) << *line;
    }
    // With memory back the same files load (they were not kept as failures
    // by anything but the caches, which forget them).
    clearPictureCache();
    clearParticleConfigCache();
    EXPECT_NE(loadPicture(dir.file("big.png")), nullptr);
    EXPECT_TRUE(loadParticleConfig(dir.file("big.plist")).has_value());
}

TEST_F(LoaderFaultsTest, APictureThatWouldPassTheDecodedCapIsRefusedNamingIt) {
    // Each claims 8192x8192, a quarter of a gigabyte decoded: two pass the cap.
    const size_t each = size_t(4) * kMaxPictureSide * kMaxPictureSide;
    ASSERT_LT(each, kMaxDecodedPictureBytes);
    ASSERT_GT(2 * each, kMaxDecodedPictureBytes - 2 * 1000);
    for (const char* name : {"a.png", "b.png", "c.png"})
        std::ofstream(dir.file(name), std::ios::binary) << pngClaiming(8192, 8192);
    LogCapture log;
    PicturePtr a = loadPicture(dir.file("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8192);
    EXPECT_EQ(loadPicture(dir.file("b.png")), nullptr);
    // Past the budget of pictures in use first (said once), then the cap.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("past their budget of 48 MB"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("picture unreadable: " + dir.file("b.png")), std::string::npos)
        << log.lines[1];
    EXPECT_NE(log.lines[1].find("cap of 512 MB"), std::string::npos) << log.lines[1];
    // A picture that goes gives its room back.
    a.reset();
    releaseUnusedPictures();
    EXPECT_NE(loadPicture(dir.file("c.png")), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

// A grey box with a frame, the sizes of a picture's pixels known.
void expectPlaceholder(const Picture& picture, int width, int height) {
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    cairo_surface_t* surface = picture.surface();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(surface), width);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x]; };
    EXPECT_EQ(at(0, 0) >> 24, 0xffu);                   // the frame
    EXPECT_GE(at(width / 2, height / 4) >> 24, 0xe0u);  // the grey inside
    EXPECT_NE(at(0, 0) & 0xffffff, at(width / 2, height / 4) & 0xffffff);
}

TEST_F(LoaderFaultsTest, APictureThatCannotBeReadKeepsItsGeneratedSizeAsAPlaceholder) {
    std::ofstream(dir.file(kPictureManifestFile))
        << kPictureManifestHeader << "\n230 288 cut button.png\n40 30 absent.png\n";
    std::string good = pngClaiming(230, 288);
    std::ofstream(dir.file("cut button.png"), std::ios::binary) << good.substr(0, 40);
    setAssetRoot(dir.path().string());
    LogCapture log;
    Sprite* cut = Sprite::create("cut button.png");
    Sprite* absent = Sprite::create("absent.png");
    Sprite* unknown = Sprite::create("unknown.png");
    ASSERT_NE(cut->getPicture(), nullptr);
    expectPlaceholder(*cut->getPicture(), 230, 288);
    EXPECT_EQ(cut->getContentSize(), Size(230, 288));
    EXPECT_EQ(cut->getPictureFile(), "cut button.png");
    expectPlaceholder(*absent->getPicture(), 40, 30);
    // Not in the manifest: nothing to size it by.
    EXPECT_EQ(unknown->getPicture(), nullptr);
    EXPECT_EQ(unknown->getContentSize(), Size::ZERO);
    // One line a picture, none for the manifest.
    EXPECT_EQ(log.lines.size(), 3u);
    // The picture itself stays unloadable, so a particle effect naming it
    // draws nothing rather than grey boxes.
    EXPECT_EQ(loadPicture("cut button.png"), nullptr);
}

TEST_F(LoaderFaultsTest, AMissingOrDamagedManifestIsOneClearLine) {
    const struct {
        const char* what;
        std::string manifest;  // empty: no file
        const char* said;
        bool sized;  // a.png still gets its placeholder
    } cases[] = {
        {"missing", "", "picture sizes unreadable: ", false},
        {"foreign", "a.png is 10 by 10\n", "its first line is not", false},
        {"damaged lines",
         std::string(kPictureManifestHeader) + "\n10 x b.png\n10 10 a.png\n0 4 c.png\n9 9\n",
         "line 2 and 2 more", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        if (!c.manifest.empty()) std::ofstream(root.file(kPictureManifestFile)) << c.manifest;
        setAssetRoot(root.path().string());
        clearPictureCache();
        LogCapture log;
        PicturePtr a = placeholderPicture("a.png");
        EXPECT_EQ(a != nullptr, c.sized);
        EXPECT_EQ(placeholderPicture("b.png"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.said), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(root.file(kPictureManifestFile)), std::string::npos)
            << log.lines[0];
    }
}

}  // namespace
}  // namespace engine
