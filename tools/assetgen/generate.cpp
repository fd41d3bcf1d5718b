/*
 * Runs the chosen recipes on a small pool of threads and sorts their names into written,
 * unchanged, skipped and failed. The stamp file ties the folder to one generator build: it is read
 * first, dropped before a full run that may change files, and written back only when that run had
 * no error. Workers share nothing but an atomic counter and write to their own slots, so the lists
 * are filled on the calling thread after the join.
 */
#include "tools/assetgen/generate.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Through a temporary file and a rename, so an interrupted run never leaves a
// half-written picture that a later run would take for finished.
void writeFileAtomically(const fs::path& path, const Bytes& data) {
    fs::path tmp = path;
    // The temporary file sits beside its target, so the rename stays within one file system.
    tmp += ".tmp";
    {
        // The inner scope closes the stream, which flushes its buffer, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open " + tmp.string() + " for writing");
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) throw std::runtime_error("cannot rename " + tmp.string() + ": " + ec.message());
}

enum class Outcome { written, unchanged, skipped, failed };

}  // namespace

GenerateResult generate(const Registry& registry, const fs::path& outDir,
                        const std::vector<std::string>& only, const std::string& buildId,
                        unsigned threads) {
    GenerateResult result;
    // Names are checked before the disk is touched, and every unknown one is reported.
    for (const std::string& name : only)
        if (!registry.find(name)) result.errors.push_back(name + ": no recipe makes this file");
    if (!result.errors.empty()) return result;

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        result.errors.push_back(outDir.string() + ": cannot create folder: " + ec.message());
        return result;
    }

    const fs::path stampPath = outDir / kStampFile;
    Bytes stamp;
    const bool stampCurrent = readFile(stampPath, stamp) && stamp == buildId + "\n";
    const bool fullRun = only.empty();
    // A full run that may rewrite files drops the stamp first: if it is cut
    // short, the next run must not trust the files it left behind.
    if (fullRun && !stampCurrent) fs::remove(stampPath, ec);

    std::vector<const Recipe*> todo;
    for (const Recipe& r : registry.recipes())
        if (fullRun || std::find(only.begin(), only.end(), r.name) != only.end())
            todo.push_back(&r);

    // Slots start as failed, so the catch block below has only to add the message.
    std::vector<Outcome> outcomes(todo.size(), Outcome::failed);
    std::vector<std::string> messages(todo.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, so the slots need no lock.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Recipe& r = *todo[i];
            const fs::path path = outDir / r.name;
            try {
                // A run limited by name never skips, and a full run still remakes a file that has
                // been deleted.
                if (fullRun && stampCurrent && fs::exists(path)) {
                    outcomes[i] = Outcome::skipped;
                    continue;
                }
                // Recipes run at the same time on several threads, so they must not change shared
                // state without a guard.
                Bytes data = r.make();
                if (data.empty()) throw std::runtime_error("the recipe produced no data");
                Bytes old;
                // Equal bytes leave the file alone, which keeps its modification time.
                if (readFile(path, old) && old == data) {
                    outcomes[i] = Outcome::unchanged;
                    continue;
                }
                writeFileAtomically(path, data);
                outcomes[i] = Outcome::written;
            } catch (const std::exception& e) {
                messages[i] = r.name + ": " + e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when it cannot tell; the clamp turns that into 1.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // No more threads than recipes, but at least one: 8 threads for 3 recipes become 3.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(todo.size(), 1)));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread is a worker too: 4 threads means 3 in the pool.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    for (size_t i = 0; i < todo.size(); ++i) {
        const std::string& name = todo[i]->name;
        switch (outcomes[i]) {
            case Outcome::written:
                result.written.push_back(name);
                break;
            case Outcome::unchanged:
                result.unchanged.push_back(name);
                break;
            case Outcome::skipped:
                result.skipped.push_back(name);
                break;
            case Outcome::failed:
                result.errors.push_back(messages[i]);
                break;
        }
    }
    // Rewritten even when current: the build compares its time with the generator's.
    if (fullRun && result.errors.empty()) {
        try {
            writeFileAtomically(stampPath, buildId + "\n");
        } catch (const std::exception& e) {
            result.errors.push_back(std::string(kStampFile) + ": " + e.what());
        }
    }
    return result;
}

std::string currentBuildId() {
    Bytes exe;
    // Without /proc, the compile time of this file is the next best fingerprint.
    if (!readFile("/proc/self/exe", exe)) return std::string("built ") + __DATE__ + " " + __TIME__;
    // FNV-1a: enough to tell two builds apart, and needs nothing beyond the standard library.
    uint64_t h = 1469598103934665603ull;
    // Multiplication wraps modulo 2 to the 64, as the hash intends; the file size is added to the
    // id below.
    for (unsigned char c : exe) h = (h ^ c) * 1099511628211ull;
    std::ostringstream s;
    s << std::hex << h << '-' << exe.size();
    return s.str();
}

}  // namespace assetgen
