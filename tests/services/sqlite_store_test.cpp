/*
 * Runs SqliteStore against real files in temporary folders and checks what survives closing,
 * killing, locking, full disks, missing rights and foreign or damaged content. Raw SQLite
 * connections play the other programs that lock, read or fill the file, and forked children play
 * separate processes whose death, user or resource limits must not touch the test itself. Two
 * promises run through the tests: a set that returns true is in the file, and one that returns
 * false can still be read back for the session. LogCapture counts the lines, since a lasting fault
 * must be logged once and not at each call.
 */
#include "engine/services/sqlite_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::SqliteStore;
using engine::ValueType;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before the caller goes on.
void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// What SQLite itself says of a file, independent of the store's own checks.
std::string integrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Opened without the create flag, so a missing file gives "cannot open" and not a new empty
    // database that would pass. Read-write access lets SQLite first recover the log that a killed
    // writer left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            verdict = sqlite3_errmsg(db);
        // Finalize and close both accept null, so a failed prepare or open needs no branch of its
        // own. The error text was copied into the string before the close, which ends the life of
        // SQLite's own buffer.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

// Writes one key of each type and some awkward ones, closes the store by leaving the scope, and
// reads through a second store, so that no value can come from the first one's memory. The folders
// in the path do not exist yet, so the store has to make them.
TEST(SqliteStore, KeepsEveryTypeAcrossReopen) {
    TempDir dir;
    std::string file = dir.file("nested/folder/store.db");
    LogCapture log;
    {
        SqliteStore store(file);
        EXPECT_TRUE(store.onDisk());
        store.setInt("LV3Vedio", -7);
        store.setBool("music", true);
        store.setBool("fist_time", false);
        store.setFloat("Level_complet_timer2", 0.91f);
        store.setInt("Level_Open1", 1);
        store.setInt("Level_Open1", 500);  // an overwrite keeps one row
        // Key text is data, never SQL.
        store.setInt("it's'); DROP TABLE store; --", 3);
    }
    SqliteStore store(file);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(store.getInt("LV3Vedio"), -7);
    EXPECT_TRUE(store.getBool("music"));
    EXPECT_FALSE(store.getBool("fist_time"));
    // A float widened to a double and narrowed again is unchanged, so exact equality is a fair
    // check even though 0.91 has no exact binary form.
    EXPECT_EQ(store.getFloat("Level_complet_timer2"), 0.91f);
    EXPECT_EQ(store.getInt("it's'); DROP TABLE store; --"), 3);

    // The list comes sorted by the bytes of the key, where capitals precede small letters:
    // "LV3Vedio" stands before "Level_Open1" because 'V' (0x56) is less than 'e' (0x65), and
    // "Level_Open1" before "Level_complet_timer2" because 'O' is less than 'c'.
    auto entries = store.entries();
    std::vector<std::string> listed;
    for (const auto& e : entries)
        listed.push_back(e.key + " " + engine::valueTypeName(e.type) + " " +
                         engine::formatStoreValue(e.type, e.value));
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "LV3Vedio int -7",
                          "Level_Open1 int 500",
                          "Level_complet_timer2 float 0.91",
                          "fist_time bool false",
                          "it's'); DROP TABLE store; -- int 3",
                          "music bool true",
                      }));

    store.clear();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.has("music"));
}

TEST(SqliteStore, ConvertsOnReadAndReadsMissingKeysAsZero) {
    TempDir dir;
    SqliteStore store(dir.file("store.db"));
    store.setFloat("f", 2.75f);
    store.setFloat("neg", -1.5f);
    store.setFloat("huge", 3e38f);
    store.setInt("i", 3);
    store.setInt("zero", 0);
    store.setBool("b", true);

    struct Case {
        const char* key;
        int asInt;
        bool asBool;
        float asFloat;
    };
    // Reading a float as an int cuts toward zero, so 2.75 gives 2 and -1.5 gives -1. 3e38 fits a
    // float but no int and has to stop at 2147483647, as a plain cast out of range is undefined in
    // C++. As a bool, any of these values but zero is true.
    const Case cases[] = {
        {"f", 2, true, 2.75f},       {"neg", -1, true, -1.5f}, {"huge", 2147483647, true, 3e38f},
        {"i", 3, true, 3.0f},        {"zero", 0, false, 0.0f}, {"b", 1, true, 1.0f},
        {"missing", 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getInt(c.key), c.asInt);
        EXPECT_EQ(store.getBool(c.key), c.asBool);
        EXPECT_EQ(store.getFloat(c.key), c.asFloat);
    }
    EXPECT_FALSE(store.has("missing"));

    // Writing another type replaces the type too.
    store.setBool("f", false);
    // Entries are sorted by key, so "b" comes first and the rewritten "f" is at index 1.
    ASSERT_EQ(store.entries().front().key, "b");
    EXPECT_EQ(store.entries()[1].type, ValueType::Bool);
}

// Reads are kept between writes (a scene reads some keys every frame); what
// this store writes, clears or moves into memory is what the next read sees.
TEST(SqliteStore, AReadAfterEachKindOfChangeSeesTheChange) {
    TempDir dir;
    SqliteStore store(dir.file("store.db"));
    // The key is asked for before it exists, so that a remembered miss would show up as a wrong
    // answer after the set below.
    EXPECT_FALSE(store.has("k"));
    EXPECT_EQ(store.getInt("k"), 0);
    ASSERT_TRUE(store.setInt("k", 4));
    EXPECT_EQ(store.getInt("k"), 4);
    ASSERT_TRUE(store.setFloat("k", 1.5f));
    EXPECT_EQ(store.getFloat("k"), 1.5f);
    // The same key has now been an int 4 and a float 1.5. An answer of 4 would be a leftover from
    // before the change; 1.5 cut to an int is 1.
    EXPECT_EQ(store.getInt("k"), 1);
    ASSERT_TRUE(store.clear());
    EXPECT_FALSE(store.has("k"));
    ASSERT_TRUE(store.setBool("k", true));
    EXPECT_TRUE(store.getBool("k"));
}

TEST(SqliteStore, FlushPutsEveryCommitIntoTheDatabaseFile) {
    TempDir dir;
    std::string file = dir.file("store.db");
    SqliteStore store(file);
    for (int i = 0; i < 50; ++i) store.setInt("k" + std::to_string(i), i);
    // The store stays open while its file is copied. SQLite also empties the log into the main
    // file when the last connection closes, so closing first would hide a flush that had done
    // nothing.
    store.flush();
    // A copy of the main file alone, without the write-ahead log, must hold it all.
    fs::copy_file(file, dir.file("copy.db"));
    SqliteStore copy(dir.file("copy.db"));
    EXPECT_EQ(copy.entries().size(), 50u);
    EXPECT_EQ(copy.getInt("k49"), 49);
}

// Returns the first half of a real store's bytes: the header is intact and counts pages that are
// not there. The 400 rows make the file several pages long, and the inner scope closes the store
// so that they are in the main file before it is read. It leaves source.db behind in the folder,
// so callers need other names for their files.
std::string truncatedDatabase(const TempDir& dir) {
    std::string file = dir.file("source.db");
    {
        SqliteStore store(file);
        for (int i = 0; i < 400; ++i) store.setFloat("Level_complet_timer" + std::to_string(i), i);
    }
    std::string bytes = readBytes(file);
    return bytes.substr(0, bytes.size() / 2);
}

// Each case writes bytes that are no usable database, opens a store on them and expects a working
// empty store in their place, with the old bytes kept under a numbered name.
TEST(SqliteStore, MovesADamagedFileAsideAndStartsEmpty) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string garbage(3000, '\0');
    // The pattern is fixed, so a failure can be repeated. It begins with 11, 48, 85 and so cannot
    // be taken for SQLite's header text.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    const Case cases[] = {
        {"garbage", garbage},
        {"text", "this is not a database\n"},
        {"truncated", truncatedDatabase(dir)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.file(std::string(c.name) + ".db");
        writeBytes(file, c.bytes);
        // An earlier damaged file is never overwritten.
        writeBytes(file + ".damaged-1", "older");
        // One capture spans both openings: the first logs the move, and the second must find a
        // healthy file and add nothing.
        LogCapture log;
        {
            SqliteStore store(file);
            EXPECT_TRUE(store.onDisk());
            // The name ending in 1 is taken by the older file, so the next free number is 2.
            EXPECT_EQ(store.movedAside(), file + ".damaged-2");
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(file + ".damaged-2"), std::string::npos) << log.lines[0];
            EXPECT_TRUE(store.entries().empty());
            store.setInt("PosterNo", 4);
        }
        EXPECT_EQ(readBytes(file + ".damaged-2"), c.bytes);
        EXPECT_EQ(readBytes(file + ".damaged-1"), "older");
        SqliteStore again(file);
        EXPECT_EQ(again.getInt("PosterNo"), 4);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(SqliteStore, FallsBackToMemoryWhenThePathCannotBeOpened) {
    TempDir dir;
    // Nothing can be created below a regular file, not even by root, so this case fails whichever
    // user runs the test. Missing rights would not stop root.
    writeBytes(dir.file("plain-file"), "x");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"folder under a file", dir.file("plain-file/sub/store.db")},
        {"path is a folder", dir.path().string()},
        // Devices are refused before SQLite could put a journal beside them.
        {"null device", "/dev/null"},
        {"full device", "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SqliteStore store(c.path);
        EXPECT_FALSE(store.onDisk());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("memory"), std::string::npos) << log.lines[0];
        // The values read back for the session, but no set claims to be kept.
        EXPECT_FALSE(store.setBool("music", true));
        EXPECT_FALSE(store.setFloat("speed", 1.5f));
        EXPECT_FALSE(store.writeError().empty());
        // The reason given in the log at opening must be the one that writeError() returns later,
        // so a caller can show the player the same text.
        EXPECT_NE(log.lines[0].find(store.writeError()), std::string::npos) << store.writeError();
        EXPECT_TRUE(store.getBool("music"));
        EXPECT_EQ(store.getFloat("speed"), 1.5f);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.clear());
        // Two sets, a flush and a clear have failed since the opening, and none of them may add a
        // line.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(readBytes(dir.file("plain-file")), "x");
    for (const char* sidecar : {"/dev/null-journal", "/dev/null-wal", "/dev/full-journal"})
        EXPECT_FALSE(fs::exists(sidecar)) << sidecar;
}

// Kills a writing child process at a random point, many times, and checks that
// the file is intact and holds every write the child had returned from.
TEST(SqliteStore, KilledWriterLosesNoCompletedWrite) {
    TempDir dir;
    // The fixed seed gives the same kill counts on each run, although the exact moment of the kill
    // still varies with scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 200);
    // Far more writes than the 200 reports the parent may wait for, so the child is still busy
    // when the signal comes. A child that finished would fail the WIFSIGNALED check.
    constexpr int kCap = 1000000;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string file = dir.file("kill-" + std::to_string(round) + ".db");
        // The pipe carries one int for each finished round of the child. The parent has to close
        // its own copy of the write end, or draining the pipe after the kill would wait for an end
        // of file that never comes.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Ends the child if the parent dies first, so a stopped test run leaves no writer
            // behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            SqliteStore store(file);
            for (int i = 0; i < kCap; ++i) {
                // The order carries the proof: the key, then the counter, then the report. A
                // report of i therefore means that both sets for i had returned. An int is below
                // the size up to which pipe writes are atomic, so the parent never reads half a
                // report.
                store.setInt("k" + std::to_string(i), i);
                store.setInt("counter", i);
                if (::write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(0);
        }
        ::close(fds[1]);

        int wanted = reportsBeforeKill(rng);
        int last = -1, got = 0, value = 0;
        while (got < wanted && ::read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++got;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports that were already on their way count too.
        while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
        // Reports count from 0, so after 5 wanted reports the last value is at least 4.
        ASSERT_GE(last, wanted - 1);

        // SQLite's own check has to come before the store opens the file, because the store could
        // move a broken one aside and start a new one that passes.
        EXPECT_EQ(integrityCheck(file), "ok");
        LogCapture log;
        SqliteStore store(file);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        for (int i = 0; i <= last; ++i) ASSERT_EQ(store.getInt("k" + std::to_string(i)), i);
        // At most the one write after the last report had completed.
        int counter = store.getInt("counter");
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        // Say the last report was 7. The child may have died anywhere in round 8, so k8 and a
        // counter of 8 may be there or not. Reaching k9 would have needed a report of 8 first, so
        // k9 must be missing.
        EXPECT_FALSE(store.has("k" + std::to_string(last + 2)));
    }
}

// Runs `body` in a child process; its exit code (or 128 + signal).
int inChild(const std::function<int()>& body) {
    // The child works on a copy of the parent's memory, so an EXPECT failing in there would not
    // reach the parent's result. Bodies therefore return a different number for each check, and 0
    // for success.
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The body's own stores are closed when it returns. _exit then ends the process without
        // running the exit handlers or flushing the stdio buffers copied from the parent, and
        // without going on into the rest of the test.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A body that returns 2 gives 2, and a child ended by SIGALRM, signal 14, gives 142. An exit
    // status has only 8 bits, so bodies should keep to small numbers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A second connection that holds the write lock while it lives, as a
// `mandap store set` beside the game, or a stuck one, would.
class WriteLock {
  public:
    explicit WriteLock(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // IMMEDIATE takes the write lock at once, without a write having to follow. A plain BEGIN
        // would lock nothing until its first statement.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would share the handle and close it a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

// Another process that keeps a read open (a database browser left on the
// file): writes go on, and a flush does not wait for it. The busy timeout is
// ten minutes, so a flush that waited would be stopped by the alarm.
TEST(SqliteStore, FlushBesideAReaderThatStaysOpenDoesNotWait) {
    TempDir dir;
    std::string file = dir.file("store.db");
    { SqliteStore(file).setInt("Level_Open1", 1); }
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    // BEGIN alone reads nothing. The SELECT starts the read transaction, and the snapshot it holds
    // keeps SQLite from resetting the write-ahead log until the COMMIT.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM store;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The reader stays with the parent. The child opens a connection of its own, as SQLite does
    // not allow one to be carried across a fork.
    int code = inChild([&] {
        // Without a handler SIGALRM ends the child, so a flush that waits shows as code 142 after
        // 20 seconds and not as a hanging test.
        alarm(20);
        LogCapture log;
        SqliteStore store(file, 600000);
        if (!store.setInt("Level_Open2", 1)) return 1;
        // The second flush meets the same open reader with nothing new to write, and must succeed
        // as well.
        if (!store.flush() || !store.flush()) return 2;
        return log.lines.empty() ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("Level_Open2"), 1);
}

// Opens a store while another connection holds the write lock, so that reading works and the first
// set fails. From then on the store has to answer from memory, and the file must keep the bytes it
// had.
TEST(SqliteStore, FirstWriteThatFailsMovesTheStoreIntoMemoryWithItsValues) {
    TempDir dir;
    std::string file = dir.file("store.db");
    {
        SqliteStore store(file);
        store.setInt("Level_Open1", 3);
        store.setBool("music", true);
    }
    std::string before = readBytes(file);
    {
        // Locals are destroyed in reverse order, so the store closes while the lock is still held.
        // The changes made in memory, the clear among them, get no chance to reach the file on the
        // way out.
        WriteLock lock(file);
        LogCapture log;
        // A wait of 50 milliseconds for the lock keeps the failing set quick.
        SqliteStore store(file, 50);
        ASSERT_TRUE(store.onDisk());
        EXPECT_FALSE(store.setInt("Level_Open2", 1));
        EXPECT_NE(store.writeError().find("locked"), std::string::npos) << store.writeError();
        EXPECT_TRUE(store.writeFailed());
        EXPECT_FALSE(store.onDisk());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("keys live in memory"), std::string::npos) << log.lines[0];
        // The session plays on with what it had and what it wrote since.
        EXPECT_EQ(store.getInt("Level_Open1"), 3);
        EXPECT_TRUE(store.getBool("music"));
        EXPECT_EQ(store.getInt("Level_Open2"), 1);
        // Later writes are not kept either, and are not logged again.
        EXPECT_FALSE(store.setFloat("timer", 2.5f));
        EXPECT_EQ(store.getFloat("timer"), 2.5f);
        EXPECT_FALSE(store.clear());
        EXPECT_FALSE(store.has("music"));
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // The clear emptied the session's copy only, so the file still has both keys it started with,
    // byte for byte.
    EXPECT_EQ(readBytes(file), before);
    SqliteStore after(file);
    EXPECT_EQ(after.getInt("Level_Open1"), 3);
    EXPECT_FALSE(after.has("Level_Open2"));
}

// Lets the store open normally and takes away the room to write afterwards, so the failure hits a
// set and not the opening. The limit is put on a child process because it would otherwise hold for
// the rest of the test run.
TEST(SqliteStore, WriteOntoAFullDiskIsReportedNotCounted) {
    TempDir dir;
    std::string file = dir.file("store.db");
    { SqliteStore(file).setInt("kept", 1); }
    // No file may grow in the child: what a full disk does to the log.
    int code = inChild([&] {
        LogCapture log;
        SqliteStore store(file);
        // Growing a file past the limit raises SIGXFSZ, which kills the process by default. With
        // the signal ignored, the write returns an error that SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        bool kept = store.setInt("lost", 2);
        bool later = store.setInt("also-lost", 3);
        if (kept || later) return 1;
        if (log.lines.size() != 1) return 2;
        // Both the refused value and the one saved earlier must still be readable in this session.
        if (store.getInt("lost") != 2 || store.getInt("kept") != 1) return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_FALSE(store.has("lost"));
}

// A store file the player may read but not write: its values are there, and
// the first write says it cannot be kept.
TEST(SqliteStore, ReadOnlyFileKeepsItsValuesAndRefusesWrites) {
    TempDir dir;
    std::string file = dir.file("store.db");
    {
        SqliteStore store(file);
        store.setBool("music", true);
        // Puts the values into the main file before its rights are taken away, so that reading
        // them does not depend on a log.
        store.flush();
    }
    // The folder is opened to everyone so that the unprivileged child can enter it and make files
    // beside the store. The store file alone is what it may not write.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // In the child the group has to change before the user: after setuid the process no longer has
    // the right to change its group.
    int code = inChild([&] {
        // Root may write anything; the test plays a player's account.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 9;
        LogCapture log;
        SqliteStore store(file);
        if (!store.onDisk() || !store.getBool("music")) return 1;
        if (store.setInt("Level_Open1", 1)) return 2;
        // Looks for SQLite's own wording, so a refusal for some other reason, such as a lock, does
        // not pass.
        if (store.writeError().find("readonly") == std::string::npos) return 3;
        return log.lines.size() == 1 ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(SqliteStore(file).has("Level_Open1"));
}

// Twenty processes opening a file that does not exist yet, all at once, many
// times: every one must get the file, not an in-memory store.
TEST(SqliteStore, ProcessesRacingToCreateTheFileAllGetIt) {
    TempDir dir;
    constexpr int kProcesses = 20;
    for (int trial = 0; trial < 15; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The folder is new for each trial too, so the processes race to make it as well as the
        // file in it.
        std::string file = dir.file("race-" + std::to_string(trial) + "/store.db");
        // The gate works by end of file: a read on it returns 0 once no process holds the write
        // end. That is why each child closes its own copy first, and why the parent closes its
        // copy only after the last fork.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::close(gate[1]);
                char c;
                // Everyone starts when the parent closes its end.
                if (::read(gate[0], &c, 1) != 0) _exit(9);
                LogCapture log;
                SqliteStore store(file);
                if (!store.onDisk()) _exit(1);
                if (!store.setInt("k" + std::to_string(i), i)) _exit(2);
                // A child that took a half-made file for a damaged one would have logged a line,
                // and ends with 3 here.
                _exit(log.lines.empty() ? 0 : 3);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        int failed = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        EXPECT_EQ(failed, 0);
        SqliteStore store(file);
        // Each child wrote a key of its own, so 20 entries mean that no process replaced the file
        // or lost the write of another.
        EXPECT_EQ(store.entries().size(), static_cast<size_t>(kProcesses));
        EXPECT_TRUE(store.movedAside().empty());
    }
}

// Runs one or more statements on a connection of its own and closes it, which leaves the result in
// the main file. The ASSERT returns from this helper alone, so a caller goes on after a failed
// open. ASSERT also needs a function returning void, which is why no status is handed back.
void writeSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// These files are healthy databases that belong to something else. They get a ".foreign" name
// where broken ones get ".damaged", and their bytes must be the same after the move.
TEST(SqliteStore, SetsAsideADatabaseThatIsNotOursUntouched) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* sql;
    };
    // The cases come closer to a real store step by step: another table, then the right table name
    // with other columns, then the right columns with no unique key. In the last one a set would
    // have no row to replace by its key and could pile up duplicates.
    const Case cases[] = {
        {"other tables",
         "CREATE TABLE scores (name TEXT, points INT); "
         "INSERT INTO scores VALUES ('asha', 12);"},
        {"our table name, other columns",
         "CREATE TABLE store (id INT, blob BLOB); "
         "INSERT INTO store VALUES (1, x'00');"},
        {"our columns, no key to update by",
         "CREATE TABLE store (key TEXT, type TEXT, value); "
         "INSERT INTO store VALUES ('a', 'int', 1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.file(std::string(c.name) + ".db");
        writeSql(file, c.sql);
        std::string bytes = readBytes(file);
        LogCapture log;
        {
            SqliteStore store(file);
            EXPECT_TRUE(store.onDisk());
            EXPECT_EQ(store.movedAside(), file + ".foreign-1");
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("not a Mandap store"), std::string::npos) << log.lines[0];
            EXPECT_TRUE(store.entries().empty());
            store.setInt("PosterNo", 1);
        }
        EXPECT_EQ(readBytes(file + ".foreign-1"), bytes);
        EXPECT_EQ(SqliteStore(file).getInt("PosterNo"), 1);
    }
}

// What SQLite or a curious player adds beside our table leaves the file ours.
TEST(SqliteStore, OurTableMakesTheFileOursWhateverElseItHolds) {
    TempDir dir;
    // ANALYZE belongs here because it makes SQLite add a statistics table of its own, so a check
    // that counted the tables would reject the file.
    const char* cases[] = {
        "ANALYZE",
        "CREATE INDEX by_type ON store (type)",
        "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('hi')",
        "CREATE VIEW ints AS SELECT key FROM store WHERE type = 'int'",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        std::string file = dir.file("store.db");
        // The cases share one path, so the file of the case before has to go. On the first round
        // there is nothing to remove, which is no error.
        fs::remove(file);
        { SqliteStore(file).setInt("Level_Open1", 7); }
        writeSql(file, sql);
        LogCapture log;
        SqliteStore store(file);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(store.movedAside().empty());
        EXPECT_EQ(store.getInt("Level_Open1"), 7);
        EXPECT_TRUE(store.setInt("Level_Open2", 1));
    }
}

// A name is a file name: nothing SQLite would read as a memory database or a
// URI opens anything but a file of that name.
TEST(SqliteStore, SpecialNamesAreFileNames) {
    TempDir dir;
    for (const char* name : {":memory:", "file:u.db?mode=memory", "file::memory:?cache=shared",
                             "file:/etc/passwd?mode=ro"}) {
        SCOPED_TRACE(name);
        // The names are relative, so the working folder has to change, and doing that in a child
        // leaves the test's own folder alone. The last name contains slashes: as a plain path it
        // means a file "passwd?mode=ro" in new folders "file:" and "etc" below the temporary one.
        int code = inChild([&] {
            if (chdir(dir.path().c_str()) != 0) return 9;
            {
                SqliteStore store(name);
                if (!store.onDisk() || !store.setInt("Z", 5) || !store.flush()) return 1;
            }
            if (!fs::is_regular_file(dir.path() / name)) return 2;
            // A second store has to find the 5. A memory database would have vanished with the
            // first.
            return SqliteStore(name).getInt("Z") == 5 ? 0 : 3;
        });
        EXPECT_EQ(code, 0);
    }
}

// Saves a store with one key, flushed and closed as the game leaves it.
void savedStore(const std::string& file) {
    SqliteStore store(file);
    store.setInt("Level_Open1", 9);
    store.setBool("music", true);
    store.flush();
}

// A store that can be read but not written: the player's values are there,
// and every write says it is not kept. A read-only mount cannot be made here;
// a folder and file the player may not write is what one looks like.
TEST(SqliteStore, StoreThatCannotBeWrittenIsReadWithItsValues) {
    struct Case {
        const char* name;
        bool playerOwnsFile;  // else root does, and the folder is read-only
        bool fullDisk;
    };
    const Case cases[] = {
        {"read-only folder and file", false, false},
        {"read-only folder, the player's file", true, false},
        {"no room to grow any file", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string file = dir.file("save/store.db");
        savedStore(file);
        // Taken before any right or limit changes, for comparison at the end with what the child
        // left behind.
        std::string before = readBytes(file);
        if (!c.fullDisk) {
            fs::permissions(dir.path(), fs::perms::all);
            // Read and execute let the child enter and list the folder but create nothing in it,
            // so SQLite cannot put a journal or log beside the store.
            fs::permissions(dir.path() / "save", fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::group_read | fs::perms::group_exec |
                                                     fs::perms::others_read |
                                                     fs::perms::others_exec);
            if (c.playerOwnsFile) {
                // Giving a file to another user takes root's rights, so this case depends on
                // running as root.
                ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
            }
        }
        int code = inChild([&] {
            // The limit is in place before the store opens, so the opening itself has to notice
            // that nothing can be written. The other cases get the same effect by giving up root,
            // the group before the user.
            if (c.fullDisk) {
                signal(SIGXFSZ, SIG_IGN);
                rlimit none{0, 0};
                setrlimit(RLIMIT_FSIZE, &none);
            } else if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                return 9;
            }
            LogCapture log;
            SqliteStore store(file);
            // Both are true at once: the values come from the file on disk, though nothing can be
            // put into it.
            if (!store.onDisk() || !store.readOnly()) return 1;
            if (store.getInt("Level_Open1") != 9 || !store.getBool("music")) return 2;
            if (log.lines.size() != 1 ||
                log.lines[0].find("cannot be written") == std::string::npos)
                return 3;
            if (store.setInt("Level_Open2", 1) || store.writeError().empty()) return 4;
            // The run plays on with what it had and what it wrote since.
            if (store.getInt("Level_Open2") != 1 || store.getInt("Level_Open1") != 9) return 5;
            if (store.setBool("music", false) || store.getBool("music")) return 6;
            if (store.flush()) return 7;
            // A second look at the file, past the session's memory: it must still list the two
            // saved keys and not Level_Open2, which the run has set meanwhile.
            SqliteStore look(file, 2000, SqliteStore::Access::Inspect);
            return look.entries().size() == 2 ? 0 : 8;
        });
        EXPECT_EQ(code, 0);
        // Gives the rights back so that the file can be read and the folder emptied afterwards.
        fs::permissions(dir.path() / "save", fs::perms::all);
        EXPECT_EQ(readBytes(file), before);
    }
}

// A connection that keeps the whole file to itself while it lives: no other
// may even read it.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // With a write-ahead log, BEGIN EXCLUSIVE alone would still let others read. The exclusive
        // locking mode is what shuts readers out too.
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr);
    }
    ~ExclusiveLock() { release(); }
    void release() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        // The null marks the lock as released, so when the destructor calls this again it has no
        // connection left to close.
        db_ = nullptr;
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

// Gives one "key value" text for each entry and keeps the order it was given, so comparing the
// lists checks the sorting as well. The type is left out.
std::vector<std::string> listed(const std::vector<engine::StoreEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.key + " " + engine::formatStoreValue(e.type, e.value));
    return out;
}

// Locked at launch: the run starts in memory, each flush tries the file
// again without waiting, and the first that can write commits every key the
// run changed, and says which.
TEST(SqliteStore, LockAtLaunchIsRetriedAtEachFlush) {
    TempDir dir;
    std::string file = dir.file("store.db");
    savedStore(file);
    // Held by pointer so that the test can let go of the file midway, while the store lives on.
    auto lock = std::make_unique<ExclusiveLock>(file);
    LogCapture log;
    SqliteStore store(file, 50);
    EXPECT_FALSE(store.onDisk());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("until it can be written"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(store.setInt("Level_Open2", 1));
    EXPECT_FALSE(store.setBool("music", false));
    std::vector<engine::StoreEntry> committed;
    // Repeated failures must neither lose the waiting keys nor hand them out as committed while
    // the file does not have them.
    for (int again = 0; again < 3; ++again) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.flush());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(store.takeRecovered(committed));
        EXPECT_EQ(store.getInt("Level_Open2"), 1);
    }
    lock.reset();
    EXPECT_TRUE(store.flush());
    ASSERT_TRUE(store.takeRecovered(committed));
    // Only the two keys this run changed are listed. Level_Open1 came from the file and is not
    // among them, and music is now false over the file's true.
    EXPECT_EQ(listed(committed), (std::vector<std::string>{"Level_Open2 1", "music false"}));
    // The list of recovered keys is handed out once; asking again finds nothing new.
    EXPECT_FALSE(store.takeRecovered(committed));
    EXPECT_TRUE(store.onDisk());
    // The file's own keys are there again, and writes are kept from now on.
    EXPECT_EQ(store.getInt("Level_Open1"), 9);
    EXPECT_TRUE(store.setInt("Level_Open3", 1));
    // One line came at launch and exactly one more since, so the three failed flushes cannot have
    // logged a line each.
    EXPECT_EQ(log.lines.size(), 2u);
    SqliteStore after(file);
    EXPECT_EQ(listed(after.entries()), (std::vector<std::string>{"Level_Open1 9", "Level_Open2 1",
                                                                 "Level_Open3 1", "music false"}));
}

// A lock met by a write is retried the same way; a clear made meanwhile
// reaches the file too, and a key another process wrote meanwhile survives.
TEST(SqliteStore, LockAtAWriteIsRetriedAtEachFlush) {
    TempDir dir;
    std::string file = dir.file("store.db");
    savedStore(file);
    SqliteStore store(file, 50);
    auto lock = std::make_unique<WriteLock>(file);
    EXPECT_FALSE(store.setInt("Level_Open2", 1));
    EXPECT_FALSE(store.flush());
    lock.reset();
    // Stands in for another process writing while the store still keeps its change in memory. The
    // flush below must add the changed key to the file as it is now; writing back the whole copy
    // in memory would lose this one.
    ASSERT_TRUE(SqliteStore(file).setInt("other", 4));
    EXPECT_TRUE(store.flush());
    std::vector<engine::StoreEntry> committed;
    ASSERT_TRUE(store.takeRecovered(committed));
    EXPECT_EQ(listed(committed), (std::vector<std::string>{"Level_Open2 1"}));
    EXPECT_EQ(
        listed(SqliteStore(file).entries()),
        (std::vector<std::string>{"Level_Open1 9", "Level_Open2 1", "music true", "other 4"}));

    lock = std::make_unique<WriteLock>(file);
    // The order has to survive the retry: the clear removes all four keys from the file, and
    // "after", set later, must remain. Applied the other way round, the file would end up empty.
    EXPECT_FALSE(store.clear());
    EXPECT_FALSE(store.setInt("after", 2));
    lock.reset();
    EXPECT_TRUE(store.flush());
    ASSERT_TRUE(store.takeRecovered(committed));
    EXPECT_EQ(listed(SqliteStore(file).entries()), (std::vector<std::string>{"after 2"}));
}

// The store file deleted (or put back from a copy) while the game runs: the
// next flush makes it again at its path with every key of the run, once.
TEST(SqliteStore, FileGoneFromThePathIsMadeAgainAtTheNextFlush) {
    struct Case {
        const char* name;
        // Each case changes the files under an open store. On Linux a deleted or replaced file
        // lives on for whoever has it open, so writes can still succeed while the path shows
        // something else.
        std::function<void(const std::string& file, const TempDir& dir)> change;
    };
    const Case cases[] = {
        {"file alone deleted", [](const std::string& file, const TempDir&) { fs::remove(file); }},
        {"file and its log deleted",
         [](const std::string& file, const TempDir&) {
             // The empty ending stands for the file itself; the other two are the log and the
             // shared memory file SQLite keeps beside it.
             for (const char* end : {"", "-wal", "-shm"}) fs::remove(file + end);
         }},
        {"folder deleted",
         [](const std::string&, const TempDir& dir) { fs::remove_all(dir.path() / "save"); }},
        {"older copy put back",
         [](const std::string& file, const TempDir& dir) {
             // The copy still says Level_Open1 is 1. Renaming it over the path swaps the file in
             // one step, and the run's newer value 2 has to win over the copy's.
             fs::rename(dir.file("copy.db"), file + ".new");
             fs::rename(file + ".new", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string file = dir.file("save/store.db");
        LogCapture log;
        SqliteStore store(file);
        ASSERT_TRUE(store.setInt("Level_Open1", 1));
        ASSERT_TRUE(store.flush());
        // The flush just before makes the main file complete by itself, so copying it without its
        // log gives a usable older store.
        fs::copy_file(file, dir.file("copy.db"));
        ASSERT_TRUE(store.setInt("Level_Open1", 2));
        c.change(file, dir);
        // The result is not checked, since the promise tested here is about the flush that
        // follows.
        store.setBool("music", true);
        EXPECT_TRUE(store.flush());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("made it again"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.setFloat("timer", 1.5f));
        EXPECT_TRUE(store.flush());
        // The second flush must find the new file in its place and not make it yet again.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(listed(SqliteStore(file).entries()),
                  (std::vector<std::string>{"Level_Open1 2", "music true", "timer 1.5"}));
        EXPECT_EQ(integrityCheck(file), "ok");
    }
}

// Looking changes nothing: no file moved, made or written beside it.
TEST(SqliteStore, InspectingReportsWhatItFindsAndChangesNoFile) {
    TempDir dir;
    using Problem = SqliteStore::Problem;
    std::string garbage(3000, '\x5a');
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Problem problem;
        size_t keys;
    };
    // A file of zero bytes counts as an empty database in SQLite, so it is no problem and simply
    // has no keys. A missing file is told apart from it by a problem of its own.
    const Case cases[] = {
        {"ours", savedStore, Problem::None, 2},
        {"damaged", [&](const std::string& f) { writeBytes(f, garbage); }, Problem::Damaged, 0},
        {"foreign", [](const std::string& f) { writeSql(f, "CREATE TABLE scores (n INT)"); },
         Problem::Foreign, 0},
        {"empty file", [](const std::string& f) { writeBytes(f, ""); }, Problem::None, 0},
        {"missing", [](const std::string&) {}, Problem::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the snapshot holds nothing but the store file and
        // whatever an inspection might leave beside it.
        TempDir folder;
        std::string file = folder.file("store.db");
        c.make(file);
        // Records the name and bytes of each file, so a file made, removed, renamed or rewritten
        // changes the result. The sort is needed because a folder is listed in no fixed order.
        auto snapshot = [&] {
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(folder.path()))
                files.push_back(entry.path().filename().string() + " " +
                                readBytes(entry.path().string()));
            std::sort(files.begin(), files.end());
            return files;
        };
        auto before = snapshot();
        LogCapture log;
        {
            SqliteStore store(file, 2000, SqliteStore::Access::Inspect);
            EXPECT_EQ(store.problem(), c.problem) << store.problemText();
            EXPECT_EQ(store.entries().size(), c.keys);
            EXPECT_FALSE(store.setInt("x", 1));
            EXPECT_FALSE(store.flush());
        }
        // Compared after the store is closed, so files that appear or change at closing count too.
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

TEST(SqliteStore, RowThatDoesNotFitItsTypeReadsAsMissingWithOneLogLine) {
    TempDir dir;
    std::string file = dir.file("store.db");
    { SqliteStore(file).setInt("good", 5); }
    // Written with plain SQL because the store's own setters could not produce such rows. The
    // first number is too big for 64 bits, and 5000000000 fits those but is above the int limit of
    // 2147483647. The flag is 7 where a bool is 0 or 1, the ratio is a blob, and 1e300 is far
    // above the largest float, about 3.4e38.
    writeSql(file,
             "INSERT INTO store VALUES ('beyond64', 'int', 99999999999999999999999);"
             "INSERT INTO store VALUES ('beyond32', 'int', 5000000000);"
             "INSERT INTO store VALUES ('word', 'int', 'seven');"
             "INSERT INTO store VALUES ('flag', 'bool', 7);"
             "INSERT INTO store VALUES ('ratio', 'float', x'0102');"
             "INSERT INTO store VALUES ('huge', 'float', 1e300);"
             "INSERT INTO store VALUES ('newer', 'fraction', 2.5);");
    LogCapture log;
    SqliteStore store(file);
    for (const char* key : {"beyond64", "beyond32", "word", "flag", "ratio", "huge"}) {
        SCOPED_TRACE(key);
        // The second round shows that the answers stay the same when a row already found bad is
        // asked for again.
        for (int again = 0; again < 2; ++again) {
            EXPECT_FALSE(store.has(key));
            EXPECT_EQ(store.getInt(key), 0);
            EXPECT_EQ(store.getFloat(key), 0.0f);
        }
    }
    EXPECT_EQ(store.getInt("good"), 5);
    // A type a later build may add still reads by its number.
    EXPECT_EQ(store.getFloat("newer"), 2.5f);
    std::vector<std::string> listed;
    for (const auto& e : store.entries()) listed.push_back(e.key);
    EXPECT_EQ(listed, (std::vector<std::string>{"good", "newer"}));
    // Six bad rows give six lines, although each was asked for six times and entries() went over
    // the table once more.
    EXPECT_EQ(log.lines.size(), 6u);
}

}  // namespace
