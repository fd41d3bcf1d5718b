#pragma once
// The command line of `mandap`: what a run is asked to do, parsed and checked
// before anything starts, so a bad value stops the program with a clear word.

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    enum class Action { Play, Help, Store };
    Action action = Action::Play;

    bool headless = false;
    // Empty: no script; "-": standard input.
    std::string script;
    bool trace = false;
    bool render = false;
    bool demo = false;
    bool videoFails = false;
    // Headless: a rewarded video waits for the script's host VideoDone/VideoFail.
    bool videoManual = false;
    bool mute = false;
    // The grown-ups' settings switched on (and stored) before the first scene.
    bool parentalGate = false;
    bool colourShapes = false;
    // --monkey N: N random events instead of a script; 0 when not asked.
    long long monkeyEvents = 0;
    // --memory-log FILE: a line of memory figures at each change of scene.
    std::string memoryLog;
    std::string storePath;
    std::string assetDir;
    bool seedGiven = false;
    uint32_t seed = 1;
    int width = 768;
    int height = 1024;

    // `mandap store ...`: the words after "store", --store taken out.
    std::vector<std::string> storeArgs;
};

// Where the defaults come from, so tests can pin them.
struct OptionDefaults {
    bool displayAvailable = false;
    std::string storePath;
    std::string assetDir;
    uint32_t clockSeed = 0;
};

// False with a message for the user (no usage text) when the line is wrong.
bool parseOptions(const std::vector<std::string>& args, const OptionDefaults& defaults,
                  Options& out, std::string& error);

// The defaults of this process: DISPLAY / WAYLAND_DISPLAY, the data folder,
// the assets folder beside the executable, the clock.
OptionDefaults processDefaults();

// Parses "768x1024"; false unless both sides are whole numbers in 1..16384.
bool parseSize(const std::string& text, int& width, int& height);

const char* usageText();

}  // namespace desktop
