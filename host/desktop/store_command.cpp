/*
 * Runs one store subcommand from the shell and turns its outcome into an exit code. Usage problems
 * end the run before a store object is made. list and get then open the file in Inspect mode and
 * print to `out`, while set and clear open it for writing, refuse a store that is not on disk, and
 * flush once the change was kept. Log lines and error messages go to `err`, so `out` carries the
 * requested data alone.
 */
#include "host/desktop/store_command.h"

#include <cstdlib>
#include <ostream>

#include "engine/core/log.h"
#include "engine/services/sqlite_store.h"
#include "host/desktop/store_text.h"

namespace desktop {
namespace {

constexpr const char* kUsage =
    "usage: mandap store (list|get KEY|set KEY int|bool|float VALUE|clear) [--store PATH]";

// Routes the engine log into `err` while the command runs.
class LogToStream {
  public:
    // The sink holds `err` by reference, so the stream must outlive this object. setLogSink hands
    // back the sink it replaces, and the destructor reinstalls that one on every return path.
    explicit LogToStream(std::ostream& err)
        : previous_(engine::setLogSink([&err](const std::string& line) { err << line << "\n"; })) {}
    ~LogToStream() { engine::setLogSink(previous_); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

  private:
    engine::LogSink previous_;
};

}  // namespace

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Testing the first character also turns down an empty value. XDG_DATA_HOME=data with HOME=/h
    // gives /h/.local/share/mandap/store.db.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/mandap/store.db";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/mandap/store.db";
    return "store.db";
}

int runStoreCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& problem) {
        err << "mandap store: " << problem << "\n" << kUsage << "\n";
        return 2;
    };
    if (args.empty()) return usage("no command given");
    const std::string& command = args[0];
    // The count includes the command word itself: `set KEY int 5` is 4 words. 0 marks an unknown
    // command.
    const size_t wanted = command == "list" || command == "clear" ? 1
                          : command == "get"                      ? 2
                          : command == "set"                      ? 4
                                                                  : 0;
    if (wanted == 0) return usage("unknown command '" + command + "'");
    if (args.size() != wanted) return usage("wrong number of arguments for '" + command + "'");

    // Checked before the file is opened, so a bad value leaves no trace on disk.
    engine::ValueType type = engine::ValueType::Int;
    // One double carries all three types from parsing to the write, where it is cast back; a
    // 32-bit int fits in it exactly.
    double value = 0.0;
    if (command == "set") {
        const std::string& key = args[1];
        if (!engine::validStoreKey(key))
            return usage("key " + engine::quoteStoreKey(key) +
                         " is empty or holds whitespace or control characters");
        // Must come before the value is parsed, since the type read here decides how args[3] is
        // understood.
        if (!engine::parseValueType(args[2], type))
            return usage("unknown type '" + args[2] + "' (int, bool or float)");
        if (!engine::parseStoreValue(type, args[3], value))
            return usage("'" + args[3] + "' is not a " + engine::valueTypeName(type) + " value");
    }

    // Declared ahead of both stores, so it is destroyed after them and lines logged while a store
    // opens or closes still reach `err`.
    LogToStream logToErr(err);
    if (command == "list" || command == "get") {
        // A look changes no file: a damaged or foreign one is named, not moved.
        engine::SqliteStore store(storePath, 2000, engine::SqliteStore::Access::Inspect);
        using Problem = engine::SqliteStore::Problem;
        // A missing file is let through: list still exits with 0, and get goes on to its own key
        // lookup.
        if (store.problem() != Problem::None && store.problem() != Problem::Missing) {
            err << "mandap store: " << store.problemText() << "\n";
            return 1;
        }
        if (command == "list") {
            out << dumpStore(store);
            return 0;
        }
        const std::string& key = args[1];
        // The caller gives no type for get, so the entries are searched: each one brings the type
        // that formatting its value needs.
        for (const auto& e : store.entries()) {
            if (e.key != key) continue;
            out << engine::formatStoreValue(e.type, e.value) << "\n";
            return 0;
        }
        err << "mandap store: no key '" << key << "'\n";
        return 1;
    }
    engine::SqliteStore store(storePath);
    if (!store.onDisk()) {
        // The store fell back to memory: a write would be lost.
        err << "mandap store: cannot open " << storePath << "\n";
        return 1;
    }

    if (command == "set") {
        const std::string& key = args[1];
        // Picks the setter by the parsed type; for a bool, anything but 0 stores true.
        bool kept = type == engine::ValueType::Int ? store.setInt(key, static_cast<int>(value))
                    : type == engine::ValueType::Bool
                        ? store.setBool(key, value != 0.0)
                        : store.setFloat(key, static_cast<float>(value));
        if (!kept) {
            err << "mandap store: could not write '" << key << "': " << store.writeError() << "\n";
            return 1;
        }
        store.flush();
    } else {
        if (!store.clear()) {
            err << "mandap store: could not clear " << storePath << ": " << store.writeError()
                << "\n";
            return 1;
        }
        store.flush();
    }
    return 0;
}

}  // namespace desktop
