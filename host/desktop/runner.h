#pragma once
// The headless host: plays a parsed script against a launched session, frame
// by frame, and answers its dumps and expectations. Input is given in design
// points and reaches the director as view pixels, as a real window would send.

#include <fstream>
#include <iosfwd>
#include <string>

#include "host/desktop/script.h"
#include "host/desktop/session.h"

namespace desktop {

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitExpectFailed = 1;
inline constexpr int kExitBadInput = 2;
// The run went through, but a store write was not kept: progress was lost.
inline constexpr int kExitStoreError = 4;

class Runner {
  public:
    // Dumps and expectation failures go to out; where a failure happened, to err.
    Runner(Session& session, std::ostream& out, std::ostream& err);

    // Plays every line; stops at the first failed expectation (1) or at a line
    // that cannot be carried out, such as a shot that cannot be written (2).
    int run(const Script& script, const std::string& name);
    // Plays each line as it arrives (`--script -`), flushing its answer before
    // reading the next, so a driver on a pipe can read it first. Ends at the end
    // of input, a failed expectation (1) or a bad line (2).
    int runStream(std::istream& in, const std::string& name);
    // One line of a script, for a host that plays them at its own pace (the
    // browser page, between its frames): 0 when played, else the exit code,
    // with its message already written.
    int play(const ScriptLine& line, const std::string& name);

    // Design point to view pixel for the director's queue (origin top left).
    static engine::Vec2 designToView(const engine::Vec2& design, const engine::Size& designSize,
                                     const engine::Size& windowSize);

  private:
    // Empty when done; otherwise what went wrong, and whether it is an
    // expectation (exit 1) rather than a failure to act (exit 2).
    struct Outcome {
        std::string failure;
        bool expectation = false;
    };
    Outcome perform(const ScriptCommand& command);
    // A touch aimed at a named node gets that node's centre now.
    Outcome aim(ScriptCommand& command);
    void frames(int n);
    void touch(engine::TouchPhase phase, const engine::Vec2& design);

    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
};

// Opens a script file to be played line by line; false with the message when
// it cannot be read or is neither a regular file nor a pipe (a device such as
// /dev/zero, a folder).
bool openScript(const std::string& path, std::ifstream& in, std::string& error);
// Reads and parses a whole script ("-" is standard input), for a caller that
// wants its lines at once; false with the message (naming the line) when it
// cannot be read or a line is bad.
bool loadScript(const std::string& path, Script& out, std::string& error);

}  // namespace desktop
