// `--script -` as a driver on a pipe sees it: each line's answer can be read
// before the next line is sent.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

// mandap with both ends of its standard input and output held by the test.
class Dialogue {
  public:
    explicit Dialogue(const std::string& store) {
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
                  static_cast<char*>(nullptr));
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
        heard_.erase(0, heard_.find(text) + text.size());
        return true;
    }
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
    std::string heard_;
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

}  // namespace
