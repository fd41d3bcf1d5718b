#pragma once
// The headless host's trace: one event a line on an output stream, stamped
// with game time ("5.100 scene Main_Screen"). Disabled, it writes nothing, so
// the tracing decorators can always be installed.

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

class Trace {
  public:
    // Null output: disabled.
    explicit Trace(std::ostream* out = nullptr) : out_(out) {}

    void setOutput(std::ostream* out) { out_ = out; }
    // Keeps every line written (output or not) for `expect trace`.
    void setRecording(bool on) { recording_ = on; }
    bool enabled() const { return out_ != nullptr || recording_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // Game time is frames / 60. The runner either sets the frame count as it
    // steps, or hands over a function that reads it (the director's count).
    void setFrames(long long frames) { frames_ = frames; }
    void setFrameSource(std::function<long long()> source) { source_ = std::move(source); }
    long long frames() const { return source_ ? source_() : frames_; }

    // Writes "T KIND ARGS"; ARGS may be empty. A line break inside ARGS is
    // written as \n so an event stays one line.
    void event(const std::string& kind, const std::string& args = {});

    // 306 -> "5.100".
    static std::string formatTime(long long frames);

  private:
    std::ostream* out_ = nullptr;
    bool recording_ = false;
    std::vector<std::string> lines_;
    long long frames_ = 0;
    std::function<long long()> source_;
};

}  // namespace desktop
