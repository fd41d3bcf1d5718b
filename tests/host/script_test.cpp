/*
 * Checks the script language in three stages: one line parsed into a command, a whole text parsed
 * into numbered commands or a single error, and a command unrolled into touches and frames. The
 * tables of good and bad lines fix both the accepted forms and the wording of the refusals. Later
 * tests feed the output of the line parser into the expansion, so a parsing fault shows up there
 * as well. Times in a script are seconds, and every stage counts them in frames at 60 a second.
 */
#include "host/desktop/script.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/director.h"

namespace {

using engine::TouchPhase;
using engine::ValueType;
using engine::Vec2;
using namespace desktop;

// Builds the wanted value of a `host` line. The defaults stand for the arguments that a method
// does not take, so `host Pause` is expected with loaded false, no alert id and button 0.
HostCall hostCall(HostMethod method, bool loaded = false, std::string id = {}, int button = 0) {
    HostCall c;
    c.method = method;
    c.loaded = loaded;
    c.alertId = std::move(id);
    c.button = button;
    return c;
}

// Parses a line that must be good and hold a command. `empty` starts out true, so the second check
// proves that the parser cleared it. The checks do not stop the test: after a bad line the caller
// goes on with whatever is in `out`.
ScriptCommand parsed(const std::string& text) {
    ScriptCommand out;
    bool empty = true;
    std::string error;
    EXPECT_TRUE(parseScriptLine(text, out, empty, error)) << text << ": " << error;
    EXPECT_FALSE(empty) << text;
    return out;
}

TEST(ScriptParse, EveryCommandOfTheTable) {
    struct Case {
        const char* text;
        ScriptCommand want;
    };
    // Two seconds make 120 frames. `0.1` is expected as double(0.1f) because the value is narrowed
    // to a float first, and that differs from the double 0.1. Where the last argument runs to the
    // end of the line, spaces inside it stay and those around it go: `  a, b ,c  ` becomes `a, b
    // ,c`. A target given with @ leaves the point at zero and carries the name instead, which may
    // hold spaces.
    const Case cases[] = {
        {"wait 2", Advance{120}},
        {"wait 0", Advance{0}},
        {"frames 7", Advance{7}},
        {"down 384 512", TouchEvent{TouchPhase::BEGAN, {384, 512}}},
        {"move -10.5 3", TouchEvent{TouchPhase::MOVED, {-10.5f, 3}}},
        {"up 1 2", TouchEvent{TouchPhase::ENDED, {1, 2}}},
        {"cancel 1 2", TouchEvent{TouchPhase::CANCELLED, {1, 2}}},
        {"  tap\t100 200  ", Tap{{100, 200}}},
        {"drag 10 20 300 400 0.5", Drag{{10, 20}, {300, 400}, 0.5}},
        {"key back", KeyRelease{6}},
        {"key 4", KeyRelease{4}},
        {"background", Background{}},
        {"foreground", Foreground{}},
        {"host VideoDone", hostCall(HostMethod::VideoDone)},
        {"host VideoFail", hostCall(HostMethod::VideoFail)},
        {"host Pause", hostCall(HostMethod::Pause)},
        {"host Resume", hostCall(HostMethod::Resume)},
        {"host ScaleMyView true", hostCall(HostMethod::ScaleMyView, true)},
        {"host ScaleMyView false", hostCall(HostMethod::ScaleMyView, false)},
        {"host alertDidDismiss 17 -1", hostCall(HostMethod::alertDidDismiss, false, "17", -1)},
        {"store set LV3Vedio int 0", StoreSet{"LV3Vedio", ValueType::Int, 0}},
        {"store set music bool true", StoreSet{"music", ValueType::Bool, 1}},
        {"store set music bool 0", StoreSet{"music", ValueType::Bool, 0}},
        {"store set speed float 0.1", StoreSet{"speed", ValueType::Float, double(0.1f)}},
        {"shot out/main.png", Shot{"out/main.png"}},
        {"dump store", Dump{DumpWhat::Store}},
        {"dump globals", Dump{DumpWhat::Globals}},
        {"dump tree", Dump{DumpWhat::Tree}},
        {"expect scene Main_Screen", ExpectScene{"Main_Screen"}},
        {"expect store Level_Open0 1", ExpectStore{"Level_Open0", "1"}},
        {"expect store music true # after the toggle", ExpectStore{"music", "true"}},
        {"expect global ScrollMainten (-768, 0)", ExpectGlobal{"ScrollMainten", "(-768, 0)"}},
        {"expect global High_Score  a, b ,c  ", ExpectGlobal{"High_Score", "a, b ,c"}},
        {"tap @Home.png", Tap{{}, "Home.png"}},
        {"down  @Play now ", TouchEvent{TouchPhase::BEGAN, {}, "Play now"}},
        {"up @x.png", TouchEvent{TouchPhase::ENDED, {}, "x.png"}},
        {"expect trace scene Spa_View", ExpectTrace{"scene Spa_View"}},
        {"expect trace-count 2 replace Lag_Mhedi fade 0",
         ExpectTrace{"replace Lag_Mhedi fade 0", 2}},
        {"expect trace-count 0 host displayInterstitial",
         ExpectTrace{"host displayInterstitial", 0}},
        {"expect tree Sprite a.png pos=(1, 2)", ExpectTree{"Sprite a.png pos=(1, 2)"}},
        {"echo the chooser # comment", Echo{"the chooser"}},
        {"global set ScrollMainten (-768, 0)", GlobalSet{"ScrollMainten", "(-768, 0)"}},
        {"open Spa_View", Open{"Spa_View"}},
    };
    for (const Case& c : cases) {
        // Puts the row's text into any failure below, including those raised inside parsed().
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(parsed(c.text) == c.want);
    }
}

// Each row breaks one rule, and the reason has to quote the offending word or give the counts.
TEST(ScriptParse, BadLinesNameTheProblem) {
    struct Case {
        const char* text;
        const char* message;  // the start of the reason
    };
    // The counts leave out the command word but include a sub-command or method name, so `host
    // ScaleMyView` has one argument of two. "At least" stands where the last argument may run on
    // over several words, and for a bare `host`, whose count depends on the method. Coordinates
    // must fit a float, which ends near 3.4e38, so both 1e39 and -3.5e38 are refused, and nan is
    // no number at all.
    const Case cases[] = {
        {"tapp 10 20", "unknown command 'tapp'"},
        {"Tap 10 20", "unknown command 'Tap'"},
        {"tap 10", "'tap' takes 2 arguments, got 1 (usage: tap X Y|tap @NAME)"},
        {"tap 10 20 30", "'tap' takes 2 arguments, got 3"},
        {"tap 10 abc", "'abc' is not a number"},
        {"tap 10 20x", "'20x' is not a number"},
        {"down nan 1", "'nan' is not a number"},
        {"tap 1e39 0", "'1e39' is beyond the range of a coordinate"},
        {"move 0 -3.5e38", "'-3.5e38' is beyond the range of a coordinate"},
        {"wait -1", "negative time '-1'"},
        {"wait", "'wait' takes 1 argument, got 0"},
        {"wait soon", "'soon' is not a number"},
        {"frames 1.5", "'1.5' is not a whole number"},
        {"frames -2", "negative frame count '-2'"},
        {"drag 1 2 3 4 -0.5", "negative time '-0.5'"},
        {"drag 1 2 3 4", "'drag' takes 5 arguments, got 4"},
        {"key home", "'home' is neither back nor a key code"},
        {"background now", "'background' takes 0 arguments, got 1"},
        {"host", "'host' takes at least 1 argument, got 0"},
        {"host VideoDon", "unknown host method 'VideoDon'"},
        {"host ScaleMyView yes", "ScaleMyView wants true or false, not 'yes'"},
        {"host ScaleMyView", "'host' takes 2 arguments, got 1"},
        {"host alertDidDismiss 3", "'host' takes 3 arguments, got 2"},
        {"host alertDidDismiss 3 ok", "'ok' is not a whole number"},
        {"host VideoDone now", "'host' takes 1 argument, got 2"},
        {"store get music", "'store' knows only 'set'"},
        {"store set music bool", "'store' takes 4 arguments, got 3"},
        {"store set music string x", "unknown store type 'string'"},
        {"store set music bool maybe", "'maybe' is not a bool value"},
        {"store set LV1Vedio int 1.5", "'1.5' is not a int value"},
        {"store set speed float fast", "'fast' is not a float value"},
        {"store set speed float 1e39", "'1e39' is not a float value"},
        {"shot", "'shot' takes 1 argument, got 0"},
        {"dump scene", "nothing to dump called 'scene'"},
        {"expect", "'expect' takes at least 1 argument, got 0"},
        {"expect scene", "'expect' takes 2 arguments, got 1"},
        {"expect store music", "'expect' takes 3 arguments, got 2"},
        {"expect store music yes", "'yes' is not a store value"},
        {"expect global music", "'expect' takes at least 3 arguments, got 2"},
        {"expect sound x", "nothing to expect called 'sound'"},
        {"tap @", "'@' wants the name of a picture or label"},
        {"move @ ", "'@' wants the name of a picture or label"},
        {"expect trace", "'expect' takes at least 2 arguments, got 1"},
        {"expect trace-count 2", "'expect' takes at least 3 arguments, got 2"},
        {"expect trace-count two scene", "'two' is not a whole number"},
        {"expect trace-count -1 scene", "negative count '-1'"},
        {"global get WhichLevel", "'global' knows only 'set'"},
        {"global set WhichLevel", "'global' takes at least 3 arguments, got 2"},
        {"open", "'open' takes 1 argument, got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptCommand out;
        bool empty = true;
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.text, out, empty, error));
        // rfind with position 0 can match only at the very start, so this compares a prefix. The
        // message may go on after it, for example with the usage text.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(ScriptParse, WholeScriptKeepsLineNumbersAndStopsAtTheFirstBadLine) {
    Script good = parseScript(
        "# menu to the chooser\n"
        "\n"
        "wait 1.5   # the logo\n"
        "   \t\n"
        "tap 384 100\r\n"
        "expect scene Main_Screen\n");
    // The lines below index into the list, so the test has to stop here if the parse failed.
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.lines.size(), 3u);
    EXPECT_EQ(good.lines[0].line, 3);
    EXPECT_EQ(good.lines[0].text, "wait 1.5");
    EXPECT_TRUE(good.lines[0].command == ScriptCommand(Advance{90}));
    // This line ended in CR LF; the carriage return must not spoil the second coordinate.
    EXPECT_EQ(good.lines[1].line, 5);
    EXPECT_EQ(good.lines[2].line, 6);

    Script bad = parseScript("wait 1\n# fine\ntapp 10 20  # oops\nwait -3\n", "menu.txt");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error, "menu.txt:3: unknown command 'tapp': tapp 10 20  # oops");
    // One bad line voids the script: even the good `wait 1` before it is not handed out, so
    // nothing can be played halfway.
    EXPECT_TRUE(bad.lines.empty());
    // Without a name given, the script is called "script" in its messages.
    EXPECT_EQ(parseScript("wait 1\nwait -3\n").error,
              "script:2: negative time '-3' (usage: wait SECONDS): wait -3");

    // A script with no lines is valid and simply does nothing.
    EXPECT_TRUE(parseScript("").ok());

    // A byte-order mark opens line 1 and nothing else.
    Script marked = parseScript(
        "\xef\xbb\xbf"
        "frames 1\nframes 2\n");
    ASSERT_TRUE(marked.ok()) << marked.error;
    EXPECT_EQ(marked.lines.size(), 2u);
    EXPECT_FALSE(parseScript("frames 1\n\xef\xbb\xbf"
                             "frames 2\n")
                     .ok());
}

TEST(ScriptParse, BadLineMessageIsShortAndPrintable) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // At most 80 columns are kept, and "..." marks a cut. Control characters and bytes that form
    // no whole UTF-8 letter, such as the two left of a three-byte one, become \x escapes. After 78
    // letters an escape would reach column 82, so it is dropped whole, while a letter after 79
    // still fits as the 80th.
    const Case cases[] = {
        {"tap 10 20", "tap 10 20"},
        {"bell\x07 and\x1b[2J", "bell\\x07 and\\x1b[2J"},
        {"\xff\xfe raw", "\\xff\\xfe raw"},
        {"cut \xe0\xa4", "cut \\xe0\\xa4"},
        // Whole UTF-8 letters count as one character each and stay as they are.
        {"echo \xe0\xa4\xae\xe0\xa4\x82\xe0\xa4\xa1\xe0\xa4\xaa",
         "echo \xe0\xa4\xae\xe0\xa4\x82\xe0\xa4\xa1\xe0\xa4\xaa"},
        {std::string(100, 'x'), std::string(80, 'x') + "..."},
        // An escape is four columns wide and is never cut in half.
        {std::string(78, 'x') + "\x01", std::string(78, 'x') + "..."},
        {std::string(79, 'x') + "\xe0\xa4\xae" + "yz", std::string(79, 'x') + "\xe0\xa4\xae..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quoted(c.text), c.quoted);
    }
    // A ten-megabyte word of binary: the message names the line in a few
    // hundred printable bytes.
    std::string word(10 << 20, '\x01');
    // The word is ten times the longest line allowed, so neither the reason nor the quoted line
    // may carry it in full.
    Script bad = parseScript("frames 1\ntap " + word + " 3\n", "big.txt");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.rfind("big.txt:2: ", 0), 0u);
    EXPECT_LT(bad.error.size(), 500u);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // fail the comparison.
    for (char c : bad.error) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

// Lines come whole whatever their length against the reader's chunks, the
// last one with or without its newline, and one over the cap stops the read.
TEST(ScriptParse, LinesAreReadWholeAndCapped) {
    struct Case {
        std::vector<size_t> lengths;
        bool lastNewline;
    };
    // The lengths lie just below, on and just above multiples of 4096, where a reader working in
    // chunks could split or join lines. A line of exactly kMaxScriptLine bytes is still taken, and
    // empty lines come back as lines, not as the end.
    const Case cases[] = {
        {{0, 1, 4094, 4095, 4096, 4097, 8191, 8192, 3}, true},
        {{5, 4095}, false},
        {{4096}, false},
        {{kMaxScriptLine, 2}, true},
        {{0, 0}, true},
    };
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            // Each line is filled with its own letter, a for the first, b for the second, so bytes
            // that slip over from a neighbour show in the comparison.
            text += std::string(c.lengths[i], static_cast<char>('a' + i));
            if (i + 1 < c.lengths.size() || c.lastNewline) text += '\n';
        }
        std::istringstream in(text);
        std::string line;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + ": " + std::to_string(c.lengths[i]));
            ASSERT_EQ(readScriptLine(in, line), LineRead::Line);
            EXPECT_EQ(line, std::string(c.lengths[i], static_cast<char>('a' + i)));
        }
        // A newline at the very end closes the last line and does not open another empty one.
        EXPECT_EQ(readScriptLine(in, line), LineRead::End);
    }
    // One byte over the cap is enough, and the line before it is still delivered.
    std::istringstream tooLong("ok\n" + std::string(kMaxScriptLine + 1, 'x') + "\nnext\n");
    std::string line;
    EXPECT_EQ(readScriptLine(tooLong, line), LineRead::Line);
    EXPECT_EQ(readScriptLine(tooLong, line), LineRead::TooLong);
    // The cap counts the whole line: with "echo " in front, kMaxScriptLine letters are five bytes
    // too many.
    Script capped = parseScript("frames 1\necho " + std::string(kMaxScriptLine, 'y') + "\n", "s");
    EXPECT_EQ(capped.error.rfind("s:2: the line is longer than 1048576 bytes: echo yyy", 0), 0u)
        << capped.error.substr(0, 200);
    // A line of NULs only is bad too, not blank.
    EXPECT_EQ(
        parseScript(std::string("\0\0\n", 3), "s").error.rfind("s:1: the line holds a NUL", 0), 0u);
}

TEST(ScriptParse, WaitRoundsUpToWholeFramesWithoutFloatNoise) {
    struct Case {
        double seconds;
        int frames;
    };
    // A part of a frame counts as a whole one: 0.017 s is 1.02 frames and gives 2, 1.0001 s is
    // 60.006 and gives 61. Values such as 0.1, 0.7 or 3.3 have no exact binary form, and an error
    // in the last digits must not push them to 7, 43 or 199.
    const Case cases[] = {
        {0.0, 0},   {1.0, 60}, {0.1, 6},     {0.3, 18},   {0.7, 42},     {2.2, 132}, {0.01, 1},
        {0.017, 2}, {0.5, 30}, {1.0001, 61}, {10.0, 600}, {1.0 / 60, 1}, {0.05, 3},  {3.3, 198},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::secondsToFrames(c.seconds), c.frames) << c.seconds;
    EXPECT_TRUE(parsed("wait 0.1") == ScriptCommand(Advance{6}));
}

// A drag of a million seconds is made one step at a time: the first steps
// arrive without the other 120 million being built first.
TEST(ScriptExpand, StepsAreMadeAsTheyArePlayed) {
    std::vector<InputStep> first;
    // The callback asks for more by returning true. It returns false on the fourth step, which
    // ends the expansion at once and makes the result false.
    bool finished = forEachInputStep(parsed("drag 0 0 10 10 1000000"), [&](const InputStep& s) {
        first.push_back(s);
        return first.size() < 4;
    });
    EXPECT_FALSE(finished);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].phase, TouchPhase::BEGAN);
    // Step 0 is the press and step 1 its frame, so the first move is step 2.
    EXPECT_EQ(first[2].phase, TouchPhase::MOVED);
    EXPECT_GT(first[2].point.x, 0.0f);
    // The drag takes 60 million frames, so the first move covers 10 / 60000000 of a unit, about
    // 1.7e-7: tiny, but not rounded down to zero.
    EXPECT_LT(first[2].point.x, 1e-3f);
}

TEST(ScriptExpand, TapAndDragBecomeTouchesAndFrames) {
    using K = InputStep::Kind;
    // These two build the expected steps. The fields that a kind of step does not use are set to
    // fixed values, since steps are compared as a whole.
    auto touch = [](TouchPhase p, Vec2 v) { return InputStep{K::Touch, p, v, 0}; };
    auto frames = [](int n) { return InputStep{K::Frames, TouchPhase::BEGAN, {}, n}; };

    // The press and the release each get a frame of their own, so the game runs a frame with the
    // finger down.
    EXPECT_EQ(expandInput(parsed("tap 5 6")),
              (std::vector<InputStep>{touch(TouchPhase::BEGAN, {5, 6}), frames(1),
                                      touch(TouchPhase::ENDED, {5, 6}), frames(1)}));

    // A twentieth of a second is three frames: three moves, the last on the end.
    EXPECT_EQ(
        expandInput(parsed("drag 0 0 30 -60 0.05")),
        (std::vector<InputStep>{
            touch(TouchPhase::BEGAN, {0, 0}), frames(1), touch(TouchPhase::MOVED, {10, -20}),
            frames(1), touch(TouchPhase::MOVED, {20, -40}), frames(1),
            touch(TouchPhase::MOVED, {30, -60}), frames(1), touch(TouchPhase::ENDED, {30, -60})}));

    // The last move lands exactly on the end point whatever the float rounding.
    auto long_drag = expandInput(parsed("drag 0.1 0.7 333.3 517.9 1"));
    // The press and its frame, 60 pairs of move and frame, then the release: 123 steps. Unlike a
    // tap, a drag ends without a frame after the release.
    ASSERT_EQ(long_drag.size(), 2u + 2u * 60u + 1u);
    // Counted from the end: release, frame, last move.
    EXPECT_EQ(long_drag[long_drag.size() - 3], touch(TouchPhase::MOVED, {333.3f, 517.9f}));

    // With no time there are no moves; the release alone jumps to the end point.
    EXPECT_EQ(expandInput(parsed("drag 1 2 3 4 0")),
              (std::vector<InputStep>{touch(TouchPhase::BEGAN, {1, 2}), frames(1),
                                      touch(TouchPhase::ENDED, {3, 4})}));
    EXPECT_EQ(expandInput(parsed("wait 1")), (std::vector<InputStep>{frames(60)}));
    EXPECT_EQ(expandInput(parsed("cancel 3 4")),
              (std::vector<InputStep>{touch(TouchPhase::CANCELLED, {3, 4})}));
    // A command that is not input expands to no steps.
    EXPECT_TRUE(expandInput(parsed("expect scene X")).empty());
}

}  // namespace
