// The generator's runner and command line: what is written, skipped and refused.
#include "tools/assetgen/generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"
#include "tools/assetgen/cli.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison with expected content fails instead of throwing.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two files whose content counts how often each was made.
struct CountingRecipes {
    int madeA = 0, madeB = 0;
    Registry registry;
    // The recipes capture this, so they count in the object that registered them; a copy would
    // still add to the original's counters.
    CountingRecipes() {
        // The content changes at each call, "A1" then "A2", while b.txt is always "B". That
        // difference lets the tests tell a rewritten file from one remade with the same content.
        registry.add("a.txt", [this] { return "A" + std::to_string(++madeA); });
        registry.add("b.txt", [this] {
            ++madeB;
            return std::string("B");
        });
    }
};

}  // namespace

// Four runs share one folder, and each starts from the files and the stamp the run before it left,
// so their order matters.
TEST(Generate, SkipsWhatACompleteRunOfTheSameBuildWrote) {
    TempDir dir;
    CountingRecipes r;
    GenerateResult first = generate(r.registry, dir.path(), {}, "build-1", 1);
    ASSERT_TRUE(first.errors.empty());
    EXPECT_EQ(first.written.size(), 2u);
    EXPECT_EQ(slurp(dir.path() / "a.txt"), "A1");
    EXPECT_EQ(slurp(dir.path() / kStampFile), "build-1\n");

    // The stamp matches and both files exist, so no recipe runs and madeA stays at 1.
    GenerateResult second = generate(r.registry, dir.path(), {}, "build-1", 1);
    EXPECT_EQ(second.skipped.size(), 2u);
    EXPECT_EQ(r.madeA, 1);

    // A lost file is made again, alone.
    fs::remove(dir.path() / "b.txt");
    GenerateResult third = generate(r.registry, dir.path(), {}, "build-1", 1);
    EXPECT_EQ(third.written, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(r.madeA, 1);

    // A new build remakes everything; identical content is left untouched.
    GenerateResult fourth = generate(r.registry, dir.path(), {}, "build-2", 1);
    // Both recipes run again. a.txt now gives "A2" against "A1" on disk and is written; b.txt
    // gives "B" again and is only reported as unchanged.
    EXPECT_EQ(fourth.written, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(fourth.unchanged, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(slurp(dir.path() / kStampFile), "build-2\n");
}

TEST(Generate, OnlyMakesTheNamedFilesEvenWhenUpToDate) {
    TempDir dir;
    CountingRecipes r;
    ASSERT_TRUE(generate(r.registry, dir.path(), {}, "id", 1).errors.empty());
    // Naming a file forces it even though the stamp matches: a.txt is made a second time, and
    // b.txt keeps its count from the full run.
    GenerateResult only = generate(r.registry, dir.path(), {"a.txt"}, "id", 1);
    EXPECT_EQ(only.written, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(r.madeA, 2);
    EXPECT_EQ(r.madeB, 1);
}

TEST(Generate, RefusesUnknownNamesBeforeWritingAnything) {
    TempDir dir;
    CountingRecipes r;
    // The good name comes first on purpose: if names were checked one at a time, a.txt would
    // already be written when nope.png was refused.
    GenerateResult res = generate(r.registry, dir.path(), {"a.txt", "nope.png"}, "id", 1);
    ASSERT_EQ(res.errors.size(), 1u);
    EXPECT_NE(res.errors[0].find("nope.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
}

// One failure does not stop the others: good.txt is still written, and each failed file adds its
// own error. A recipe that returns no bytes counts as failed. A stamp left here would let the next
// run of the same build skip files that an older build had written.
TEST(Generate, AFailedRecipeIsNamedAndLeavesNoStamp) {
    TempDir dir;
    Registry registry;
    registry.add("good.txt", [] { return std::string("ok"); });
    registry.add("bad.png", []() -> Bytes { throw std::runtime_error("font missing"); });
    registry.add("empty.txt", [] { return std::string(); });
    GenerateResult res = generate(registry, dir.path(), {}, "id", 2);
    ASSERT_EQ(res.errors.size(), 2u);
    EXPECT_EQ(res.errors[0], "bad.png: font missing");
    EXPECT_NE(res.errors[1].find("empty.txt"), std::string::npos);
    EXPECT_EQ(slurp(dir.path() / "good.txt"), "ok");
    EXPECT_FALSE(fs::exists(dir.path() / "bad.png"));
    EXPECT_FALSE(fs::exists(dir.path() / kStampFile));
}

TEST(Generate, ReportsAnOutputFolderItCannotCreate) {
    TempDir dir;
    // A plain file stands where the parent folder would have to be, so creating the folder fails
    // whatever the user's permissions are.
    std::ofstream(dir.path().string() + "_file") << "x";
    CountingRecipes r;
    GenerateResult res = generate(r.registry, dir.path().string() + "_file/sub", {}, "id", 1);
    // This file lies beside the temporary folder, not in it, so the test removes it itself, and
    // does so before the ASSERT, which would return early.
    fs::remove(dir.path().string() + "_file");
    ASSERT_EQ(res.errors.size(), 1u);
    EXPECT_NE(res.errors[0].find("cannot create folder"), std::string::npos);
}

TEST(Registry, RejectsRepeatedAndPathNames) {
    Registry r;
    r.add("x.png", [] { return std::string("x"); });
    EXPECT_THROW(r.add("x.png", [] { return std::string("y"); }), std::logic_error);
    // Names are joined straight onto the output folder, so a name holding a path is refused.
    EXPECT_THROW(r.add("sub/x.png", [] { return std::string("y"); }), std::logic_error);
    EXPECT_THROW(r.add("", [] { return std::string("y"); }), std::logic_error);
}

TEST(CommandLine, ParsesAndRejects) {
    // One command line and what it should parse to. Where ok is false the remaining fields are not
    // compared; iconDir has a default so that only rows about icons need to give it.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string outDir;
        std::vector<std::string> only;
        bool list;
        std::string iconDir = {};
    };
    // The rows show that --only takes every name after it and needs at least one, that --list
    // works without a folder, and that --icons brings its own folder and cannot be combined with
    // an output folder.
    const Case cases[] = {
        {{"out"}, true, "out", {}, false},
        {{"out", "--only", "a.png", "Tap Button SFX.mp3"},
         true,
         "out",
         {"a.png", "Tap Button SFX.mp3"},
         false},
        {{"--list"}, true, "", {}, true},
        {{"out", "--list", "--only", "x"}, true, "out", {"x"}, true},
        {{}, false, "", {}, false},
        {{"out", "--only"}, false, "", {}, false},
        {{"out", "other"}, false, "", {}, false},
        {{"out", "--force"}, false, "", {}, false},
        {{"--icons", "icons"}, true, "", {}, false, "icons"},
        {{"--icons"}, false, "", {}, false},
        {{"out", "--icons", "icons"}, false, "", {}, false},
    };
    for (const Case& c : cases) {
        ParsedArgs p = parseArgs(c.args);
        // An ASSERT, because the checks below read through options, which is empty when parsing
        // was refused.
        ASSERT_EQ(p.options.has_value(), c.ok) << ::testing::PrintToString(c.args);
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty());
            continue;
        }
        EXPECT_EQ(p.options->outDir, c.outDir);
        EXPECT_EQ(p.options->only, c.only);
        EXPECT_EQ(p.options->list, c.list);
        EXPECT_EQ(p.options->iconDir, c.iconDir);
    }
}

// The browser page's manifest names these files and sizes.
TEST(CommandLine, IconsAreWrittenAtTheSizesTheManifestNames) {
    TempDir dir;
    ASSERT_EQ(runMain({"--icons", dir.path().string()}), 0);
    const std::pair<const char*, int> icons[] = {
        {"icon-192.png", 192}, {"icon-512.png", 512}, {"icon-maskable-512.png", 512}};
    for (auto [name, size] : icons) {
        std::string png = slurp(dir.path() / name);
        // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte
        // type, so the width is at byte 16 and the height at byte 20, ending at byte 23.
        ASSERT_GT(png.size(), 24u) << name;
        // The width and height of the IHDR chunk, big-endian.
        auto at = [&png](size_t i) {
            // Each byte is made unsigned before it is widened. Where char is signed, the last byte
            // of 192, 0xC0, would otherwise become -64 and fill the upper bits; 512 is 0, 0, 2, 0,
            // or 2 << 8.
            return (static_cast<unsigned char>(png[i]) << 24) |
                   (static_cast<unsigned char>(png[i + 1]) << 16) |
                   (static_cast<unsigned char>(png[i + 2]) << 8) |
                   static_cast<unsigned char>(png[i + 3]);
        };
        EXPECT_EQ(at(16), size) << name;
        EXPECT_EQ(at(20), size) << name;
    }
}

// The exit code tells the two failures apart: 2 when the arguments cannot be used, 1 when they
// parse but the run reports an error.
TEST(CommandLine, BadArgumentsOrNamesExitNonZero) {
    TempDir dir;
    EXPECT_EQ(runMain({}), 2);
    EXPECT_EQ(runMain({dir.path().string(), "--only", "no_such_asset.png"}), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "no_such_asset.png"));
}
