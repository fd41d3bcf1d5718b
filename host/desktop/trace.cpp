#include "host/desktop/trace.h"

#include <cstdio>
#include <ostream>

namespace desktop {

std::string Trace::formatTime(long long frames) {
    // In whole milliseconds, rounded half up, so no float noise reaches the text.
    long long ms = (frames * 100 + 3) / 6;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%03lld", ms / 1000, ms % 1000);
    return buf;
}

void Trace::event(const std::string& kind, const std::string& args) {
    if (!enabled()) return;
    std::string line = formatTime(frames()) + " " + kind;
    if (!args.empty()) {
        line += ' ';
        for (char c : args) {
            if (c == '\n')
                line += "\\n";
            else if (c == '\r')
                line += "\\r";
            else
                line += c;
        }
    }
    if (recording_) lines_.push_back(line);
    if (!out_) return;
    line += '\n';
    // Flushed per line: when a run dies, the trace up to that moment is what
    // tells why.
    *out_ << line << std::flush;
}

}  // namespace desktop
