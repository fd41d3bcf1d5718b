/*
 * Puts the memory use of the process and the engine's caches into one line of text, and logs it
 * once per scene that stays long enough. sceneRuns() arms the log with a name; afterFrame()
 * counts, writes and disarms.
 */
#include "host/desktop/memory_log.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "engine/render/label_drawing.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/resample_cache.h"
#include "engine/services/picture_cache.h"

namespace desktop {

namespace {

std::string pair(const char* word, unsigned long long value) {
    return std::string(" ") + word + " " + std::to_string(value);
}

// Rounds down: 2560 bytes give 2, fewer than 1024 give 0.
unsigned long long kilobytes(size_t bytes) {
    return static_cast<unsigned long long>(bytes >> 10);
}

}  // namespace

std::string memoryLine(long long frame, const std::string& scene) {
    std::string line = "frame " + std::to_string(frame) + " scene " + scene;
#if defined(__linux__)
    // The second number of statm is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    unsigned long long size = 0, resident = 0;
    if (statm >> size >> resident)
        line +=
            pair("rss", (resident * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE))) >> 10);
#endif
#if defined(__GLIBC__)
    // The older mallinfo has int fields, which wrap on large heaps.
    const struct mallinfo2 heap = mallinfo2();
    line += pair("heap", kilobytes(heap.uordblks)) + pair("free", kilobytes(heap.fordblks)) +
            pair("mapped", kilobytes(heap.hblkhd));
#endif
    line += pair("pictures", kilobytes(engine::decodedPictureBytes())) +
            pair("resampled", kilobytes(engine::resampledBytes())) +
            pair("tinted", kilobytes(engine::tintedBytes())) +
            pair("labels", kilobytes(engine::keptLabelBytes()));
    return line;
}

bool MemoryLog::open(const std::string& path, std::string& error) {
    // Cleared so that an earlier call's error is not reported as the reason.
    errno = 0;
    out_.open(path, std::ios::trunc);
    if (out_) return true;
    error = "cannot write the memory log " + path + " (" +
            (errno ? std::strerror(errno) : "cannot open it") + ")";
    return false;
}

void MemoryLog::afterFrame(long long frame) {
    // From 0, the first call counts 1 and returns; the second counts 2 and writes. A scene
    // replaced sooner gets no line, as sceneRuns() restarts the count.
    if (arrived_.empty() || !out_.is_open() || ++framesSince_ < 2) return;
    out_ << memoryLine(frame, arrived_) << '\n' << std::flush;
    arrived_.clear();
}

}  // namespace desktop
