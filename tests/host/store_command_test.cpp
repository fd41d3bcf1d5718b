/*
 * Runs the `store` command in-process on a file in a temporary folder and checks its exit code and
 * its two output streams. The code is 0 when the work is done, 1 when the store or the key fails,
 * and 2 for bad usage. Calls within a test build on each other through the file, so their order
 * matters. Where the command cannot make the state a test needs, such as a held lock or an odd
 * key, the test opens the file with SQLite itself. The last tests cover the default path and the
 * comparison of typed values as text.
 */
#include "host/desktop/store_command.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/memory_store.h"
#include "engine/services/sqlite_store.h"
#include "host/desktop/script.h"
#include "host/desktop/store_text.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace desktop;

struct Outcome {
    int code;
    std::string out, err;
};

// Reads in binary, so that two results can be compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each call fresh streams, so an Outcome holds the output of that one call.
Outcome store(const std::string& path, std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = runStoreCommand(args, path, out, err);
    return {code, out.str(), err.str()};
}

TEST(StoreCommand, SetGetListClearOnTheGameFile) {
    TempDir dir;
    std::string path = dir.file("data/mandap/store.db");
    // The leading minus has to be taken as part of the value, not as an option.
    EXPECT_EQ(store(path, {"set", "LV3Vedio", "int", "-2"}).code, 0);
    EXPECT_EQ(store(path, {"set", "music", "bool", "true"}).code, 0);
    EXPECT_EQ(store(path, {"set", "fist_time", "bool", "0"}).code, 0);
    EXPECT_EQ(store(path, {"set", "Level_complet_timer1", "float", "0.91"}).code, 0);

    Outcome list = store(path, {"list"});
    EXPECT_EQ(list.code, 0);
    // Keys come in byte order, not in order of writing: capitals before small letters, and LV3
    // before Level because V sorts before e. The bool written as 0 is listed as false.
    EXPECT_EQ(list.out,
              "LV3Vedio int -2\n"
              "Level_complet_timer1 float 0.91\n"
              "fist_time bool false\n"
              "music bool true\n");
    EXPECT_EQ(list.err, "");

    Outcome got = store(path, {"get", "music"});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, "true\n");
    // A missing key is told by the exit code and the error stream; the normal output stays empty,
    // so nothing there can pass for a value.
    Outcome missing = store(path, {"get", "nope"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("no key 'nope'"), std::string::npos);

    // The game reads what the command wrote.
    {
        engine::SqliteStore game(path);
        EXPECT_EQ(game.getInt("LV3Vedio"), -2);
        // Exact equality is meant: 0.91 must come back from the file as the very same float. The
        // block then closes the game's store before `clear` opens the file again.
        EXPECT_EQ(game.getFloat("Level_complet_timer1"), 0.91f);
    }

    EXPECT_EQ(store(path, {"clear"}).code, 0);
    EXPECT_EQ(store(path, {"list"}).out, "");
}

TEST(StoreCommand, BadUsageExitsTwoAndWritesNothing) {
    TempDir dir;
    std::string path = dir.file("store.db");
    // The rows go from missing, unknown and surplus words to values that do not fit the type, then
    // to keys. 99999999999 is too large for an int and 1e39 for a float, while 1e-50 would turn
    // into zero. A key may not be empty or hold spaces or control characters.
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
        {"set", "speed", "float", "1e-50"},
        {"set", "", "int", "1"},
        {"set", "two words", "int", "1"},
        {"set", "tab\tkey", "int", "1"},
        {"set", "line\nbreak", "int", "1"},
        {"set", "bell\x07", "int", "1"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        Outcome r = store(path, args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage: mandap store"), std::string::npos) << r.err;
    }
    // Checked after all the rows: since no store existed before, a file here would mean that some
    // call opened the store before it had checked its arguments.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StoreCommand, UnopenableStoreIsAnErrorNotAnEmptyList) {
    TempDir dir;
    // A plain file stands where the path needs a folder, so the store cannot be opened or created
    // by any account, root included.
    std::ofstream(dir.file("file")) << "x";
    for (const char* command : {"list", "set"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        // `set` needs its full arguments, or it would end as bad usage with code 2 before it
        // reached the store.
        if (std::string(command) == "set") args = {"set", "music", "bool", "true"};
        Outcome r = store(dir.file("file/store.db"), args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    }
}

// `list` and `get` only look: a file that is not a store is named and left
// as it was; `set` still puts it aside to make the store.
TEST(StoreCommand, LookingAtAFileThatIsNotAStoreNamesItAndChangesNothing) {
    // A row with `sql` becomes a valid database with a foreign table; one without it becomes a
    // file of plain text. `aside` is the ending that the file's name gets when `set` moves it
    // away.
    struct Case {
        const char* name;
        const char* sql;  // else the bytes below
        const char* reported;
        const char* aside;
    };
    const Case cases[] = {
        {"damaged", nullptr, "is damaged", ".damaged-1"},
        {"another program's", "CREATE TABLE scores (n INT); INSERT INTO scores VALUES (3);",
         "is not a Mandap store", ".foreign-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("store.db");
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else {
            std::ofstream(path) << "not a database at all, but longer than a header would be";
        }
        // Taken once the file is closed, as the reference for both the untouched and the moved
        // file.
        std::string bytes = readAll(path);
        // The two reading commands go first, because the `set` further down moves the file.
        for (std::vector<std::string> args :
             {std::vector<std::string>{"list"}, std::vector<std::string>{"get", "music"}}) {
            SCOPED_TRACE(args[0]);
            Outcome r = store(path, args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(path + " " + c.reported), std::string::npos) << r.err;
            EXPECT_EQ(readAll(path), bytes);
            // A single entry in the folder means that no copy, journal or new store was left
            // beside the file.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator()),
                      1);
        }
        // `set` succeeds and still says on the error stream where the old file went. The old bytes
        // must be found there unchanged.
        Outcome set = store(path, {"set", "music", "bool", "true"});
        EXPECT_EQ(set.code, 0) << set.err;
        EXPECT_NE(set.err.find(path + c.aside), std::string::npos) << set.err;
        EXPECT_EQ(readAll(path + c.aside), bytes);
    }
}

// A store in a folder the player may not write: `list` shows its keys.
TEST(StoreCommand, ListsAStoreThatCannotBeWritten) {
    TempDir dir;
    std::string path = dir.file("save/store.db");
    ASSERT_EQ(store(path, {"set", "music", "bool", "true"}).code, 0);
    // The child below may run under another account, which has to get through the outer folder to
    // reach `save`.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    // `save` can be entered and read but not written, so SQLite can create no journal there.
    std::filesystem::permissions(dir.path() / "save", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec |
                                                          std::filesystem::perms::others_read |
                                                          std::filesystem::perms::others_exec);
    // Giving up root cannot be undone, so a child process does it and the parent keeps its rights.
    // The group is changed first, as a process that is no longer root may not change it.
    pid_t pid = fork();
    if (pid == 0) {
        // Root may write anything; the test plays a player's account.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
        Outcome list = store(path, {"list"});
        Outcome set = store(path, {"set", "music", "bool", "false"});
        // The exit code carries the verdict: 0 if both commands behaved, 1 for a wrong list, 2 if
        // `set` did not fail with 1; 9 above means root could not be given up. _exit skips
        // destructors, so the child leaves the temporary folder to the parent.
        _exit(list.code == 0 && list.out == "music bool true\n" ? (set.code == 1 ? 0 : 2) : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Makes the folder writable again, without which the store in it could not be deleted.
    std::filesystem::permissions(dir.path() / "save", std::filesystem::perms::all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The script's `store set` and `mandap store set` take the same floats.
TEST(StoreCommand, FloatRangeIsTheScriptsToo) {
    TempDir dir;
    struct Case {
        const char* text;
        bool taken;
    };
    // The bounds are those of a float: 3.4028235e38 is the largest and the next digit up is
    // refused. 1e-40 is very small but still not zero as a float. 1e-50 and -1e-46 would become
    // zero and are refused, though a plain 0 is fine.
    const Case cases[] = {
        {"3.4028235e38", true},  {"-3.4028235e38", true}, {"1e-40", true},   {"0", true},
        {"3.4028236e38", false}, {"1e-50", false},        {"-1e-46", false}, {"nan", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Outcome command = store(dir.file("store.db"), {"set", "speed", "float", c.text});
        // The same text must fare alike on both ways in: code 2 here goes with a line that does
        // not parse below.
        EXPECT_EQ(command.code, c.taken ? 0 : 2) << command.err;
        ScriptCommand line;
        bool empty = false;
        std::string error;
        EXPECT_EQ(
            parseScriptLine(std::string("store set speed float ") + c.text, line, empty, error),
            c.taken)
            << error;
    }
    ScriptCommand line;
    bool empty = false;
    std::string error;
    // The script refuses a control character in a key just as the command does.
    EXPECT_FALSE(parseScriptLine("store set bell\x07 int 1", line, empty, error));
}

TEST(StoreCommand, WriteThatIsRefusedExitsOneWithTheReason) {
    TempDir dir;
    std::string path = dir.file("store.db");
    ASSERT_EQ(store(path, {"set", "music", "bool", "true"}).code, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write, so the commands
    // below meet a locked database.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (std::vector<std::string> args :
         {std::vector<std::string>{"clear"}, std::vector<std::string>{"set", "a", "int", "1"}}) {
        SCOPED_TRACE(args[0]);
        Outcome r = store(path, args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("database is locked"), std::string::npos) << r.err;
    }
    // The lock has to go before the last check, which shows that the refused `clear` removed
    // nothing and the refused `set` added nothing.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(store(path, {"list"}).out, "music bool true\n");
}

TEST(StoreCommand, ListShowsAnyKeyUnambiguously) {
    TempDir dir;
    std::string path = dir.file("store.db");
    ASSERT_EQ(store(path, {"set", "plain", "int", "1"}).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written by SQL because `set` refuses a key that is empty or holds a space or a line break.
    // The third key is a quote, a q and a backslash.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO store VALUES ('two words', 'int', 2);"
                           "INSERT INTO store VALUES ('line' || char(10) || 'break', 'int', 3);"
                           "INSERT INTO store VALUES ('\"q\\', 'int', 4);"
                           "INSERT INTO store VALUES ('', 'int', 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Only keys that could be misread are quoted, with quote, backslash and line break escaped, so
    // each entry stays on one line. The order follows the raw keys: `plain` comes before `two
    // words`, although a leading quote would sort ahead of p.
    EXPECT_EQ(store(path, {"list"}).out,
              "\"\" int 5\n"
              "\"\\\"q\\\\\" int 4\n"
              "\"line\\nbreak\" int 3\n"
              "plain int 1\n"
              "\"two words\" int 2\n");
}

TEST(StoreCommand, DefaultPathFollowsXdgThenHome) {
    // Copied into strings, because the pointer from getenv may no longer hold after setenv. An
    // empty string stands for a variable that was not set.
    std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(defaultStorePath(), "/data/mandap/store.db");
    // A relative XDG_DATA_HOME counts as not set, so the path falls back to the one under HOME.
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
    // Values are compared as numbers, with true as 1: the int 1 matches 1.0 and true, but 1.5 is
    // not cut down to 1, and a bool does not match 2. Floats get a small tolerance: 12.34001 is a
    // different float from 12.34 and still matches, 12.35 does not. A missing key does not pass
    // for 0.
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
    // The dump has the same form as the output of `list`: sorted by key, capitals first, and a
    // whole float without a decimal point.
    EXPECT_EQ(dumpStore(s),
              "LV3Vedio int 1\n"
              "big float 500\n"
              "music bool true\n"
              "timer float 12.34\n");
}

}  // namespace
