#include "host/desktop/store_command.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/memory_store.h"
#include "engine/services/sqlite_store.h"
#include "host/desktop/store_text.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace desktop;

struct Outcome {
    int code;
    std::string out, err;
};

Outcome store(const std::string& path, std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = runStoreCommand(args, path, out, err);
    return {code, out.str(), err.str()};
}

TEST(StoreCommand, SetGetListClearOnTheGameFile) {
    TempDir dir;
    std::string path = dir.file("data/mandap/store.db");
    EXPECT_EQ(store(path, {"set", "LV3Vedio", "int", "-2"}).code, 0);
    EXPECT_EQ(store(path, {"set", "music", "bool", "true"}).code, 0);
    EXPECT_EQ(store(path, {"set", "fist_time", "bool", "0"}).code, 0);
    EXPECT_EQ(store(path, {"set", "Level_complet_timer1", "float", "0.91"}).code, 0);

    Outcome list = store(path, {"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out,
              "LV3Vedio int -2\n"
              "Level_complet_timer1 float 0.91\n"
              "fist_time bool false\n"
              "music bool true\n");
    EXPECT_EQ(list.err, "");

    Outcome got = store(path, {"get", "music"});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, "true\n");
    Outcome missing = store(path, {"get", "nope"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no key 'nope'"), std::string::npos);

    // The game reads what the command wrote.
    {
        engine::SqliteStore game(path);
        EXPECT_EQ(game.getInt("LV3Vedio"), -2);
        EXPECT_EQ(game.getFloat("Level_complet_timer1"), 0.91f);
    }

    EXPECT_EQ(store(path, {"clear"}).code, 0);
    EXPECT_EQ(store(path, {"list"}).out, "");
}

TEST(StoreCommand, BadUsageExitsTwoAndWritesNothing) {
    TempDir dir;
    std::string path = dir.file("store.db");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"lst"},
        {"get"},
        {"list", "extra"},
        {"set", "music", "bool"},
        {"set", "music", "string", "x"},
        {"set", "music", "bool", "yes"},
        {"set", "LV1Vedio", "int", "1.5"},
        {"set", "LV1Vedio", "int", "99999999999"},
        {"set", "speed", "float", "fast"},
        {"set", "speed", "float", "inf"},
        {"set", "speed", "float", "1e39"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        Outcome r = store(path, args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: mandap store"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StoreCommand, UnopenableStoreIsAnErrorNotAnEmptyList) {
    TempDir dir;
    std::ofstream(dir.file("file")) << "x";
    for (const char* command : {"list", "set"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        if (std::string(command) == "set") args = {"set", "music", "bool", "true"};
        Outcome r = store(dir.file("file/store.db"), args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    }
}

TEST(StoreCommand, DamagedFileIsReportedOnErrAndReplaced) {
    TempDir dir;
    std::string path = dir.file("store.db");
    std::ofstream(path) << "not a database at all";
    Outcome r = store(path, {"list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find(path + ".damaged-1"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
}

TEST(StoreCommand, DefaultPathFollowsXdgThenHome) {
    std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(defaultStorePath(), "/data/mandap/store.db");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultStorePath(), "/home/player/.local/share/mandap/store.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultStorePath(), "/home/player/.local/share/mandap/store.db");
    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(StoreText, ExpectComparesByTheStoredType) {
    engine::MemoryStore s;
    s.setInt("LV3Vedio", 1);
    s.setBool("music", true);
    s.setFloat("timer", 12.34f);
    s.setFloat("big", 500.0f);
    struct Case {
        const char* key;
        const char* expected;
        const char* failure;  // empty: matches
    };
    const Case cases[] = {
        {"LV3Vedio", "1", ""},
        {"LV3Vedio", "1.0", ""},
        {"LV3Vedio", "true", ""},
        {"LV3Vedio", "0", "store LV3Vedio is int 1, expected 0"},
        {"LV3Vedio", "1.5", "store LV3Vedio is int 1, expected 1.5"},
        {"music", "true", ""},
        {"music", "1", ""},
        {"music", "false", "store music is bool true, expected false"},
        {"music", "2", "store music is bool true, expected 2"},
        {"timer", "12.34", ""},
        {"timer", "12.34001", ""},
        {"timer", "12.35", "store timer is float 12.34, expected 12.35"},
        {"big", "500", ""},
        {"missing", "0", "store missing is missing, expected 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.expected);
        EXPECT_EQ(expectStoreValue(s, c.key, c.expected), c.failure);
    }
    EXPECT_EQ(dumpStore(s),
              "LV3Vedio int 1\n"
              "big float 500\n"
              "music bool true\n"
              "timer float 12.34\n");
}

}  // namespace
