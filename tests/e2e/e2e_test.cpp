// The `mandap` binary played headless on the demo: what its command line,
// scripts, trace, screenshots and store command promise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/e2e/run_mandap.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The folder of the script files, handed in by the build as a macro.
const std::string kScripts = MANDAP_SCRIPTS;

// One byte over the longest line a script may hold.
constexpr size_t kOverLongLine = (1 << 20) + 1;

// The store lies in the test's own folder, so runs start without keys and cannot disturb each
// other. The script's path is the value of the last option, which lets a caller append further
// options.
std::vector<std::string> demoArgs(const TempDir& dir, const std::string& script) {
    return {"--headless", "--demo", "--store", dir.file("store.db"), "--trace", "--script", script};
}

// Splits output at the line ends. A final newline adds no empty entry, and empty text gives an
// empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

// Follows one script through everything a run leaves behind: exit code, trace on standard output
// and screenshots in the run's folder. The script has to tap twice, since the trace must show
// demo_taps at 1 and then at 2.
TEST(MandapDemo, ScriptTapsDragsAndLeavesWithATraceOfEachStep) {
    TempDir dir;
    MandapRun run = runMandap(demoArgs(dir, kScripts + "/demo_taps.txt"), dir.path());
    ASSERT_EQ(run.code, 0) << run.transcript();

    std::vector<std::string> trace = lines(run.out);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "0.000 scene DemoScene");
    // A trace line is a time with three decimals, a word of small letters and hyphens, and
    // optional details. regex_match takes the whole line, so stray output mixed into the trace
    // fails here.
    const std::regex event(R"(\d+\.\d{3} [a-z-]+( .*)?)");
    for (const std::string& l : trace) EXPECT_TRUE(std::regex_match(l, event)) << l;

    EXPECT_THAT(run.out, HasSubstr(" sound demo_tap.mp3\n"));
    EXPECT_THAT(run.out, HasSubstr(" store demo_taps int 1\n"));
    EXPECT_THAT(run.out, HasSubstr(" store demo_taps int 2\n"));
    EXPECT_THAT(run.out, HasSubstr(" flush\n"));
    EXPECT_THAT(run.out, HasSubstr(" replace DemoSecondScene fade 1\n"));
    // The fade takes one second of game time after the request.
    auto at = [&](const std::string& suffix) {
        // stod reads the time at the start of the line and stops at the space after it. The first
        // line with the suffix counts, and -1 stands for none, which the checks below turn into a
        // failure.
        for (const std::string& l : trace)
            if (l.ends_with(suffix)) return std::stod(l);
        return -1.0;
    };
    double asked = at(" replace DemoSecondScene fade 1");
    double shown = at(" scene DemoSecondScene");
    ASSERT_GT(asked, 0.0);
    // A request traced at 2.000 passes when the new scene is traced between 2.980 and 3.020.
    EXPECT_NEAR(shown - asked, 1.0, 0.02);

    for (const char* shot : {"shots/demo_erased.png", "shots/demo_second.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(dir.file(shot), w, h)) << shot;
        EXPECT_EQ(w, 768);
        EXPECT_EQ(h, 1024);
    }
    // The two frames are of different scenes.
    EXPECT_NE(readFile(dir.file("shots/demo_erased.png")),
              readFile(dir.file("shots/demo_second.png")));
}

// Drawing must not influence the game: the runs differ only in --render and their folders, yet the
// whole output and the screenshot must agree byte for byte. That also requires trace times to come
// from game time, since drawing takes real time.
TEST(MandapDemo, SameScriptSameTraceAndPicturesWhetherEveryFrameIsDrawnOrNot) {
    TempDir a, b;
    MandapRun first = runMandap(demoArgs(a, kScripts + "/demo_taps.txt"), a.path());
    std::vector<std::string> rendered = demoArgs(b, kScripts + "/demo_taps.txt");
    rendered.push_back("--render");
    MandapRun second = runMandap(rendered, b.path());
    ASSERT_EQ(first.code, 0) << first.transcript();
    ASSERT_EQ(second.code, 0) << second.transcript();
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(readFile(a.file("shots/demo_erased.png")), readFile(b.file("shots/demo_erased.png")));
}

TEST(MandapDemo, BackgroundStopsTheClockUntilForeground) {
    TempDir dir;
    // Dumps the tree three times: before the background, after a second spent in it, and a second
    // after the return. Reading the script from standard input keeps the steps next to the checks.
    MandapRun run = runMandap(
        {"--headless", "--demo", "--store", dir.file("s.db"), "--script", "-"}, dir.path(),
        "frames 10\ndump tree\nbackground\nwait 1\ndump tree\n"
        "foreground\nwait 1\ndump tree\n");
    ASSERT_EQ(run.code, 0) << run.transcript();
    // The rotating star's line, once per dump.
    std::vector<std::string> star;
    for (const std::string& l : lines(run.out))
        if (l.find("demo_star.png") != std::string::npos) star.push_back(l);
    // Has to be an ASSERT, because the lines below index the three entries.
    ASSERT_EQ(star.size(), 3u) << run.out;
    // The star's line holds its rotation, so equal lines mean a second in the background moved
    // nothing, and a different third line means the clock runs again.
    EXPECT_EQ(star[0], star[1]);
    EXPECT_NE(star[1], star[2]);
}

// The failure is told twice, as output on standard output and with the script's name and line on
// standard error. Exit 1 marks an expectation that failed, apart from the 2 used for a script that
// cannot be played.
TEST(MandapDemo, FailingExpectationStopsTheScriptWithExitOne) {
    TempDir dir;
    MandapRun run = runMandap(demoArgs(dir, kScripts + "/demo_expect_fail.txt"), dir.path());
    EXPECT_EQ(run.code, 1) << run.transcript();
    EXPECT_THAT(run.out, HasSubstr("expect failed: store demo_taps is int 1, expected 2\n"));
    EXPECT_THAT(run.err, HasSubstr("demo_expect_fail.txt:4: expect failed:"));
    // The screenshot must be missing because the script stops at the failed line.
    EXPECT_FALSE(std::filesystem::exists(dir.file("shots/never.png")));
}

TEST(MandapDemo, EachKindOfExpectationPassesAndFails) {
    struct Case {
        std::string line;
        bool passes;
    };
    // A single tap has set demo_taps to 1 before the line is tried. A key that was not written
    // does not count as 0, and an unknown global is a failure too, so a misspelt name cannot pass
    // unnoticed.
    const std::vector<Case> cases = {
        {"expect scene DemoScene", true},        {"expect scene DemoSecondScene", false},
        {"expect store demo_taps 1", true},      {"expect store demo_taps 0", false},
        {"expect store never_written 0", false}, {"expect global WhichLevel 1", true},
        {"expect global WhichLevel 2", false},   {"expect global NoSuchGlobal 1", false},
    };
    for (const Case& c : cases) {
        // A failed expectation ends the script, so each case needs its own run, with a fresh store
        // in which the tap counts from 0.
        TempDir dir;
        // The line under test is the third, which is where the stdin:3 in the expected message
        // comes from.
        std::string script = "frames 1\ntap 384 160\n" + c.line + "\n";
        MandapRun run =
            runMandap({"--headless", "--demo", "--store", dir.file("s.db"), "--script", "-"},
                      dir.path(), script);
        if (c.passes) {
            EXPECT_EQ(run.code, 0) << c.line << "\n" << run.transcript();
        } else {
            EXPECT_EQ(run.code, 1) << c.line << "\n" << run.transcript();
            EXPECT_THAT(run.out, HasSubstr("expect failed: ")) << c.line;
            EXPECT_THAT(run.err, HasSubstr("stdin:3: expect failed: ")) << c.line;
        }
    }
}

// A script file is played line by line as it is read, like standard input:
// the lines before a bad one ran, and the bad one exits 2 naming it.
TEST(MandapDemo, UnreadableScriptOrBadLineExitsTwoNamingIt) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The strings with a NUL byte are built with their length, 9 and 28, because a plain literal
    // would end at the NUL. Messages that start with s.txt: are also checked for the line number,
    // the others for their text alone. 2147483648 is one more than an int can hold.
    const std::vector<Case> cases = {
        {"frames 1\ntap 384 160\ntapp 1 2\n", "s.txt:3: unknown command 'tapp'"},
        {"wait\n", "s.txt:1:"},
        {"# fine\nframes 1\ndrag 1 2 3\n", "s.txt:3:"},
        {"key\n", "s.txt:1:"},
        {"expect store onlykey\n", "s.txt:1:"},
        {std::string("echo a\0b\n", 9), "s.txt:1: the line holds a NUL byte: echo a\\x00b"},
        {std::string("expect scene DemoScene\0junk\n", 28), "s.txt:1: the line holds a NUL byte"},
        {"frames 1\necho " + std::string(kOverLongLine, 'x') + "\necho after\n",
         "s.txt:2: the line is longer than 1048576 bytes: echo xxx"},
        {"frames 2147483648\n", "'2147483648' is too large (at most 2147483647)"},
        {"expect trace-count 99999999999 x\n", "is too large (at most 2147483647)"},
        {"key -99999999999\n", "is too small (at least -2147483648)"},
        {"host alertDidDismiss A 3000000000\n", "is too large (at most 2147483647)"},
        {"wait 1e400\n", "'1e400' is out of range"},
        {"wait 2000000\n", "is too long (at most 1e+06)"},
        {"tap 1e39 5\n", "beyond the range of a coordinate (at most 3.40282e+38"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, since one of the scripts is over a megabyte long.
        SCOPED_TRACE(c.script.substr(0, 40));
        TempDir dir;
        // The line put in front shows that a script is played as it is read: its output must
        // appear although a later line is bad. Binary mode writes the bytes as they are.
        std::ofstream(dir.file("s.txt"), std::ios::binary) << "echo before\n" << c.script;
        MandapRun run = runMandap({"--headless", "--demo", "--trace", "--store", dir.file("s.db"),
                                   "--script", dir.file("s.txt")},
                                  dir.path());
        EXPECT_EQ(run.code, 2) << run.transcript().substr(0, 2000);
        // The numbers are one more for the line put before each script.
        std::string message = c.message;
        // Turns the short form into the real one. For "s.txt:3: unknown" the number after the
        // sixth character is 3, the added line makes it 4, and the text from the second colon on
        // is put behind the full path and the new number.
        if (message.starts_with("s.txt:")) {
            int line = std::stoi(message.substr(6)) + 1;
            message = dir.file("s.txt") + ":" + std::to_string(line) +
                      message.substr(message.find(':', 6));
        }
        EXPECT_THAT(run.err, HasSubstr(message)) << run.transcript().substr(0, 2000);
        EXPECT_THAT(run.out, HasSubstr("echo before"));
        EXPECT_THAT(run.out, Not(HasSubstr("echo after")));
        // The report may quote just the beginning of a bad line, also when that line is longer
        // than a megabyte.
        EXPECT_LT(run.err.size(), 2000u);
    }
    // Standard input is played the same way.
    TempDir piped;
    // Nothing is put in front here, so the number in the message is the plain line number, and the
    // name is stdin instead of a path.
    MandapRun streamed = runMandap(
        {"--headless", "--demo", "--trace", "--store", piped.file("s.db"), "--script", "-"},
        piped.path(), "frames 1\necho before\ntapp 1 2\necho after\n");
    EXPECT_EQ(streamed.code, 2) << streamed.transcript();
    EXPECT_THAT(streamed.err, HasSubstr("stdin:3: unknown command 'tapp'"));
    EXPECT_THAT(streamed.out, HasSubstr("echo before"));
    EXPECT_THAT(streamed.out, Not(HasSubstr("echo after")));
}

// Only a regular file or a pipe is a script: a device would be read for ever.
TEST(MandapDemo, ScriptThatIsNotAFileOrAPipeIsRefused) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        std::string message;
    };
    // /dev/zero gives neither a line end nor an end of file, so the refusal has to come before any
    // reading.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: it is neither a regular file nor a pipe"},
        {dir.file("folder"), "folder: it is a folder"},
        {dir.file("nope.txt"), "nope.txt: No such file or directory"},
    };
    for (const Case& c : cases) {
        MandapRun run = runMandap(
            {"--headless", "--demo", "--store", dir.file("s.db"), "--script", c.path}, dir.path());
        EXPECT_EQ(run.code, 2) << run.transcript();
        EXPECT_THAT(run.err, HasSubstr("cannot read the script " + c.path)) << run.transcript();
        EXPECT_THAT(run.err, HasSubstr(c.message)) << run.transcript();
    }
    // Opening a pipe for writing blocks until someone opens it for reading, and runMandap returns
    // only after the program has ended. The writer therefore needs a process of its own.
    pid_t writer = fork();
    if (writer == 0) {
        // The stream is a temporary that ends with this statement, so the text is flushed and the
        // pipe closed before _exit, which itself flushes nothing. The close is what gives the
        // program its end of file.
        std::ofstream(dir.file("pipe")) << "frames 1\necho from the pipe\n";
        // Leaves without running destructors, so the child neither removes the folder the parent
        // still uses nor carries on with the tests.
        _exit(0);
    }
    MandapRun piped = runMandap({"--headless", "--demo", "--trace", "--store", dir.file("s.db"),
                                 "--script", dir.file("pipe")},
                                dir.path());
    // Collects the ended writer, which would otherwise remain as a zombie.
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(piped.code, 0) << piped.transcript();
    EXPECT_THAT(piped.out, HasSubstr("echo from the pipe"));
}

TEST(MandapDemo, ShotThatCannotBeWrittenNamesTheLine) {
    TempDir dir;
    // A plain file sits where the screenshot's folder would have to be, so the path blocker/x.png
    // cannot be created.
    std::ofstream(dir.file("blocker")) << "a file, not a folder";
    MandapRun run =
        runMandap({"--headless", "--demo", "--store", dir.file("s.db"), "--script", "-"},
                  dir.path(), "frames 1\nshot blocker/x.png\n");
    EXPECT_EQ(run.code, 2) << run.transcript();
    EXPECT_THAT(run.err, HasSubstr("stdin:2:"));
}

// A bad command line must end with exit 2 and a message that names the option or command at fault.
TEST(MandapCommandLine, BadValuesExitTwoWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--size", "12"}, "--size"},
        {{"--size", "0x100"}, "--size"},
        {{"--size", "768x"}, "--size"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--script"}, "--script needs"},
        {{"store", "frobnicate"}, "mandap store: unknown command 'frobnicate'"},
        {{"--monkey", "0"}, "--monkey wants a number of events"},
        {{"--monkey", "many"}, "--monkey wants a number of events"},
        {{"--monkey", "5", "--script", "x.txt"}, "--monkey and --script cannot be used together"},
        {{"--video", "maybe"}, "--video wants auto, manual or fails"},
        {{"--store", ":memory:"}, "--store :memory: would keep nothing"},
        {{"--memory-log"}, "--memory-log needs a value"},
        {{"--memory-log", ""}, "--memory-log needs a file name"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> args = c.args;
        // The common options go in front so that a case's own stay last: a lone --script or
        // --memory-log then really has no value behind it, and is not followed by something that
        // could be taken for one.
        args.insert(args.begin(), {"--headless", "--store", dir.file("s.db")});
        // The store command has to be the first word, so this case builds its arguments anew
        // instead of putting options before it.
        if (c.args.front() == "store") args = {"store", "frobnicate", "--store", dir.file("s.db")};
        MandapRun run = runMandap(args, dir.path());
        EXPECT_EQ(run.code, 2) << run.transcript();
        EXPECT_THAT(run.err, HasSubstr(c.message)) << run.transcript();
    }
    TempDir dir;
    // The store command must refuse :memory: as well, because a value set there would be gone when
    // the command ends.
    MandapRun memory =
        runMandap({"store", "set", "Z", "int", "5", "--store", ":memory:"}, dir.path());
    EXPECT_EQ(memory.code, 2) << memory.transcript();
    EXPECT_THAT(memory.err, HasSubstr("--store :memory: would keep nothing"));
}

// Any other name SQLite would read as a URI is the name of a file.
TEST(MandapStore, UriLikeNameIsAFileName) {
    TempDir dir;
    // Read as a URI, mode=memory would open a database in memory, and the key would be lost with
    // the first process.
    const std::string name = "file:u.db?mode=memory";
    MandapRun set = runMandap({"store", "set", "Z", "int", "5", "--store", name}, dir.path());
    EXPECT_EQ(set.code, 0) << set.transcript();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / name));
    // Game and command are separate processes, so finding Z here and both keys in the list below
    // proves that they opened the same file.
    MandapRun game = runMandap({"--headless", "--demo", "--store", name, "--script", "-"},
                               dir.path(), "store set Y int 2\nexpect store Z 5\n");
    EXPECT_EQ(game.code, 0) << game.transcript();
    EXPECT_EQ(runMandap({"store", "list", "--store", name}, dir.path()).out, "Y int 2\nZ int 5\n");
}

// Under `ulimit -f` a write that would grow a file past the limit fails with
// EFBIG, like one onto a full disk: the saved keys are read, the run's
// writes are reported as not kept, and the run exits 4 instead of dying of
// the signal.
TEST(MandapLaunch, FileSizeLimitIsAFullDiskNotADeath) {
    TempDir dir;
    std::string db = dir.file("s.db");
    // Saved before the limit is set, so that there is a database and a key to read.
    ASSERT_EQ(runMandap({"store", "set", "music", "bool", "true", "--store", db}, dir.path()).code,
              0);
    rlimit before{};
    // The old limits are kept for restoring. The small one lowers the soft limit and leaves the
    // hard one, since an ordinary process cannot raise a hard limit again.
    getrlimit(RLIMIT_FSIZE, &before);
    // Room for the trace, none for the store's 32 KB index beside its log.
    rlimit small{16 * 1024, before.rlim_max};
    // Limits are inherited by child processes, which is how this one reaches the program.
    setrlimit(RLIMIT_FSIZE, &small);
    MandapRun run = runMandap({"--headless", "--trace", "--store", db, "--script", "-"}, dir.path(),
                              "expect store music true\nstore set extra int 3\nbackground\n");
    // Restored right after the run, as the limit also holds for this process and for the store
    // command started below.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(run.code, 4) << run.transcript();
    EXPECT_THAT(run.out, HasSubstr(" store-error extra ")) << run.transcript();
    EXPECT_THAT(run.err, HasSubstr("cannot be written")) << run.transcript();
    // The key from before is still there, and extra, which the run could use but not save, did not
    // reach the file.
    EXPECT_EQ(runMandap({"store", "list", "--store", db}, dir.path()).out, "music bool true\n");
}

// Whether process `pid` has a handler for SIGTERM, from its caught-signal mask.
bool catchesTerminate(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("SigCgt:")) continue;
        // Seven is the length of "SigCgt:". The rest of the line is a hexadecimal mask in which
        // signal n has bit n - 1, so SIGTERM, 15, is bit 14 or 0x4000.
        unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1;
    }
    // Reached when the file cannot be read or lacks the line, for instance because the process is
    // gone. The caller then simply asks again.
    return false;
}

// In a window as headless, a run that lost a store write exits 4. SDL's
// dummy driver gives a window without a display (the program only looks for
// one to be named), and SIGTERM closes it as the window's close button would.
TEST(MandapWindow, StoreErrorExitsFourAsHeadless) {
    TempDir dir;
    // With a plain file in the place of the folder, plain/s.db cannot be created, so store writes
    // fail from the launch on.
    std::ofstream(dir.file("plain")) << "x";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // The program's standard output goes into the pipe, so that the test can read the trace
        // while the window is still open.
        dup2(out[1], 1);
        close(out[0]);
        // The store path below is relative, so the folder has to be right before the program
        // starts. The codes 126 and 127 cannot be mistaken for the expected 4.
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        setenv("DISPLAY", ":no-such-display", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(MANDAP_EXE, MANDAP_EXE, "--mute", "--trace", "--store", "plain/s.db",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // As long as this process held the writing end open, read would report no end of file after
    // the program had ended.
    close(out[1]);
    std::string heard;
    // Reads until a store error is traced. A silence of 30 seconds or the end of the output also
    // ends the loop, and the check further down then fails. The whole text is searched because a
    // word may be split between two reads.
    while (heard.find(" store-error ") == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        char buf[4096];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        heard.append(buf, static_cast<size_t>(n));
    }
    // Sent once SDL catches it (as a quit), not before.
    int status = 0;
    bool asked = false, ended = false;
    // Polls for up to 3000 * 10 ms = 30 seconds. SIGTERM is sent once, after the handler is seen;
    // sent earlier it would kill the program by default, and there would be no exit code to check.
    for (int tries = 0; tries < 3000 && !ended; ++tries) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended && !asked && catchesTerminate(pid)) asked = kill(pid, SIGTERM) == 0;
        if (!ended) usleep(10000);
    }
    // A program that does not end by itself is killed, so that no process stays behind and the
    // waitpid here returns.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // Closed only after the program has ended, since writing its trace to a pipe without a reader
    // would raise SIGPIPE.
    close(out[0]);
    EXPECT_THAT(heard, HasSubstr(" store-error ")) << heard;
    // WEXITSTATUS has a meaning only for a process that exited by itself, hence the ASSERT in
    // front of it.
    ASSERT_TRUE(ended && WIFEXITED(status)) << status << heard;
    EXPECT_EQ(WEXITSTATUS(status), 4);
}

TEST(MandapCommandLine, HelpAndAPlainHeadlessLaunch) {
    TempDir dir;
    MandapRun help = runMandap({"--help"}, dir.path());
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out,
                HasSubstr("mandap store (list|get KEY|set KEY int|bool|float VALUE|clear)"));

    // Without a script the launch ends on its own. The whole output is compared, so the first
    // scene must be the single event in the trace.
    MandapRun launch =
        runMandap({"--headless", "--demo", "--trace", "--store", dir.file("s.db")}, dir.path());
    EXPECT_EQ(launch.code, 0) << launch.transcript();
    EXPECT_EQ(launch.out, "0.000 scene DemoScene\n");
}

TEST(MandapStore, CommandAndGameShareOneFile) {
    TempDir dir;
    // The folder data does not exist yet, so the first set has to create it.
    std::string db = dir.file("data/store.db");
    // Adds what the calls share: the command word in front and the store's path behind.
    auto store = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "store");
        args.insert(args.end(), {"--store", db});
        return runMandap(args, dir.path());
    };
    ASSERT_EQ(store({"set", "demo_taps", "int", "4"}).code, 0);
    ASSERT_EQ(store({"set", "ratio", "float", "0.91"}).code, 0);
    ASSERT_EQ(store({"set", "seen", "bool", "true"}).code, 0);

    // The demo adds its tap to what the command wrote, and the command sees it.
    MandapRun game = runMandap({"--headless", "--demo", "--store", db, "--script", "-"}, dir.path(),
                               "frames 1\nexpect store demo_taps 4\ntap 384 160\n");
    ASSERT_EQ(game.code, 0) << game.transcript();
    // The command wrote 4 and one tap made it 5. get prints the bare value, while list adds the
    // type and sorts by key.
    MandapRun get = store({"get", "demo_taps"});
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "5\n");
    EXPECT_EQ(store({"list"}).out, "demo_taps int 5\nratio float 0.91\nseen bool true\n");

    EXPECT_EQ(store({"clear"}).code, 0);
    EXPECT_EQ(store({"list"}).out, "");
    // A missing key is exit 1 with get, while list treats an empty store as a success without
    // output.
    EXPECT_EQ(store({"get", "demo_taps"}).code, 1);
}

TEST(MandapStore, ScriptWritesAndDumpsTheStore) {
    TempDir dir;
    MandapRun run =
        runMandap({"--headless", "--demo", "--trace", "--store", dir.file("s.db"), "--script", "-"},
                  dir.path(), "store set b_key bool true\nstore set a_key int 7\ndump store\n");
    ASSERT_EQ(run.code, 0) << run.transcript();
    // The time is 0.000 because the script lets no frame pass before it writes.
    EXPECT_THAT(run.out, HasSubstr("0.000 store b_key bool true\n"));
    // b_key was written first, but the dump is sorted by key. demo_taps is absent, as nothing was
    // tapped.
    EXPECT_THAT(run.out, HasSubstr("a_key int 7\nb_key bool true\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("demo_taps")));
}

// What is wrong around the game is reported and the game plays on: a store
// that is not a database is kept aside for whoever wants it, a store that
// cannot be made lives in memory (its writes are errors, and so is the run),
// and without assets the frame is still drawn.
// The memory log has a line for each scene the trace says runs, in its
// order, after the frame it came in; a log that cannot be written stops the
// run before it starts.
TEST(MandapLaunch, MemoryLogHasALineForEachSceneThatRuns) {
    TempDir dir;
    MandapRun run = runMandap({"--headless", "--trace", "--store", dir.file("s.db"), "--memory-log",
                               dir.file("memory.log"), "--script", "-"},
                              dir.path(), "frames 600\n");
    ASSERT_EQ(run.code, 0) << run.transcript();
    // Collects the scene names from the trace and from the log separately, each in the order of
    // its lines, to compare them at the end.
    std::vector<std::string> traced, logged;
    const std::regex sceneLine(R"(\d+\.\d{3} scene (\S+))");
    for (const std::string& l : lines(run.out))
        if (std::smatch m; std::regex_match(l, m, sceneLine)) traced.push_back(m[1]);
    const std::regex logLine(
        R"(frame (\d+) scene (\S+) rss \d+ heap \d+ free \d+ mapped \d+ pictures \d+ )"
        R"(resampled \d+ tinted \d+ labels \d+)");
    // The numbers must grow strictly from above 0, so two scenes cannot share a frame and the
    // first cannot come in at frame 0.
    long long lastFrame = 0;
    for (const std::string& l : lines(readFile(dir.file("memory.log")))) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, logLine)) << l;
        EXPECT_GT(std::stoll(m[1]), lastFrame) << l;
        lastFrame = std::stoll(m[1]);
        logged.push_back(m[2]);
    }
    // Ensures that the 600 frames led through at least two scenes; with fewer, comparing the order
    // would prove nothing.
    EXPECT_GE(traced.size(), 2u) << run.out;
    EXPECT_EQ(logged, traced);

    // A folder cannot be opened for writing as a log, which makes it an easy way to get the
    // failure.
    MandapRun folder = runMandap({"--headless", "--store", dir.file("s.db"), "--memory-log",
                                  dir.path().string(), "--script", "-"},
                                 dir.path(), "frames 1\n");
    EXPECT_EQ(folder.code, 2) << folder.transcript();
    EXPECT_THAT(folder.err, HasSubstr("cannot write the memory log " + dir.path().string()));
}

TEST(MandapLaunch, BadStoreOrMissingAssetsStillStartTheGame) {
    struct Case {
        const char* name;
        std::string storeBytes;  // written to the store file first, unless empty
        const char* store;       // under the run's folder
        const char* assets;      // under the run's folder; null for the real ones
        const char* reported;
        int code;
    };
    // A damaged store is replaced by a usable one, so that run still ends with 0. A store that
    // cannot be made costs the writes and gives 4. Missing assets are reported but do not change
    // the exit code.
    const Case cases[] = {
        {"store is not a database", "my saved game\n", "s.db", nullptr, "moved aside to", 0},
        {"store under a plain file", "", "plain/s.db", nullptr, "keys live in memory", 4},
        {"no asset folder", "", "s.db", "no-assets", "assets: no folder", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Made for each case, though just the second one has its store path run through it.
        std::ofstream(dir.file("plain")) << "x";
        if (!c.storeBytes.empty()) std::ofstream(dir.file(c.store)) << c.storeBytes;
        std::vector<std::string> args = {"--headless",      "--trace",  "--store",
                                         dir.file(c.store), "--script", "-"};
        if (c.assets) args.insert(args.end(), {"--assets", dir.file(c.assets)});
        MandapRun run = runMandap(args, dir.path(), "frames 2\nshot shot.png\n");
        ASSERT_EQ(run.code, c.code) << run.transcript();
        EXPECT_THAT(run.out, HasSubstr(" scene ")) << run.transcript();
        EXPECT_THAT(run.err, HasSubstr(c.reported)) << run.transcript();
        // Only a write the file took is traced as stored.
        bool kept = c.code == 0;
        // The script writes no keys itself, so these events come from the launch. A kept store
        // must show a flush and no error, a lost one an error and no flush.
        EXPECT_EQ(run.out.find(" store-error ") == std::string::npos, kept) << run.transcript();
        EXPECT_EQ(run.out.find(" flush\n") != std::string::npos, kept) << run.transcript();
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(dir.file("shot.png"), w, h));
        if (!c.storeBytes.empty()) {
            // The file moved aside must still hold exactly the bytes it had.
            EXPECT_EQ(readFile(dir.file(std::string(c.store) + ".damaged-1")), c.storeBytes);
        }
    }
}

// A store another process keeps locked: the launch's writes are reported as
// not kept, the game plays on in memory, and the run's exit says so.
TEST(MandapLaunch, StoreWritesThatFailAreTracedAsErrorsAndExitFour) {
    TempDir dir;
    std::string db = dir.file("s.db");
    ASSERT_EQ(runMandap({"store", "set", "music", "bool", "true", "--store", db}, dir.path()).code,
              0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The program can
    // then not write to the file for as long as this connection keeps its transaction.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The last line of the script reads back a key whose write failed. It passes because the game
    // goes on with the value in memory.
    MandapRun run = runMandap({"--headless", "--trace", "--store", db, "--script", "-"}, dir.path(),
                              "frames 2\nstore set extra int 3\nexpect store extra 3\n");
    // The lock is given up before the checks, so the list at the end reads the file undisturbed.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(run.code, 4) << run.transcript();
    EXPECT_THAT(run.out, HasSubstr(" store-error extra database is locked"));
    // Matches lines that claim a write was stored. A store-error line does not match, because
    // store has to be followed by a space or the end of the line.
    const std::regex committed(R"(\d+\.\d{3} (store|flush)( .*)?)");
    int errors = 0;
    for (const std::string& l : lines(run.out)) {
        EXPECT_FALSE(std::regex_match(l, committed)) << l;
        if (l.find(" store-error ") != std::string::npos) ++errors;
    }
    // One error belongs to the script's own key, so at least one more must come from the launch.
    EXPECT_GE(errors, 2) << run.out;
    int logged = 0;
    for (const std::string& l : lines(run.err)) logged += l.starts_with("store: cannot write");
    // Every lost write is traced, but the log on standard error says it once, so a locked store
    // does not flood it.
    EXPECT_EQ(logged, 1) << run.err;
    EXPECT_EQ(runMandap({"store", "list", "--store", db}, dir.path()).out, "music bool true\n");
}

// Standard streams that cannot be used are errors with a reason, never a
// silent success.
TEST(MandapStreams, UnreadableInputAndUnwritableOutputAreErrors) {
    TempDir dir;
    std::string db = dir.file("s.db");
    ASSERT_EQ(runMandap({"store", "set", "seen", "bool", "true", "--store", db}, dir.path()).code,
              0);
    std::ofstream(dir.file("dump.txt")) << "frames 1\ndump store\n";
    // In and out are what standard input and output are connected to. An empty string means that
    // the stream is closed.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string in, out;
        int code;
        const char* reported;
    };
    const std::string play[] = {"--headless", "--store", db, "--script"};
    // Builds a play command around the shared options. The tail begins with the value for
    // --script, the last of them.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> args(std::begin(play), std::end(play));
        args.insert(args.end(), tail.begin(), tail.end());
        return args;
    };
    const std::string devNull = "/dev/null";
    // Input that cannot be played gives 2, like a bad script, and output that cannot be written
    // gives 1. /dev/full accepts being opened and fails each write as a full disk would.
    const Case cases[] = {
        {"script from closed stdin", with({"-"}), "", devNull, 2, "standard input is closed"},
        {"script from a folder", with({"-"}), dir.path().string(), devNull, 2, "is a folder"},
        {"help into a full disk", {"--help"}, devNull, "/dev/full", 1, "No space left on device"},
        {"help into a closed stdout", {"--help"}, devNull, "", 1, "it is closed"},
        {"store list into a full disk",
         {"store", "list", "--store", db},
         devNull,
         "/dev/full",
         1,
         "No space left on device"},
        {"dump into a full disk", with({dir.file("dump.txt")}), devNull, "/dev/full", 1,
         "cannot write standard output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandapRun run = runMandapStreams(c.args, dir.path(), c.in, c.out);
        EXPECT_EQ(run.code, c.code) << run.transcript();
        EXPECT_THAT(run.err, HasSubstr(c.reported)) << run.transcript();
    }
    // The streamed script skips a byte-order mark like a file does.
    MandapRun marked = runMandap({"--headless", "--store", db, "--script", "-"}, dir.path(),
                                 "\xef\xbb\xbf"
                                 "expect store seen true\n");
    // The expectation is understood only if the mark before it is skipped. The mark is a literal
    // of its own because the e of expect is a hex digit and would be drawn into the escape before
    // it.
    EXPECT_EQ(marked.code, 0) << marked.transcript();
}

// A shot is the design-size frame, and the game picks its design size from
// the window: wider than tall is the landscape design.
TEST(MandapLaunch, ShotIsTheDesignSizeTheWindowLeadsTo) {
    struct Case {
        const char* size;
        int width, height;
    };
    // The shot does not follow the window's size: 384x512 still gives the full portrait design.
    // Nor does it follow its exact shape, as 1136x640 gives 1024x768.
    for (Case c : {Case{"768x1024", 768, 1024}, Case{"384x512", 768, 1024},
                   Case{"1024x768", 1024, 768}, Case{"1136x640", 1024, 768}}) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        MandapRun run = runMandap(
            {"--headless", "--size", c.size, "--store", dir.file("s.db"), "--script", "-"},
            dir.path(), "frames 2\nshot shot.png\n");
        ASSERT_EQ(run.code, 0) << run.transcript();
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(dir.file("shot.png"), w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

// A play button whose file was cut short: the title shows a placeholder of the
// button's size in its place, and tapping it leads on as the button would.
TEST(MandapLaunch, TitleWithACutShortPlayButtonStillLeadsOnWhenItIsTapped) {
    TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::create_directory(assets);
    // Links every real asset except the play button into a folder of the test, so that one picture
    // can be damaged without touching the real ones.
    for (const auto& entry : std::filesystem::directory_iterator(MANDAP_ASSET_DIR))
        if (entry.path().filename() != "paly_btne.png")
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    const std::string play = readFile(std::string(MANDAP_ASSET_DIR) + "/paly_btne.png");
    // The file has to be longer than 3000 bytes, or the cut below would leave it whole and the
    // test would prove nothing.
    ASSERT_GT(play.size(), 3000u);
    // A PNG states its width and height in its first bytes, so the cut file still tells the
    // button's size although its picture cannot be decoded.
    std::ofstream(assets / "paly_btne.png", std::ios::binary) << play.substr(0, 3000);
    // Pictures are tapped by name, so the script needs no coordinates. The title's close button
    // comes first, then the play button; the request to replace the scene must be traced soon
    // after, and the scene itself has to run a second later.
    const std::string script =
        "wait 5.2\nexpect scene Main_Screen\nwait 1.2\ntap @close.png\nwait 1.5\n"
        "shot title.png\ntap @paly_btne.png\nwait 0.3\nexpect trace replace LoadingScreen\n"
        "wait 1\nexpect scene LoadingScreen\n";
    MandapRun run = runMandap({"--headless", "--render", "--trace", "--store", dir.file("s.db"),
                               "--assets", assets.string(), "--script", "-"},
                              dir.path(), script);
    ASSERT_EQ(run.code, 0) << run.transcript();
    EXPECT_THAT(run.err, HasSubstr("picture unreadable: paly_btne.png")) << run.transcript();
    // The picture is reported as unreadable, yet there must be no complaint about picture sizes,
    // since the placeholder depends on the button's size being known.
    EXPECT_THAT(run.err, Not(HasSubstr("picture sizes"))) << run.transcript();
}
