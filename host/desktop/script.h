#pragma once
// The headless host's script: one command a line, read and played one line at
// a time (a script may be as long as a test likes, or a pipe that never
// ends). The runner turns input commands into primitive steps (touch events
// and frame advances) with forEachInputStep(), one step at a time.

#include <functional>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/touch.h"
#include "engine/services/store.h"

namespace desktop {

// `wait S` and `frames N` both become a number of frames.
struct Advance {
    int frames = 0;

    bool operator==(const Advance&) const = default;
};
// `down`, `move`, `up`, `cancel`: one touch event, delivered before the next frame.
// With a target (`tap @Home.png`), the point is found when the line is played:
// the on-screen centre of the first visible node showing that picture or label
// text.
struct TouchEvent {
    engine::TouchPhase phase = engine::TouchPhase::BEGAN;
    engine::Vec2 point;  // design points
    std::string target = {};

    bool operator==(const TouchEvent&) const = default;
};
struct Tap {
    engine::Vec2 point;
    std::string target = {};

    bool operator==(const Tap&) const = default;
};
struct Drag {
    engine::Vec2 from, to;
    double seconds = 0.0;

    bool operator==(const Drag&) const = default;
};
// `key back` is engine::kKeyBack.
struct KeyRelease {
    int code = 0;

    bool operator==(const KeyRelease&) const = default;
};
struct Background {
    bool operator==(const Background&) const = default;
};
struct Foreground {
    bool operator==(const Foreground&) const = default;
};

enum class HostMethod { VideoDone, VideoFail, Pause, Resume, ScaleMyView, alertDidDismiss };
struct HostCall {
    HostMethod method = HostMethod::VideoDone;
    bool loaded = false;  // ScaleMyView
    std::string alertId;  // alertDidDismiss
    int button = 0;       // alertDidDismiss

    bool operator==(const HostCall&) const = default;
};

struct StoreSet {
    std::string key;
    engine::ValueType type = engine::ValueType::Int;
    double value = 0.0;

    bool operator==(const StoreSet&) const = default;
};
struct Shot {
    std::string file;

    bool operator==(const Shot&) const = default;
};
enum class DumpWhat { Store, Globals, Tree };
struct Dump {
    DumpWhat what = DumpWhat::Store;

    bool operator==(const Dump&) const = default;
};
struct ExpectScene {
    std::string name;

    bool operator==(const ExpectScene&) const = default;
};
struct ExpectStore {
    std::string key;
    std::string value;  // compared by expectStoreValue()

    bool operator==(const ExpectStore&) const = default;
};
// The value is the rest of the line: a pair global reads "(-768, 0)".
struct ExpectGlobal {
    std::string name;
    std::string value;

    bool operator==(const ExpectGlobal&) const = default;
};

// `expect trace TEXT`: some trace line so far contains TEXT; with a count
// (`expect trace-count N TEXT`), exactly N lines do.
struct ExpectTrace {
    std::string text;
    int count = -1;  // -1: at least one

    bool operator==(const ExpectTrace&) const = default;
};
// `expect tree TEXT`: a line of `dump tree` contains TEXT.
struct ExpectTree {
    std::string text;

    bool operator==(const ExpectTree&) const = default;
};
// `echo TEXT`: "T echo TEXT" in the trace.
struct Echo {
    std::string text;

    bool operator==(const Echo&) const = default;
};
// `global set NAME VALUE`: the value as `dump globals` writes it.
struct GlobalSet {
    std::string name;
    std::string value;

    bool operator==(const GlobalSet&) const = default;
};
// `open SCENE`: a new scene of the scene table replaces the running one, with
// no transition, in one frame.
struct Open {
    std::string scene;

    bool operator==(const Open&) const = default;
};

using ScriptCommand =
    std::variant<Advance, TouchEvent, Tap, Drag, KeyRelease, Background, Foreground, HostCall,
                 StoreSet, Shot, Dump, ExpectScene, ExpectStore, ExpectGlobal, ExpectTrace,
                 ExpectTree, Echo, GlobalSet, Open>;

struct ScriptLine {
    int line = 0;      // 1-based, as an editor counts
    std::string text;  // the line as written, without its comment
    ScriptCommand command;
};

struct Script {
    std::vector<ScriptLine> lines;
    // "script:3: unknown command 'tapp'"; empty when the whole script parsed.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Script text as a message quotes it: control bytes and bytes that are not
// UTF-8 escaped (\x01), at most `limit` columns (an escape takes four, a
// letter one), "..." where it was cut.
std::string quoted(const std::string& text, size_t limit = 80);
// "NAME:LINE: REASON: TEXT", with the reason and the line quoted, so a line of
// megabytes or of binary bytes gives a short, printable message.
std::string badLineMessage(const std::string& name, int line, const std::string& reason,
                           const std::string& text);
// A UTF-8 byte-order mark at the start of the first line is not part of it.
void dropByteOrderMark(std::string& firstLine);

// The longest line a script may hold, in bytes.
inline constexpr size_t kMaxScriptLine = 1 << 20;

enum class LineRead { Line, End, TooLong, Failed };
// The next line of `in` without its newline, at most `cap` bytes: TooLong as
// soon as it would hold more (the rest of it is left unread), Failed when the
// stream could not be read.
LineRead readScriptLine(std::istream& in, std::string& line, size_t cap = kMaxScriptLine);
// The message for a line readScriptLine() found too long.
std::string tooLongMessage(const std::string& name, int line, const std::string& start);

// The next line to play from `in`, passing over blank and comment lines;
// `number` counts the lines read so far. False at the end of `in` (with
// `error` empty) or at the first line that cannot be played (`error` says why,
// "name:line: ...").
bool nextScriptLine(std::istream& in, const std::string& name, int& number, ScriptLine& line,
                    std::string& error);
// Parses every line; stops at the first bad one. `name` starts error messages.
Script parseScript(std::istream& in, const std::string& name = "script");
Script parseScript(const std::string& text, const std::string& name = "script");

// One line on its own. Returns false with the reason (without the
// "name:line:" prefix) for a bad line, one holding a NUL byte among them; a
// blank or comment line gives true and sets `empty`.
bool parseScriptLine(const std::string& text, ScriptCommand& out, bool& empty, std::string& error);

// A primitive step of input: queue one touch event, or advance frames.
struct InputStep {
    enum class Kind { Touch, Frames };
    Kind kind = Kind::Frames;
    engine::TouchPhase phase = engine::TouchPhase::BEGAN;
    engine::Vec2 point;
    int frames = 0;

    bool operator==(const InputStep&) const = default;
};

// The steps of an input command (Advance, TouchEvent, Tap, Drag), each made
// as `step` is called with it, so a drag of hours costs no memory; nothing for
// every other command. `step` returns false to stop, and so does this. A
// targeted touch must have its point filled in first.
//   tap:  down, 1 frame, up, 1 frame
//   drag: down, 1 frame, then per frame of its seconds a move along the line
//         and 1 frame (the last move lands on the end point), then up
bool forEachInputStep(const ScriptCommand& command,
                      const std::function<bool(const InputStep&)>& step);
// Every step at once, for tests of short commands.
std::vector<InputStep> expandInput(const ScriptCommand& command);

}  // namespace desktop
