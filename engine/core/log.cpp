/*
 * Formats log lines and hands them to the one sink kept in the current context; an empty sink
 * drops them.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/context.h"

namespace engine {
namespace {

LogSink& sink() {
    return context().logSink;
}

}  // namespace

void log(const std::string& line) {
    if (sink()) sink()(line);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it gets the copy and args stays fresh for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // On a formatting error or empty result, an empty line is still logged.
    if (n > 0) {
        // The extra byte holds the terminating NUL: "abc" gives n = 3, a buffer of 4.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    log(line);
}

LogSink setLogSink(LogSink next) {
    return std::exchange(sink(), std::move(next));
}

}  // namespace engine
