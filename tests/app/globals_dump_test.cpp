/*
 * Checks the text form of the program's globals: how single values read, that names do not repeat,
 * and that a reset restores the load values. A global test environment captures the whole list
 * before the first test. The fixture resets the globals around each test, so tests may write to
 * them directly, and the last test compares its reset against that capture.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/globals.h"
#include "app/globals_dump.h"

namespace {

// The globals as the program loads them, read before any test runs.
std::vector<std::pair<std::string, std::string>>& atLoad() {
    static std::vector<std::pair<std::string, std::string>> values;
    return values;
}
struct LoadValues : ::testing::Environment {
    void SetUp() override { atLoad() = globalsAsText(); }
};
// Registered during static initialisation, but SetUp runs inside RUN_ALL_TESTS, once static
// objects exist. GoogleTest owns the environment and deletes it.
[[maybe_unused]] auto* const kLoadValues = ::testing::AddGlobalTestEnvironment(new LoadValues);

class GlobalsDump : public ::testing::Test {
  protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }

    static std::string value(const std::string& name) {
        std::string v;
        EXPECT_TRUE(globalAsText(name, v)) << name;
        return v;
    }
};

TEST_F(GlobalsDump, ValuesReadAsScriptsWriteThem) {
    TapNext = true;
    WhichLevel = 8;
    ScrollMainten = engine::Vec2(-5376.0f, 0.0f);
    High_Score[1] = "key1";
    EXPECT_EQ(value("TapNext"), "true");
    EXPECT_EQ(value("music"), "true");
    EXPECT_EQ(value("WhichLevel"), "8");
    EXPECT_EQ(value("ScrollMainten"), "(-5376, 0)");
    // Array elements are joined by commas; unset ones stay as empty fields, so index 1 is the
    // second field.
    EXPECT_EQ(value("High_Score"), ",key1,,,,,,,,");
    EXPECT_EQ(value("str"), "Boy_Dress_Thmub_,Boy_Necklace_Thmub_,Boy_Sehra_Thmub_");

    // The dispatcher computes -768 * 0 for the first page: still "(0, 0)".
    ScrollMainten = engine::Vec2(-0.0f, 0.0f);
    EXPECT_EQ(value("ScrollMainten"), "(0, 0)");

    std::string ignored;
    EXPECT_FALSE(globalAsText("NoSuchGlobal", ignored));
}

TEST_F(GlobalsDump, EveryGlobalOnceAtItsLoadValue) {
    std::set<std::string> names;
    for (const auto& [name, v] : globalsAsText()) EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(value("WhichLevel"), "1");
    EXPECT_EQ(value("choise_cirlce"), "1");
    EXPECT_EQ(value("Dress_M"), "0");
    EXPECT_EQ(value("isIphone5Done"), "true");
    EXPECT_EQ(value("i5hight"), "80");
    EXPECT_EQ(value("maintan"), "1");
}

TEST_F(GlobalsDump, ResetPutsEveryGlobalBackToItsLoadValue) {
    ASSERT_FALSE(atLoad().empty());
    // Change every global that can be set, then reset.
    for (const auto& [name, value] : globalsAsText()) {
        std::string error;
        // Booleans are flipped and other values get 7, so the result differs from the load value.
        const char* other = value == "true" ? "false" : value == "false" ? "true" : "7";
        if (name == "ScrollMainten") other = "(3, 4)";
        if (name.starts_with("High_Score")) other = "x,y";
        setGlobalFromText(name, other, error);
    }
    // Without this, a setter that changed nothing would let the reset check pass.
    EXPECT_NE(globalsAsText(), atLoad());
    resetGlobals();
    EXPECT_EQ(globalsAsText(), atLoad());
}

}  // namespace
