// mandap: the game in a window, or headless for scripts, tests and checks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "host/desktop/monkey.h"
#include "host/desktop/options.h"
#include "host/desktop/runner.h"
#include "host/desktop/session.h"
#include "host/desktop/store_command.h"
#include "host/desktop/window_module.h"

namespace {

// Which of the standard streams the caller left closed.
struct ClosedStreams {
    bool in = false, out = false;
};

// A closed standard stream's number would go to the next file opened (a
// picture, a store's journal), and the trace would be written into it. Each is
// taken by a stand-in instead: nothing to read, and output that fails, so the
// exit can say so.
ClosedStreams guardStandardStreams() {
    ClosedStreams closed;
    const std::pair<int, const char*> streams[] = {
        {STDIN_FILENO, "/dev/null"}, {STDOUT_FILENO, "/dev/full"}, {STDERR_FILENO, "/dev/full"}};
    for (auto [fd, standIn] : streams) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open(standIn, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
        if (fd == STDIN_FILENO) closed.in = true;
        if (fd == STDOUT_FILENO) closed.out = true;
    }
    return closed;
}

// Empty when standard input can be read as a script, else why not.
std::string unreadableStdin(const ClosedStreams& closed) {
    if (closed.in) return "standard input is closed";
    struct stat st {};
    if (fstat(STDIN_FILENO, &st) != 0)
        return std::string("standard input: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "standard input is a folder";
    return {};
}

// Output that did not reach its file (a full disk, a closed pipe) is a failed
// run, even when everything else went well.
int checkOutput(int code, const ClosedStreams& closed) {
    errno = 0;
    std::cout.flush();
    bool flushed = std::fflush(stdout) == 0;
    int why = errno;
    if (flushed && !std::ferror(stdout) && std::cout) return code;
    std::string reason = closed.out ? "it is closed" : why ? std::strerror(why) : "write error";
    std::cerr << "mandap: cannot write standard output (" << reason << ")\n";
    return code == 0 ? 1 : code;
}

// A run that lost a store write did not do what it was asked, even when every
// expectation held; window, headless and random play alike.
int withStoreErrors(int code, const desktop::Session& session) {
    return code == desktop::kExitOk && session.storeErrors() > 0 ? desktop::kExitStoreError : code;
}

// False, with the reason said, when --memory-log names a file that cannot be
// written.
bool openMemoryLog(const desktop::Options& options, desktop::Session& session) {
    if (options.memoryLog.empty()) return true;
    std::string error;
    if (session.memoryLog().open(options.memoryLog, error)) return true;
    std::cerr << "mandap: " << error << '\n';
    return false;
}

// Random play: the summary line on standard output, the fault (if any) on
// standard error and exit 1.
int playMonkey(desktop::Options options) {
    // The monkey answers the ads itself.
    options.videoManual = true;
    // Its taps find the dress-ups' camera: unless told where, its photos go to
    // a folder of its own that goes with it, not into the player's pictures.
    std::string photos;
    if (!std::getenv("XDG_PICTURES_DIR")) {
        char folder[] = "/tmp/mandap-monkey-photos-XXXXXX";
        if (mkdtemp(folder)) {
            photos = folder;
            setenv("XDG_PICTURES_DIR", folder, 1);
        }
    }
    struct RemoveAfter {
        std::string folder;
        ~RemoveAfter() {
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        }
    } removeAfter{photos};
    desktop::Session session(options, std::cout);
    if (!openMemoryLog(options, session)) return desktop::kExitBadInput;
    if (options.render) session.drawEveryFrame();
    // Made before the launch, so that it hears of a file missing at once.
    desktop::Monkey monkey(session, options.seed);
    session.launch();
    std::string fault = monkey.play(options.monkeyEvents);
    std::cout << monkey.summary() << std::endl;
    if (!fault.empty()) {
        std::cerr << "monkey: failed at " << fault << '\n';
        return 1;
    }
    return withStoreErrors(desktop::kExitOk, session);
}

int playHeadless(const desktop::Options& options, const ClosedStreams& closed) {
    // SDL is not meant to be touched headless; if anything does, it must not
    // go looking for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Scripts are played line by line as they are read, from a file as from
    // standard input, so a script of any length costs one line's memory.
    const bool streaming = options.script == "-";
    if (streaming) {
        if (std::string why = unreadableStdin(closed); !why.empty()) {
            std::cerr << "mandap: cannot read the script: " << why << '\n';
            return desktop::kExitBadInput;
        }
    }
    std::ifstream scriptFile;
    if (!options.script.empty() && !streaming) {
        std::string error;
        if (!desktop::openScript(options.script, scriptFile, error)) {
            std::cerr << "mandap: " << error << '\n';
            return desktop::kExitBadInput;
        }
    }
    if (options.monkeyEvents > 0) return playMonkey(options);
    desktop::Session session(options, std::cout);
    if (!openMemoryLog(options, session)) return desktop::kExitBadInput;
    // What `expect trace` looks back on.
    session.trace().setRecording(!options.script.empty());
    if (options.render) session.drawEveryFrame();
    session.launch();
    desktop::Runner runner(session, std::cout, std::cerr);
    int code = options.script.empty() ? desktop::kExitOk
               : streaming            ? runner.runStream(std::cin, "stdin")
                                      : runner.runStream(scriptFile, options.script);
    return withStoreErrors(code, session);
}

}  // namespace

// The system's D-Bus library, which SDL's video start-up loads, keeps its
// allocations until the process ends; LeakSanitizer (debug builds only) would
// count them against a window session. Our own leaks still report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    // Past a file size limit (`ulimit -f`) a write fails with EFBIG and the
    // store reports it like a full disk, instead of the signal ending the game.
    signal(SIGXFSZ, SIG_IGN);
    const ClosedStreams closed = guardStandardStreams();
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(args, desktop::processDefaults(), options, error)) {
        std::cerr << "mandap: " << error << "\n" << desktop::usageText();
        return 2;
    }
    switch (options.action) {
        case desktop::Options::Action::Help:
            std::cout << desktop::usageText();
            return checkOutput(0, closed);
        case desktop::Options::Action::Store:
            return checkOutput(desktop::runStoreCommand(options.storeArgs, options.storePath,
                                                        std::cout, std::cerr),
                               closed);
        case desktop::Options::Action::Play:
            break;
    }
    if (options.headless) return checkOutput(playHeadless(options, closed), closed);
    const desktop::WindowModule* window = desktop::loadWindowModule(error);
    if (!window) {
        std::cerr << "mandap: " << error
                  << "; the window needs it beside the program (--headless does not)\n";
        return 1;
    }
    int code = 0;
    {
        desktop::Session session(options, std::cout, window->makeAudio);
        code = openMemoryLog(options, session)
                   ? withStoreErrors(window->runWindow(session), session)
                   : desktop::kExitBadInput;
    }
    // Last, after the sound is closed.
    window->quit();
    return code;
}
