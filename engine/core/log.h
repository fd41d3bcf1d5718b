#pragma once
// The engine log: one line per event worth knowing (a missing picture, a
// moved-aside store). Hosts route it to stderr and, with --trace, into the trace.

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// Writes one line to the current sink (stderr unless a host installed another).
void log(const std::string& line);

// printf-style convenience for the game's own trace lines.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; returns the previous one so tests can restore it.
LogSink setLogSink(LogSink sink);

}  // namespace engine
