// Every asset the generator registers is made and reads back as what its name
// promises; the game's particular pictures and sounds have the shape it relies on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/core/picture_manifest.h"
#include "mp3_frames.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/generate.h"
#include "tools/assetgen/registry.h"

namespace fs = std::filesystem;
using namespace assetgen;
using assetgen_test::readMp3;

namespace {

// Runs the registered recipes once, keeps their bytes by name in made(), and lets most tests walk
// that map by file extension: pictures are decoded and scanned by loadPng, particle files parsed
// as XML, sounds measured by readMp3 and fonts known by their first four bytes. Since the walk
// follows the registry, a newly registered asset is checked without a new test, though a new sound
// also needs a row in the table of lengths. The last test instead runs the whole generator twice
// into temporary directories and compares the files. Picture holds what the scan of one PNG found.
struct Picture {
    int width = 0, height = 0;
    // The two flags start at opposite ends: one visible pixel turns this one true, and one pixel
    // that is not fully solid turns `opaque` false.
    bool anyVisible = false;
    bool opaque = true;
};

// Returns nothing when the bytes do not decode, so callers assert on the result before they read
// it.
std::optional<Picture> loadPng(const Bytes& png) {
    cairo_surface_t* s = decodePngBytes(png);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // A surface in an error state is released too, so both ways out of the function give it
        // back.
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    Picture p;
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    // In cairo's format without alpha the top byte of a pixel is undefined, so it must not be read
    // as transparency; such a picture counts as solid throughout.
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows can be padded, so the next row is found by the stride and not by width times 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Cairo keeps a pixel as one 32-bit number in the machine's own byte order, so reading
            // it whole puts alpha in the top eight bits on any machine: 0x80400000 >> 24 is 0x80,
            // or 128.
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t alpha = hasAlpha ? px >> 24 : 255;
            p.anyVisible |= alpha > 0;
            p.opaque &= alpha == 255;
        }
    cairo_surface_destroy(s);
    return p;
}

// Every asset, made once for the whole suite.
const std::map<std::string, Bytes>& made() {
    // Built on the first call and kept until the process ends, so references into the map stay
    // valid across tests and the recipes are not run again.
    static const std::map<std::string, Bytes> all = [] {
        std::map<std::string, Bytes> m;
        // Keyed by name, so if two recipes shared one, the later would silently replace the
        // earlier here.
        for (const Recipe& r : allRecipes().recipes()) m[r.name] = r.make();
        return m;
    }();
    return all;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size is compared first because the subtraction is unsigned: for "a" and ".png", 1 - 4
    // would wrap to a huge position. The match is case-sensitive.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(Assets, TheGameAndDemoNamesAreAllRegistered) {
    // Spelled out by hand because the other walks cannot miss what is gone: a recipe dropped from
    // the registry would also drop out of made().
    std::vector<std::string> names = {"lumo_loading_bg.png",
                                      "PhaseCompleteParticle.plist",
                                      "ToolCompleteParticle.plist",
                                      "Bg_Sound.mp3",
                                      "TapButton.mp3",
                                      "Tap Button SFX.mp3",
                                      "PARTICLE.mp3",
                                      "particle 1.mp3",
                                      "Marker Felt.ttf",
                                      "Shrikhand-Regular.ttf",
                                      "Pacifico.ttf",
                                      "demo_bg.png",
                                      "demo_button.png",
                                      "demo_star.png",
                                      "demo_brush.png",
                                      "demo_tap.mp3",
                                      "demo_spark.plist"};
    for (int k = 1; k <= 8; ++k) {
        names.push_back("lumo_loading_bg" + std::to_string(k) + ".png");
        names.push_back("lumo_loading_timer" + std::to_string(k) + ".png");
    }
    for (const std::string& n : names) EXPECT_NE(allRecipes().find(n), nullptr) << n;
}

TEST(Assets, EveryPictureLoadsBackVisibleAtItsSize) {
    // Only these pictures have a fixed size; for the rest a width above zero is enough.
    const std::map<std::string, std::pair<int, int>> sizes = {{"lumo_loading_bg.png", {768, 1024}},
                                                              {"demo_bg.png", {768, 1024}},
                                                              {"demo_button.png", {200, 80}},
                                                              {"demo_star.png", {64, 64}},
                                                              {"demo_brush.png", {32, 32}}};
    const std::set<std::string> backgrounds = {"lumo_loading_bg.png", "demo_bg.png"};
    for (const auto& [name, data] : made()) {
        if (!endsWith(name, ".png")) continue;
        SCOPED_TRACE(name);
        std::optional<Picture> p = loadPng(data);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->anyVisible);
        if (auto it = sizes.find(name); it != sizes.end()) {
            EXPECT_EQ(p->width, it->second.first);
            EXPECT_EQ(p->height, it->second.second);
        } else {
            EXPECT_GT(p->width, 0);
        }
        // A full-screen background with holes would show the clear colour through.
        if (backgrounds.count(name)) {
            EXPECT_TRUE(p->opaque);
        }
    }
}

// The engine draws a picture it cannot read as a placeholder of the size this
// manifest gives, so every picture is in it at the size of its file.
TEST(Assets, TheSizesManifestGivesEveryPictureAtTheSizeOfItsFile) {
    // The manifest is itself a registered asset, so it is looked up among the made files like the
    // others.
    auto found = made().find(engine::kPictureManifestFile);
    ASSERT_NE(found, made().end());
    std::istringstream in(found->second);
    std::string line;
    // Takes the header off the stream, so that the loop below meets only picture lines.
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, engine::kPictureManifestHeader);
    std::map<std::string, std::pair<int, int>> listed;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int w = 0, h = 0;
        ASSERT_TRUE(fields >> w >> h) << line;
        std::string name;
        // The name is the rest of the line after the two numbers. Reading it with >> would stop at
        // the first space and turn "bg Makeup.png" into "bg".
        std::getline(fields >> std::ws, name);
        // emplace reports false for a name already present, so a picture listed twice fails here.
        EXPECT_TRUE(listed.emplace(name, std::make_pair(w, h)).second) << name;
    }
    size_t pictures = 0;
    for (const auto& [name, data] : made()) {
        if (!endsWith(name, ".png")) continue;
        SCOPED_TRACE(name);
        ++pictures;
        std::optional<Picture> p = loadPng(data);
        ASSERT_TRUE(p);
        auto it = listed.find(name);
        ASSERT_NE(it, listed.end());
        EXPECT_EQ(it->second, std::make_pair(p->width, p->height));
    }
    // The loop has shown that every picture is listed; with equal counts the manifest cannot name
    // anything else.
    EXPECT_EQ(listed.size(), pictures);
    EXPECT_TRUE(listed.count("bg Makeup.png"));  // a name with a space
}

TEST(Assets, LettersAndTimerFramesAreDistinctPicturesOfOneSize) {
    for (const std::string prefix : {"lumo_loading_bg", "lumo_loading_timer"}) {
        std::set<Bytes> distinct;
        std::optional<Picture> first;
        for (int k = 1; k <= 8; ++k) {
            const Bytes& png = made().at(prefix + std::to_string(k) + ".png");
            // Compares whole files: two identical frames would merge in the set and leave 7
            // instead of 8.
            distinct.insert(png);
            std::optional<Picture> p = loadPng(png);
            ASSERT_TRUE(p);
            // The first picture sets the size that the other seven must share.
            if (!first) first = p;
            EXPECT_EQ(p->width, first->width);
            EXPECT_EQ(p->height, first->height);
        }
        EXPECT_EQ(distinct.size(), 8u) << prefix;
    }
    // Nine letters at 65-point steps and scale 0.7 must not overlap much.
    std::optional<Picture> letter = loadPng(made().at("lumo_loading_bg1.png"));
    // Allows a picture up to 100 wide: 100 * 0.7 = 70, which overlaps the next letter by 5 points
    // at a step of 65.
    EXPECT_LE(letter->width * 0.7, 70);
}

TEST(Assets, ParticleFilesHaveTheEmitterKeysAndADrawnTexture) {
    const char* realKeys[] = {"duration",
                              "particleLifespan",
                              "particleLifespanVariance",
                              "angle",
                              "angleVariance",
                              "speed",
                              "speedVariance",
                              "gravityx",
                              "gravityy",
                              "startParticleSize",
                              "finishParticleSize",
                              "startColorRed",
                              "startColorAlpha",
                              "finishColorAlpha",
                              "startColorVarianceRed",
                              "emissionRate",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "rotationStart",
                              "rotationEnd",
                              "maxRadius",
                              "minRadius",
                              "rotatePerSecond"};
    for (const auto& [name, data] : made()) {
        if (!endsWith(name, ".plist")) continue;
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(data.data(), data.size()));
        // pugixml answers a missing child with a null node that can be asked again, so the one
        // check below covers both levels.
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict);
        std::map<std::string, pugi::xml_node> values;
        // A plist dictionary is a flat run of key, value, key, value: the value is the node right
        // after its key, and asking for the next sibling named "key" steps over it. The stored
        // nodes are handles into `doc`, which must outlive the map.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling();
        for (const char* key : realKeys) {
            // Asserted before the lookup because operator[] would insert an empty node for a
            // missing key.
            ASSERT_TRUE(values.count(key)) << key;
            // In a plist the element's name is the value's type, so this tells a real from an
            // integer.
            EXPECT_STREQ(values[key].name(), "real") << key;
        }
        for (const char* key :
             {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}) {
            ASSERT_TRUE(values.count(key)) << key;
            EXPECT_STREQ(values[key].name(), "integer") << key;
        }
        EXPECT_EQ(values["emitterType"].text().as_int(), 0);
        EXPECT_GT(values["maxParticles"].text().as_int(), 0);
        // The file names its texture instead of embedding it, so that name has to be a registered
        // asset as well.
        const std::string texture = values["textureFileName"].text().get();
        EXPECT_NE(allRecipes().find(texture), nullptr) << texture;
    }
    // The finale is drawn over, not added, so that its crowd of stars keeps
    // its colours; it rains for over two seconds.
    const std::string& finale = made().at("PhaseCompleteParticle.plist");
    // Searches the raw text, including the newline and tab between key and value, so a change in
    // how the file is laid out fails here even if the values stay the same.
    EXPECT_NE(finale.find("<key>blendFuncDestination</key>\n\t<integer>771</integer>"),
              std::string::npos);
    // Matches only the leading digits: 2.2 and 2.25 both pass, 2.3 does not.
    EXPECT_NE(finale.find("<key>duration</key>\n\t<real>2.2"), std::string::npos) << finale;
}

TEST(Assets, SoundsAreMp3OfTheirIntendedLength) {
    // Shortest and longest accepted length in seconds, both ends included.
    const std::map<std::string, std::pair<double, double>> lengths = {
        {"Bg_Sound.mp3", {15, 25}},
        {"TapButton.mp3", {0.03, 0.3}},
        {"Tap Button SFX.mp3", {0.03, 0.3}},
        {"PARTICLE.mp3", {0.7, 1.3}},
        {"particle 1.mp3", {0.3, 0.7}},
        {"demo_tap.mp3", {0.02, 0.3}},
        {"RoundCircle.mp3", {0.3, 0.6}},
        {"RoundCircleWrong.mp3", {0.4, 0.7}},
        {"RoundCircleWrong1.mp3", {0.4, 0.8}},
        {"PuzzleLineTraced.mp3", {0.15, 0.4}},
        {"PuzzleTryAgain.mp3", {0.5, 0.9}},
        {"Sparkle 1.mp3", {0.6, 1.2}},
        {"Sparkle 2.mp3", {0.6, 1.2}},
        {"Sparkle 3.mp3", {0.6, 1.2}},
        {"Sparkle 4.mp3", {0.6, 1.2}},
        {"bg.mp3", {14, 18}},
        {"blush.mp3", {0.8, 1.2}},
        {"shower.mp3", {4.3, 4.9}},
        {"camera_shutter.mp3", {0.15, 0.35}}};
    for (const auto& [name, data] : made()) {
        if (!endsWith(name, ".mp3")) continue;
        SCOPED_TRACE(name);
        auto info = readMp3(data);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->hasLameTag);
        // A sound without a row above fails here, but a row without a sound goes unnoticed.
        ASSERT_TRUE(lengths.count(name));
        EXPECT_GE(info->seconds(), lengths.at(name).first);
        EXPECT_LE(info->seconds(), lengths.at(name).second);
    }
    // The names are close enough to be mixed up, yet they must be two different sounds.
    EXPECT_NE(made().at("TapButton.mp3"), made().at("Tap Button SFX.mp3"));
}

TEST(Assets, FontsAreOpenTypeOrTrueType) {
    for (const auto& [name, data] : made()) {
        if (!endsWith(name, ".ttf")) continue;
        SCOPED_TRACE(name);
        ASSERT_GE(data.size(), 4u);
        const std::string magic = data.substr(0, 4);
        // "OTTO" opens an OpenType font with CFF outlines, the other two a TrueType one. The
        // length 4 is given because the literal begins with a zero byte and would otherwise make
        // an empty string.
        EXPECT_TRUE(magic == "OTTO" || magic == std::string("\0\1\0\0", 4) || magic == "true");
    }
}

TEST(Assets, TwoFullRunsWriteIdenticalFiles) {
    TempDir dirA, dirB;
    const fs::path& a = dirA.path();
    const fs::path& b = dirB.path();
    // The runs differ only in the directory and the last argument, 4 here and 2 below, so the
    // files may depend on neither.
    ASSERT_TRUE(generate(allRecipes(), a, {}, "x", 4).errors.empty());
    ASSERT_TRUE(generate(allRecipes(), b, {}, "x", 2).errors.empty());
    for (const Recipe& r : allRecipes().recipes()) {
        // Opened as binary so that no newline translation can alter the bytes being compared.
        std::ifstream fa(a / r.name, std::ios::binary), fb(b / r.name, std::ios::binary);
        std::stringstream sa, sb;
        sa << fa.rdbuf();
        sb << fb.rdbuf();
        // A file missing from both runs would read as two equal empty strings, so the comparison
        // below needs this check first.
        EXPECT_FALSE(sa.str().empty()) << r.name;
        EXPECT_EQ(sa.str(), sb.str()) << r.name;
    }
}
