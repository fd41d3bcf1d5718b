// The command line of `mandap`: which mode a run gets and what it refuses.
#include "host/desktop/options.h"

#include <gtest/gtest.h>

using desktop::OptionDefaults;
using desktop::Options;
using desktop::parseOptions;

namespace {

// The clock seed is 4242 so that a test can tell it from the 1 a headless run gets.
OptionDefaults defaults(bool display) {
    return {.displayAvailable = display,
            .storePath = "/data/mandap/store.db",
            .assetDir = "/exe/assets",
            .clockSeed = 4242};
}

// EXPECT_TRUE does not stop the test, so on a refusal the parser's message is logged and the
// caller still gets o as the parser left it.
Options parsed(const std::vector<std::string>& args, bool display = true) {
    Options o;
    std::string error;
    EXPECT_TRUE(parseOptions(args, defaults(display), o, error)) << error;
    return o;
}

}  // namespace

TEST(Options, ModeAndSeedFollowTheDisplay) {
    struct Case {
        std::vector<std::string> args;
        bool display;
        bool headless;
        uint32_t seed;
    };
    // With no --seed the mode picks the number: a window takes the clock's 4242, a headless run
    // the fixed 1, whether a flag, a script or a missing display made it headless. A given seed
    // wins in both modes, and 0 counts as given. 4294967295 is the largest uint32_t.
    const std::vector<Case> cases = {
        {{}, true, false, 4242},
        {{}, false, true, 1},
        {{"--headless"}, true, true, 1},
        // A script is always played headless.
        {{"--script", "s.txt"}, true, true, 1},
        {{"--seed", "7"}, true, false, 7},
        {{"--headless", "--seed", "0"}, true, true, 0},
        {{"--seed", "4294967295"}, false, true, 4294967295u},
    };
    for (const Case& c : cases) {
        Options o = parsed(c.args, c.display);
        EXPECT_EQ(o.headless, c.headless) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.seed, c.seed) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, EveryFlagLandsAndDefaultsFillTheRest) {
    Options d = parsed({});
    EXPECT_EQ(d.storePath, "/data/mandap/store.db");
    EXPECT_EQ(d.assetDir, "/exe/assets");
    EXPECT_EQ(d.width, 768);
    EXPECT_EQ(d.height, 1024);
    EXPECT_EQ(d.action, Options::Action::Play);

    // The lone dash is a value for --script here, not a flag, and 1136x640 splits at the x into
    // width 1136 and height 640.
    Options o =
        parsed({"--headless", "--script", "-", "--trace", "--render", "--store", "s.db", "--assets",
                "a", "--size", "1136x640", "--video-fails", "--mute", "--demo"});
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.trace && o.render && o.videoFails && o.mute && o.demo);
    EXPECT_EQ(o.storePath, "s.db");
    EXPECT_EQ(o.assetDir, "a");
    EXPECT_EQ(o.width, 1136);
    EXPECT_EQ(o.height, 640);

    EXPECT_EQ(parsed({"--help"}).action, Options::Action::Help);
}

TEST(Options, VideoWordsChooseHowRewardedVideosEnd) {
    struct Case {
        std::vector<std::string> args;
        bool manual, fails;
    };
    // The words auto and done give the same result as no flag at all, and --video-fails the same
    // as --video fails.
    const Case cases[] = {{{}, false, false},
                          {{"--video", "auto"}, false, false},
                          {{"--video", "done"}, false, false},
                          {{"--video", "manual"}, true, false},
                          {{"--video", "fails"}, false, true},
                          {{"--video-fails"}, false, true}};
    for (const Case& c : cases) {
        Options o = parsed(c.args);
        EXPECT_EQ(o.videoManual, c.manual) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.videoFails, c.fails) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, StoreCommandTakesItsWordsAndTheStorePath) {
    // --store and its value are lifted out even from between the command's words, so set, k, int
    // and 5 keep their order.
    Options o = parsed({"store", "set", "--store", "x.db", "k", "int", "5"});
    EXPECT_EQ(o.action, Options::Action::Store);
    EXPECT_EQ(o.storePath, "x.db");
    EXPECT_EQ(o.storeArgs, (std::vector<std::string>{"set", "k", "int", "5"}));
    // Words after `store` are the command's, even ones that look like flags.
    EXPECT_EQ(parsed({"store", "get", "--trace"}).storeArgs,
              (std::vector<std::string>{"get", "--trace"}));
}

TEST(Options, BadValuesAreRefusedWithTheirName) {
    // The second item is the word the error must contain: the flag, or the stray argument itself.
    // As a width and height, 0x12 asks for a width of 0; 4294967296 is one more than a uint32_t
    // holds; a flag that ends the line has no value to take.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size", "12"}, "--size"},
        {{"--size", "12x"}, "--size"},
        {{"--size", "x12"}, "--size"},
        {{"--size", "0x12"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--size", "-5x10"}, "--size"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed"}, "--seed"},
        {{"--store"}, "--store"},
        {{"--script", ""}, "--script"},
        {{"--assets", ""}, "--assets"},
        {{"--window"}, "--window"},
        {{"play"}, "play"},
    };
    for (const auto& [args, word] : cases) {
        // Made anew for each row, so a message left by an earlier row cannot satisfy the search
        // below.
        Options o;
        std::string error;
        EXPECT_FALSE(parseOptions(args, defaults(true), o, error))
            << ::testing::PrintToString(args);
        EXPECT_NE(error.find(word), std::string::npos) << error;
    }
}

TEST(Options, TheGrownUpsSettingsAreOnlyTurnedOnWhenAsked) {
    const Options d = parsed({});
    EXPECT_FALSE(d.parentalGate);
    EXPECT_FALSE(d.colourShapes);
    const Options gate = parsed({"--parental-gate"});
    EXPECT_TRUE(gate.parentalGate);
    EXPECT_FALSE(gate.colourShapes);
    // The flags work in either order and beside others.
    const Options both = parsed({"--colour-shapes", "--parental-gate", "--headless"});
    EXPECT_TRUE(both.parentalGate && both.colourShapes && both.headless);
}
