// mandap: the game in a window, or headless for scripts, tests and checks.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/desktop/options.h"
#include "host/desktop/runner.h"
#include "host/desktop/session.h"
#include "host/desktop/store_command.h"
#include "host/desktop/window_host.h"

namespace {

int playHeadless(const desktop::Options& options) {
    // SDL is not meant to be touched headless; if anything does, it must not
    // go looking for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A script file is read whole before launch, so a bad line costs no run;
    // standard input is played line by line as it arrives.
    const bool streaming = options.script == "-";
    desktop::Script script;
    if (!options.script.empty() && !streaming) {
        std::string error;
        if (!desktop::loadScript(options.script, script, error)) {
            std::cerr << "mandap: " << error << '\n';
            return desktop::kExitBadInput;
        }
    }
    desktop::Session session(options, std::cout);
    // What `expect trace` looks back on.
    session.trace().setRecording(!options.script.empty());
    if (options.render) session.drawEveryFrame();
    session.launch();
    desktop::Runner runner(session, std::cout, std::cerr);
    int code = streaming ? runner.runStream(std::cin, "stdin") : runner.run(script, options.script);
    // A run that lost a store write did not do what it was asked, even when
    // every expectation held.
    if (code == desktop::kExitOk && session.storeErrors() > 0) code = desktop::kExitStoreError;
    return code;
}

}  // namespace

// The system's D-Bus library, which SDL's video start-up loads, keeps its
// allocations until the process ends; LeakSanitizer (debug builds only) would
// count them against a window session. Our own leaks still report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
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
            return 0;
        case desktop::Options::Action::Store:
            return desktop::runStoreCommand(options.storeArgs, options.storePath, std::cout,
                                            std::cerr);
        case desktop::Options::Action::Play:
            break;
    }
    if (options.headless) return playHeadless(options);
    int code = 0;
    {
        desktop::Session session(options, std::cout);
        code = desktop::runWindow(session);
    }
    // Last, after the sound is closed: SDL also lets go of its D-Bus link here.
    SDL_Quit();
    return code;
}
