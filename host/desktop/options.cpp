/*
 * Turns the words of a command line into a checked Options value, and gathers from the process the
 * defaults that such a parse starts from. parseOptions itself reads no environment and no clock:
 * what depends on the machine comes in through OptionDefaults, which processDefaults fills, so the
 * same words and defaults give the same result. It builds a local Options and hands it over in its
 * last step, so a refused line leaves the caller's value as it was and only sets the message.
 * Playing and `store` share one loop, but --store is the only option read in both.
 */
#include "host/desktop/options.h"

#include "host/desktop/store_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace desktop {

namespace {

// The --size message and the header spell this limit out by hand, so a change here has to be made
// there too.
constexpr int kMaxSide = 16384;

// Takes decimal digits and nothing else: a sign, a space or a point is refused, and out is written
// only on success. Leading zeros count towards the 20 characters.
bool parseWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text.size() > 20) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned long long>(c - '0');
        // Checking after each digit keeps v at or below max before the next multiplication, so it
        // cannot wrap for the limits used here, the largest being 4294967295. With a max of 16384,
        // "16385" passes at 1638 and is refused at its last digit.
        if (v > max) return false;
    }
    out = v;
    return true;
}

// A variable that is set but empty counts as not set.
bool nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The link names the running program wherever it was started from. When it cannot be read the
// answer is ".", which makes the asset folder "./assets".
std::string executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace

// Splits at the first 'x', so in "10x20x30" the height text is "20x30" and fails as no number.
// Both sides are checked before either is written, so a refusal leaves width and height alone.
bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), kMaxSide, w) || !parseWhole(text.substr(x + 1), kMaxSide, h))
        return false;
    if (w == 0 || h == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseOptions(const std::vector<std::string>& args, const OptionDefaults& defaults,
                  Options& out, std::string& error) {
    Options o;
    o.storePath = defaults.storePath;
    o.assetDir = defaults.assetDir;
    bool headlessAsked = false;
    // Only the first word can choose the store command; after any other word, "store" is an
    // unknown option.
    bool storeCommand = !args.empty() && args[0] == "store";
    size_t i = storeCommand ? 1 : 0;

    // Advances the loop's own i, so the loop goes on after the value. The next word is taken as it
    // stands, even with a leading dash, which is what lets `--script -` mean standard input.
    auto value = [&](const std::string& flag, std::string& v) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        v = args[++i];
        return true;
    };
    // A value that names a file: empty is no name at all.
    auto nameValue = [&](const std::string& flag, const char* what, std::string& v) {
        // A missing word keeps the message value() has set; only an empty one gets the message
        // naming what is wanted.
        if (!value(flag, v)) return false;
        if (v.empty()) {
            error = flag + " needs " + what;
            return false;
        }
        return true;
    };

    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Tested before the store branch so that --store is found anywhere among the store words:
        // `store get KEY --store P` leaves "get" and "KEY" in storeArgs.
        if (a == "--store") {
            if (!nameValue(a, "a path", v)) return false;
            // SQLite's name for a database that lives in memory: a store
            // there would take every write and keep nothing.
            if (v == ":memory:") {
                // Only the exact word is refused, so "./:memory:" passes as a path.
                error =
                    "--store :memory: would keep nothing; the store is a file (./:memory: "
                    "names a file of that name)";
                return false;
            }
            o.storePath = v;
        } else if (storeCommand) {
            // Kept unchecked, even when it looks like an option: `store --help` gives a store
            // word, not the Help action.
            o.storeArgs.push_back(a);
        } else if (a == "--help" || a == "-h") {
            // The loop goes on, so a bad word after --help still makes the line fail.
            o.action = Options::Action::Help;
        } else if (a == "--headless") {
            headlessAsked = true;
        } else if (a == "--script") {
            if (!nameValue(a, "a file name or -", v)) return false;
            o.script = v;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--video-fails") {
            o.videoFails = true;
        } else if (a == "--monkey") {
            if (!value(a, v)) return false;
            unsigned long long n = 0;
            // Zero is refused because a monkeyEvents of 0 stands for "not asked".
            if (!parseWhole(v, 1000000000ULL, n) || n == 0) {
                error = "--monkey wants a number of events from 1 to 1000000000, not '" + v + "'";
                return false;
            }
            o.monkeyEvents = static_cast<long long>(n);
        } else if (a == "--memory-log") {
            if (!nameValue(a, "a file name", v)) return false;
            o.memoryLog = v;
        } else if (a == "--video") {
            if (!value(a, v)) return false;
            // "auto" and "done" set neither flag: completing by itself is what both flags being
            // false means.
            if (v == "manual") {
                o.videoManual = true;
            } else if (v == "fails") {
                o.videoFails = true;
            } else if (v != "auto" && v != "done") {
                error = "--video wants auto, manual or fails, not '" + v + "'";
                return false;
            }
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--parental-gate") {
            o.parentalGate = true;
        } else if (a == "--colour-shapes") {
            o.colourShapes = true;
        } else if (a == "--assets") {
            if (!value(a, v)) return false;
            // An empty folder name would quietly mean the current folder.
            if (v.empty()) {
                error = "--assets needs a folder";
                return false;
            }
            o.assetDir = v;
        } else if (a == "--seed") {
            if (!value(a, v)) return false;
            unsigned long long s = 0;
            if (!parseWhole(v, std::numeric_limits<uint32_t>::max(), s)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<uint32_t>(s);
            // Zero is a valid seed, so no value of seed could tell that it was not given; this
            // flag does.
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(a, v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error =
                    "--size wants WIDTHxHEIGHT in pixels (1 to 16384 each), like 768x1024, "
                    "not '" +
                    v + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }

    if (storeCommand) {
        o.action = Options::Action::Store;
    } else {
        // Checked after the loop, so the order of the two options does not matter.
        if (o.monkeyEvents > 0 && !o.script.empty()) {
            error = "--monkey and --script cannot be used together";
            return false;
        }
        // A script or random play is headless: its timing must not depend on a window.
        o.headless =
            headlessAsked || !o.script.empty() || o.monkeyEvents > 0 || !defaults.displayAvailable;
        // Headless has to be settled first, because the seed depends on it. `--monkey 50` on a
        // machine with a display becomes headless and gets seed 1, the same on each run; a seed
        // that was given, even 0, is kept.
        if (!o.seedGiven) o.seed = o.headless ? 1u : defaults.clockSeed;
    }
    out = std::move(o);
    return true;
}

OptionDefaults processDefaults() {
    OptionDefaults d;
    d.displayAvailable = nonEmptyEnv("DISPLAY") || nonEmptyEnv("WAYLAND_DISPLAY");
    d.storePath = defaultStorePath();
    d.assetDir = executableDir() + "/assets";
    // Only the low 32 bits are kept. The process id is mixed in from bit 16 up, so two runs that
    // read the same clock value still differ when the low 16 bits of their ids do; an id of 3
    // flips the bits of 196608.
    d.clockSeed =
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                              (static_cast<uint64_t>(getpid()) << 16));
    return d;
}

// The pieces join into one literal that lives as long as the program, so the caller frees nothing.
const char* usageText() {
    return "usage: mandap [--headless] [--script FILE|-] [--trace] [--render] [--store PATH]\n"
           "              [--assets DIR] [--seed N] [--size WxH] [--video auto|manual|fails]\n"
           "              [--video-fails] [--mute] [--monkey N] [--memory-log FILE]\n"
           "              [--parental-gate] [--colour-shapes] [--demo]\n"
           "       mandap store (list|get KEY|set KEY int|bool|float VALUE|clear) "
           "[--store PATH]\n"
           "\n"
           "  --headless     no window and no sound device (the default without a display)\n"
           "  --script FILE  play a script of input headless (- reads standard input)\n"
           "  --trace        print what happens, one event a line, on standard output\n"
           "  --render       headless: draw every frame, not only for `shot`\n"
           "  --store PATH   the persisted store (default $XDG_DATA_HOME/mandap/store.db)\n"
           "  --assets DIR   the pictures, sounds and fonts (default: assets beside mandap)\n"
           "  --seed N       seed of the random source (default: the clock; 1 headless)\n"
           "  --size WxH     the window in pixels (default 768x1024)\n"
           "  --video WHAT   rewarded videos: auto (complete at the next frame, the default;\n"
           "                 also 'done'), manual (headless: wait for the script's\n"
           "                 host VideoDone/VideoFail) or fails\n"
           "  --video-fails  the same as --video fails\n"
           "  --mute         no sound\n"
           "  --monkey N     headless: play N random events (taps and strokes aimed at what\n"
           "                 the scene shows, holds, the back key, background, ad answers)\n"
           "                 and fail on a crash, an exception, no scene, input off for\n"
           "                 over 60 s of game time or a scene past 5000 nodes\n"
           "  --memory-log FILE  a line of memory figures each time a scene has come in and\n"
           "                 the one before has gone: resident size, heap, the engine's caches\n"
           "  --parental-gate  ask a grown-up before any link out of the game (stored)\n"
           "  --colour-shapes  a shape on every colour of the wheel games (stored)\n"
           "  --demo         play the engine's demonstration instead of the game\n";
}

}  // namespace desktop
