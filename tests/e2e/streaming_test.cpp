// `--script -` as a driver on a pipe sees it: each line's answer can be read
// before the next line is sent.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/temp_dir.h"

namespace {

// mandap with both ends of its standard input and output held by the test.
class Dialogue {
  public:
    explicit Dialogue(const std::string& store, bool trace = false) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            execl(MANDAP_EXE, MANDAP_EXE, "--headless", "--store", store.c_str(), "--script", "-",
                  trace ? "--trace" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~Dialogue() {
        if (toGame_ >= 0) close(toGame_);
        if (fromGame_ >= 0) close(fromGame_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& line) {
        std::string l = line + "\n";
        ASSERT_EQ(write(toGame_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // Reads until `text` has arrived; false if the game stops talking first
    // (a guard against a hang, not a measure of speed).
    bool readUntil(const std::string& text) {
        while (heard_.find(text) == std::string::npos) {
            pollfd p{fromGame_, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0) return false;
            char buf[4096];
            ssize_t n = read(fromGame_, buf, sizeof buf);
            if (n <= 0) return false;
            heard_.append(buf, static_cast<size_t>(n));
        }
        size_t end = heard_.find(text) + text.size();
        said_ = heard_.substr(0, end);
        heard_.erase(0, end);
        return true;
    }
    // What the last readUntil() read, up to and with its text.
    const std::string& said() const { return said_; }
    int finish() {
        close(toGame_);
        toGame_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    bool waited_ = false;
    std::string heard_, said_;
};

TEST(MandapStreaming, EachAnswerArrivesBeforeTheNextLineIsSent) {
    TempDir dir;
    Dialogue game(dir.file("s.db"));
    game.send("dump globals");
    ASSERT_TRUE(game.readUntil("WhichLevel=1\n"));
    game.send("global set WhichLevel 4");
    game.send("open Lag_Mhedi");
    game.send("dump tree");
    ASSERT_TRUE(game.readUntil("state={view:feet"));
    game.send("expect scene Spa_View");
    ASSERT_TRUE(game.readUntil("expect failed: scene is Lag_Mhedi, expected Spa_View"));
    EXPECT_EQ(game.finish(), 1);
}

// A store another process keeps to itself at launch: the run plays in
// memory, each write reported as not kept, until a flush finds the file free;
// then what the run wrote is committed, traced so then, and the run is not
// counted as having lost anything.
TEST(MandapStreaming, StoreLockedAtLaunchIsWrittenOnceTheLockGoes) {
    TempDir dir;
    std::string db = dir.file("s.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA journal_mode=WAL; CREATE TABLE store (key TEXT PRIMARY KEY NOT "
                           "NULL, type TEXT NOT NULL, value NOT NULL); INSERT INTO store VALUES "
                           "('music', 'bool', 1); PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Dialogue game(db, true);
    game.send("store set extra int 3");
    // The rewarded video's answer writes a key and flushes the store.
    game.send("host VideoDone");
    game.send("echo locked");
    ASSERT_TRUE(game.readUntil("echo locked\n"));
    EXPECT_NE(game.said().find(" store-error extra "), std::string::npos) << game.said();
    EXPECT_EQ(game.said().find(" store extra "), std::string::npos) << game.said();
    EXPECT_EQ(game.said().find(" flush\n"), std::string::npos) << game.said();

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    game.send("host VideoDone");
    game.send("echo free");
    ASSERT_TRUE(game.readUntil("echo free\n"));
    EXPECT_NE(game.said().find(" store extra int 3\n"), std::string::npos) << game.said();
    EXPECT_NE(game.said().find(" flush\n"), std::string::npos) << game.said();
    game.send("expect store music true");
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
