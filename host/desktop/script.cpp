/*
 * Turns script text into typed commands, and input commands into the touches and frame advances
 * that carry them out. Text flows from a stream through readScriptLine(), which gathers one
 * bounded line, to parseScriptLine(), which splits it into words and checks them with an Args
 * before filling the command. nextScriptLine() joins the two, skips blank lines and puts the
 * script's name and line number on messages; parseScript() repeats it until the end or the first
 * error. No state is kept between calls except the caller's stream and line counter, so one
 * counter must stay with one stream. forEachInputStep() works on the parsed command alone and
 * hands out its steps through a callback.
 */
#include "host/desktop/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/runtime/director.h"
#include "engine/runtime/event_listener.h"

namespace desktop {
namespace {

// Any run of whitespace separates words, so no word is ever empty and callers may look at a word's
// first character without a length check.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Blank text returns early: with npos as the start, substr() would throw.
std::string trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

// Everything after the first `skip` words, trimmed: values that may hold spaces.
std::string restAfterWords(const std::string& text, int skip) {
    // Skipping by extraction keeps the spacing inside the rest: "echo a  b" with skip 1 gives "a
    // b", both spaces kept. With fewer words than `skip` the stream has failed and the result is
    // empty. The NUL delimiter means "read to the end", which holds because parseScriptLine()
    // refuses lines with a NUL first.
    std::istringstream in(text);
    std::string w;
    for (int i = 0; i < skip; ++i) in >> w;
    std::string rest;
    std::getline(in, rest, '\0');
    return trim(rest);
}

// Ok, Bad (not a number at all) or Range (a number the type cannot hold).
enum class Parsed { Ok, Bad, Range };

// The whole text must be the number. from_chars() moves ptr past every digit even when the value
// does not fit, so the end test comes first: "99999999999" as an int is Range, while "12abc" is
// Bad. Empty text reaches the last line and is Bad. `out` is left alone unless the parse succeeds.
template <class T>
Parsed parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ptr != end) return Parsed::Bad;
    if (ec == std::errc::result_out_of_range) return Parsed::Range;
    return ec == std::errc() ? Parsed::Ok : Parsed::Bad;
}

// from_chars() also reads "inf" and "nan" as doubles; the isfinite() test keeps them out of times
// and coordinates.
bool parseDouble(const std::string& text, double& out) {
    return parseNumber(text, out) == Parsed::Ok && std::isfinite(out);
}

// Why a whole number does not fit: "'2147483648' is too large (at most 2147483647)".
std::string intRangeReason(const std::string& text) {
    // Call this only for text that parsed as Range: the sign alone then tells which limit was
    // passed.
    if (text.starts_with('-'))
        return "'" + text + "' is too small (at least " +
               std::to_string(std::numeric_limits<int>::min()) + ")";
    return "'" + text + "' is too large (at most " +
           std::to_string(std::numeric_limits<int>::max()) + ")";
}

// The NAME of "tap @NAME": the rest of the line after the '@', which may hold
// spaces (a label's text); false when it is empty.
bool target(const std::string& line, std::string& out) {
    // Callers have checked that the second word starts with '@', so the rest is not empty and
    // substr(1) drops just that sign. Trimming again lets "tap @ Play" mean "Play", and a lone "@"
    // comes out empty.
    std::string rest = restAfterWords(line, 1);
    out = trim(rest.substr(1));
    return !out.empty();
}

// "%g" keeps six significant digits, so 1e6 reads "1e+06" and the largest float "3.40282e+38"; 32
// bytes hold any such result.
std::string formatLimit(double limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", limit);
    return text;
}

// Waits and drags longer than this are typos, not plans.
constexpr double kMaxSeconds = 1e6;

// Only these four spellings count, in lower case; for any other word `out` keeps its old value.
bool parseBoolWord(const std::string& text, bool& out) {
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        return false;
    return true;
}

// Reads a line's words against one command's usage, so every message names
// the usage that was expected.
class Args {
  public:
    // Holds references to the words and the error string, so both must outlive it. The usage is
    // copied and may be a temporary.
    Args(const std::vector<std::string>& words, std::string usage, std::string& error)
        : words_(words), usage_(std::move(usage)), error_(error) {}

    // words_[0] is the command itself, so n arguments make n + 1 words: "tap 10 20" passes
    // count(2) with three. The readers below index words_ unchecked; call count() or atLeast()
    // before them.
    bool count(size_t n) {
        if (words_.size() == n + 1) return true;
        return fail("'" + words_[0] + "' takes " + std::to_string(n) +
                    (n == 1 ? " argument" : " arguments") + ", got " +
                    std::to_string(words_.size() - 1));
    }
    bool atLeast(size_t n) {
        if (words_.size() >= n + 1) return true;
        return fail("'" + words_[0] + "' takes at least " + std::to_string(n) +
                    (n == 1 ? " argument" : " arguments") + ", got " +
                    std::to_string(words_.size() - 1));
    }
    bool number(size_t i, double& out) {
        if (parseDouble(words_[i], out)) return true;
        // parseDouble() does not say why it failed, so the word is parsed again to tell a number
        // too big for a double from something that is no number.
        if (parseNumber(words_[i], out) == Parsed::Range)
            return fail("'" + words_[i] + "' is out of range (a number is at most " +
                        formatLimit(std::numeric_limits<double>::max()) + " either way)");
        return fail("'" + words_[i] + "' is not a number");
    }
    // A word that is no number already has its message from number(); only the sign is left to
    // check here.
    bool seconds(size_t i, double& out) {
        if (!number(i, out)) return false;
        if (out >= 0.0) return true;
        return fail("negative time '" + words_[i] + "'");
    }
    bool integer(size_t i, int& out) {
        Parsed parsed = parseNumber(words_[i], out);
        if (parsed == Parsed::Ok) return true;
        if (parsed == Parsed::Range) return fail(intRangeReason(words_[i]));
        return fail("'" + words_[i] + "' is not a whole number");
    }
    bool point(size_t i, engine::Vec2& out) {
        double x, y;
        if (!number(i, x) || !number(i + 1, y)) return false;
        for (size_t k : {i, i + 1}) {
            // Compared while still doubles, since converting a double beyond float's range is
            // undefined. 1e39 is a fine double but above the float limit of about 3.4e38, so it is
            // refused here, and the message names whichever of the two words was at fault.
            if (std::fabs(k == i ? x : y) > std::numeric_limits<float>::max())
                return fail("'" + words_[k] + "' is beyond the range of a coordinate (at most " +
                            formatLimit(std::numeric_limits<float>::max()) + " either way)");
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // Returns false every time, so a caller can write "return a.fail(...)" and set the message and
    // the result in one step.
    bool fail(const std::string& reason) {
        error_ = reason + " (usage: " + usage_ + ")";
        return false;
    }

  private:
    const std::vector<std::string>& words_;
    std::string usage_;
    std::string& error_;
};

// The method name counts as an argument, so "alertDidDismiss ID BUTTON" needs count(3) and its
// button is w[3]. The call is built in a local and copied to `out` only once every argument has
// passed.
bool parseHost(const std::vector<std::string>& w, ScriptCommand& out, std::string& error) {
    Args a(w,
           "host VideoDone|VideoFail|Pause|Resume|ScaleMyView true|false|alertDidDismiss ID BUTTON",
           error);
    if (!a.atLeast(1)) return false;
    const std::string& m = w[1];
    HostCall call;
    if (m == "VideoDone" || m == "VideoFail" || m == "Pause" || m == "Resume") {
        if (!a.count(1)) return false;
        call.method = m == "VideoDone"   ? HostMethod::VideoDone
                      : m == "VideoFail" ? HostMethod::VideoFail
                      : m == "Pause"     ? HostMethod::Pause
                                         : HostMethod::Resume;
    } else if (m == "ScaleMyView") {
        if (!a.count(2)) return false;
        call.method = HostMethod::ScaleMyView;
        // "false" needs no assignment, because `loaded` starts out false.
        if (w[2] == "true")
            call.loaded = true;
        else if (w[2] != "false")
            return a.fail("ScaleMyView wants true or false, not '" + w[2] + "'");
    } else if (m == "alertDidDismiss") {
        if (!a.count(3) || !a.integer(3, call.button)) return false;
        call.method = HostMethod::alertDidDismiss;
        call.alertId = w[2];
    } else {
        return a.fail("unknown host method '" + m + "'");
    }
    out = call;
    return true;
}

}  // namespace

// Each branch checks the word count, converts the arguments, then assigns `out` as its last act,
// so a bad or blank line leaves the caller's command as it was.
bool parseScriptLine(const std::string& raw, ScriptCommand& out, bool& empty, std::string& error) {
    // Everything after a NUL would be silently lost to the words' parsing.
    if (raw.find('\0') != std::string::npos) {
        empty = false;
        error = "the line holds a NUL byte";
        return false;
    }
    // A '#' starts a comment wherever it stands, even inside a name or value: "tap @Level #2" aims
    // at "Level". Without one, find() gives npos and the whole line is kept.
    std::string text = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = splitWords(text);
    empty = w.empty();
    if (empty) return true;
    const std::string& c = w[0];

    if (c == "wait") {
        Args a(w, "wait SECONDS", error);
        double s;
        // The order matters: count(1) proves that w[1] exists before seconds() reads it, and `s`
        // has no value until seconds() succeeds.
        if (!a.count(1) || !a.seconds(1, s)) return false;
        if (s > kMaxSeconds)
            return a.fail("wait of " + w[1] + " seconds is too long (at most " +
                          formatLimit(kMaxSeconds) + ")");
        out = Advance{engine::secondsToFrames(s)};
    } else if (c == "frames") {
        Args a(w, "frames N", error);
        int n;
        if (!a.count(1) || !a.integer(1, n)) return false;
        if (n < 0) return a.fail("negative frame count '" + w[1] + "'");
        out = Advance{n};
    } else if (c == "down" || c == "move" || c == "up" || c == "cancel") {
        Args a(w, c + " X Y|" + c + " @NAME", error);
        TouchEvent e;
        // Tested before any word count because a name may hold spaces: "down @Play now" has three
        // words but one target. With a target, the point stays at its default until the line is
        // played.
        if (w.size() >= 2 && w[1][0] == '@') {
            if (!target(text, e.target)) return a.fail("'@' wants the name of a picture or label");
        } else if (!a.count(2) || !a.point(1, e.point)) {
            return false;
        }
        e.phase = c == "down"   ? engine::TouchPhase::BEGAN
                  : c == "move" ? engine::TouchPhase::MOVED
                  : c == "up"   ? engine::TouchPhase::ENDED
                                : engine::TouchPhase::CANCELLED;
        out = e;
    } else if (c == "tap") {
        Args a(w, "tap X Y|tap @NAME", error);
        Tap t;
        if (w.size() >= 2 && w[1][0] == '@') {
            if (!target(text, t.target)) return a.fail("'@' wants the name of a picture or label");
        } else if (!a.count(2) || !a.point(1, t.point)) {
            return false;
        }
        out = t;
    } else if (c == "drag") {
        Args a(w, "drag X1 Y1 X2 Y2 SECONDS", error);
        Drag d;
        // Each point takes two words, so the first reads w[1] and w[2], the second w[3] and w[4],
        // and the time is w[5].
        if (!a.count(5) || !a.point(1, d.from) || !a.point(3, d.to) || !a.seconds(5, d.seconds))
            return false;
        if (d.seconds > kMaxSeconds)
            return a.fail("drag of " + w[5] + " seconds is too long (at most " +
                          formatLimit(kMaxSeconds) + ")");
        out = d;
    } else if (c == "key") {
        Args a(w, "key back|key N", error);
        if (!a.count(1)) return false;
        // Starts as the back key, so the word "back" skips the number parse and keeps this code.
        KeyRelease k{engine::kKeyBack};
        if (w[1] != "back" && !a.integer(1, k.code)) {
            // integer() has already written a message that gives the limit; returning here keeps
            // it from being replaced by the vaguer one below.
            if (parseNumber(w[1], k.code) == Parsed::Range) return false;
            return a.fail("'" + w[1] + "' is neither back nor a key code");
        }
        out = k;
    } else if (c == "background" || c == "foreground") {
        Args a(w, c, error);
        if (!a.count(0)) return false;
        if (c == "background")
            out = Background{};
        else
            out = Foreground{};
    } else if (c == "host") {
        return parseHost(w, out, error);
    } else if (c == "store") {
        Args a(w, "store set KEY int|bool|float VALUE", error);
        if (w.size() < 2 || w[1] != "set") return a.fail("'store' knows only 'set'");
        if (!a.count(4)) return false;
        StoreSet s;
        s.key = w[2];
        if (!engine::validStoreKey(s.key))
            return a.fail("key " + engine::quoteStoreKey(s.key) + " holds control characters");
        if (!engine::parseValueType(w[3], s.type))
            return a.fail("unknown store type '" + w[3] + "'");
        // Needs s.type from the check above, since the type decides which values are accepted.
        if (!engine::parseStoreValue(s.type, w[4], s.value))
            return a.fail("'" + w[4] + "' is not a " + engine::valueTypeName(s.type) + " value");
        out = s;
    } else if (c == "shot") {
        Args a(w, "shot FILE", error);
        if (!a.count(1)) return false;
        out = Shot{w[1]};
    } else if (c == "dump") {
        Args a(w, "dump store|globals|tree", error);
        if (!a.count(1)) return false;
        if (w[1] == "store")
            out = Dump{DumpWhat::Store};
        else if (w[1] == "globals")
            out = Dump{DumpWhat::Globals};
        else if (w[1] == "tree")
            out = Dump{DumpWhat::Tree};
        else
            return a.fail("nothing to dump called '" + w[1] + "'");
    } else if (c == "expect") {
        Args a(w,
               "expect scene NAME|expect store KEY VALUE|expect global NAME VALUE|"
               "expect trace TEXT|expect trace-count N TEXT|expect tree TEXT",
               error);
        if (!a.atLeast(1)) return false;
        // The text may hold spaces, so only a minimum is checked and everything after the second
        // word is taken as one piece.
        if (w[1] == "trace" || w[1] == "tree") {
            if (!a.atLeast(2)) return false;
            if (w[1] == "trace")
                out = ExpectTrace{restAfterWords(text, 2)};
            else
                out = ExpectTree{restAfterWords(text, 2)};
        } else if (w[1] == "trace-count") {
            ExpectTrace e;
            if (!a.atLeast(3) || !a.integer(2, e.count)) return false;
            // ExpectTrace uses -1 for "at least one", so a negative count from a script must not
            // get through. Zero is allowed and means that no trace line may contain the text.
            if (e.count < 0) return a.fail("negative count '" + w[2] + "'");
            e.text = restAfterWords(text, 3);
            out = e;
        } else if (w[1] == "scene") {
            if (!a.count(2)) return false;
            out = ExpectScene{w[2]};
        } else if (w[1] == "store") {
            if (!a.count(3)) return false;
            double ignored;
            bool flag;
            // Parsed only to refuse a word that could never be a store value. The command keeps
            // the word as written, and the comparison happens when the line is played.
            if (!parseDouble(w[3], ignored) && !parseBoolWord(w[3], flag))
                return a.fail("'" + w[3] + "' is not a store value");
            out = ExpectStore{w[2], w[3]};
        } else if (w[1] == "global") {
            if (!a.atLeast(3)) return false;
            out = ExpectGlobal{w[2], restAfterWords(text, 3)};
        } else {
            return a.fail("nothing to expect called '" + w[1] + "'");
        }
    } else if (c == "echo") {
        // No count check: a bare "echo" is valid and gives an empty text.
        out = Echo{restAfterWords(text, 1)};
    } else if (c == "global") {
        Args a(w, "global set NAME VALUE", error);
        if (w.size() < 2 || w[1] != "set") return a.fail("'global' knows only 'set'");
        if (!a.atLeast(3)) return false;
        out = GlobalSet{w[2], restAfterWords(text, 3)};
    } else if (c == "open") {
        Args a(w, "open SCENE", error);
        if (!a.count(1)) return false;
        out = Open{w[1]};
    } else {
        error = "unknown command '" + c + "'";
        return false;
    }
    return true;
}

// Walks the bytes, copying printable characters whole and escaping the others one byte at a time.
// The width is checked before anything is added, so a character or an escape is never cut in half,
// and the "..." comes on top of the limit. With limit 5, the letters "ab" and a byte 0x01 would
// need 2 + 4 = 6 columns, which gives "ab...".
std::string quoted(const std::string& text, size_t limit) {
    std::string out;
    size_t shown = 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The length of a well-formed UTF-8 sequence starting at i, 0 when it is not one.
    auto sequence = [&](size_t i) -> size_t {
        // The lead byte fixes the length. 0xc0, 0xc1 and anything above 0xf4 never start valid
        // UTF-8, and a stray continuation byte is no start either, so all of them give 0.
        unsigned char c = byte(i);
        size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                   : c >= 0xe0 && c <= 0xef ? 3
                   : c >= 0xf0 && c <= 0xf4 ? 4
                                            : 0;
        if (n == 0 || i + n > text.size()) return 0;
        // For four lead bytes the second byte has a narrower range: after 0xe0 and 0xf0 it rules
        // out overlong forms, after 0xed the surrogates, and after 0xf4 values above U+10FFFF.
        // Later bytes have the plain range 0x80 to 0xbf.
        unsigned char lo = 0x80, hi = 0xbf;
        if (c == 0xe0) lo = 0xa0;
        if (c == 0xed) hi = 0x9f;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;
        if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
        for (size_t k = 2; k < n; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
        return n;
    };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = byte(i);
        size_t n = c < 0x80 ? 1 : sequence(i);
        bool escaped = c < 0x20 || c == 0x7f || n == 0;
        // An escape takes four columns of the terminal, a letter one.
        size_t width = escaped ? 4 : 1;
        if (shown + width > limit) return out + "...";
        if (escaped) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still recognised.
            i += 1;
        } else {
            out.append(text, i, n);
            i += n;
        }
        shown += width;
    }
    return out;
}

std::string badLineMessage(const std::string& name, int line, const std::string& reason,
                           const std::string& text) {
    // Reasons quote the words they speak of, and a usage may take 200 characters.
    return name + ":" + std::to_string(line) + ": " + quoted(reason, 320) + ": " +
           quoted(trim(text));
}

void dropByteOrderMark(std::string& firstLine) {
    if (firstLine.starts_with("\xef\xbb\xbf")) firstLine.erase(0, 3);
}

// Reads in chunks of up to 4095 characters and tests the cap after each, so an endless line costs
// at most the cap and about one chunk more. With the default cap of 1048576, 256 full chunks make
// 1048320 bytes and still fit; the 257th gives TooLong, with the start of the line left in `line`
// for the message.
LineRead readScriptLine(std::istream& in, std::string& line, size_t cap) {
    line.clear();
    char chunk[4096];
    for (bool first = true;; first = false) {
        in.getline(chunk, sizeof chunk);
        // Lengths come from gcount() and not from the terminator in the buffer, so a NUL inside
        // the line is kept and parseScriptLine() can refuse it.
        auto got = static_cast<size_t>(in.gcount());
        if (in.bad()) return LineRead::Failed;
        // Tested before fail(), since reading nothing at the end sets both flags. A last line
        // without a newline still counts as a Line; End needs a first chunk that is empty.
        if (in.eof()) {
            line.append(chunk, got);
            if (line.size() > cap) return LineRead::TooLong;
            return first && got == 0 ? LineRead::End : LineRead::Line;
        }
        // For "wait 1" and its newline gcount() is 7, and 6 characters are stored.
        if (!in.fail()) {
            // A whole line, its newline counted but not stored.
            line.append(chunk, got - 1);
            return line.size() > cap ? LineRead::TooLong : LineRead::Line;
        }
        // The chunk filled before the newline: the line goes on.
        line.append(chunk, got);
        // A full chunk sets failbit. Were it not cleared, the next getline() would read nothing
        // and this loop would never end.
        in.clear();
        if (line.size() > cap) return LineRead::TooLong;
    }
}

std::string tooLongMessage(const std::string& name, int line, const std::string& start) {
    return badLineMessage(
        name, line, "the line is longer than " + std::to_string(kMaxScriptLine) + " bytes", start);
}

bool nextScriptLine(std::istream& in, const std::string& name, int& number, ScriptLine& line,
                    std::string& error) {
    // Cleared on every call, so that after a false result an empty error means the end of the
    // script and nothing else.
    error.clear();
    for (std::string raw;;) {
        LineRead read = readScriptLine(in, raw);
        if (read == LineRead::End) return false;
        // A read that failed part-way is not the end of the script.
        if (read == LineRead::Failed) {
            // The count has not moved yet, so it names the last line that was read in full.
            error = name + ": cannot be read after line " + std::to_string(number);
            return false;
        }
        // Blank and comment lines are counted too, so the numbers in messages match those in an
        // editor.
        ++number;
        if (read == LineRead::TooLong) {
            error = tooLongMessage(name, number, raw);
            return false;
        }
        if (number == 1) dropByteOrderMark(raw);
        // Starts afresh, so nothing of the previous line's command or text carries over when the
        // caller reuses `line`.
        line = ScriptLine{};
        bool empty = false;
        std::string why;
        if (!parseScriptLine(raw, line.command, empty, why)) {
            error = badLineMessage(name, number, why, raw);
            return false;
        }
        if (empty) continue;
        line.line = number;
        line.text = trim(raw.substr(0, raw.find('#')));
        return true;
    }
}

// All or nothing: one bad line empties the list, so a caller never holds the first half of a
// broken script. Moving from `line` is fine because nextScriptLine() resets it before filling it
// again.
Script parseScript(std::istream& in, const std::string& name) {
    Script script;
    int number = 0;
    ScriptLine line;
    while (nextScriptLine(in, name, number, line, script.error))
        script.lines.push_back(std::move(line));
    if (!script.ok()) script.lines.clear();
    return script;
}

Script parseScript(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    return parseScript(in, name);
}

// Each step is made just before it is passed on, and a false from `step` ends the walk at once
// through the && chains and early returns. True means every step was accepted, which also holds
// for commands that have none.
bool forEachInputStep(const ScriptCommand& command,
                      const std::function<bool(const InputStep&)>& step) {
    using Kind = InputStep::Kind;
    using engine::TouchPhase;
    auto touch = [&](TouchPhase phase, engine::Vec2 p) {
        return step(InputStep{Kind::Touch, phase, p, 0});
    };
    auto frames = [&](int n) { return step(InputStep{Kind::Frames, TouchPhase::BEGAN, {}, n}); };

    if (const auto* a = std::get_if<Advance>(&command)) return frames(a->frames);
    if (const auto* t = std::get_if<TouchEvent>(&command)) return touch(t->phase, t->point);
    // The frame between down and up keeps the two touches out of the same frame, and the one after
    // lets the release be handled before the next command.
    if (const auto* tap = std::get_if<Tap>(&command)) {
        return touch(TouchPhase::BEGAN, tap->point) && frames(1) &&
               touch(TouchPhase::ENDED, tap->point) && frames(1);
    }
    if (const auto* d = std::get_if<Drag>(&command)) {
        // With n = 4 and x going from 0 to 100, the moves land on 25, 50, 75 and 100, each
        // followed by a frame. If n is 0 the loop is skipped, so there is no division by zero and
        // the finger lifts at the end point without a move. Unlike a tap, no frame follows the up;
        // it waits for the next command that advances frames.
        int n = engine::secondsToFrames(d->seconds);
        if (!touch(TouchPhase::BEGAN, d->from) || !frames(1)) return false;
        for (int k = 1; k <= n; ++k) {
            // lerp is exact at the end, so the finger lands on the end point.
            float along = static_cast<float>(k) / static_cast<float>(n);
            engine::Vec2 p{std::lerp(d->from.x, d->to.x, along),
                           std::lerp(d->from.y, d->to.y, along)};
            if (!touch(TouchPhase::MOVED, p) || !frames(1)) return false;
        }
        return touch(TouchPhase::ENDED, d->to);
    }
    return true;
}

// The list grows with the length of a drag: one of 4 frames gives 11 steps, namely down, a frame,
// four pairs of move and frame, and up.
std::vector<InputStep> expandInput(const ScriptCommand& command) {
    std::vector<InputStep> steps;
    forEachInputStep(command, [&](const InputStep& s) {
        steps.push_back(s);
        return true;
    });
    return steps;
}

}  // namespace desktop
