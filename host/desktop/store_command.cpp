#include "host/desktop/store_command.h"

#include <charconv>
#include <cmath>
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
    explicit LogToStream(std::ostream& err)
        : previous_(engine::setLogSink([&err](const std::string& line) { err << line << "\n"; })) {}
    ~LogToStream() { engine::setLogSink(previous_); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

  private:
    engine::LogSink previous_;
};

template <typename T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
    const size_t wanted = command == "list" || command == "clear" ? 1
                          : command == "get"                      ? 2
                          : command == "set"                      ? 4
                                                                  : 0;
    if (wanted == 0) return usage("unknown command '" + command + "'");
    if (args.size() != wanted) return usage("wrong number of arguments for '" + command + "'");

    // Checked before the file is opened, so a bad value leaves no trace on disk.
    engine::ValueType type = engine::ValueType::Int;
    int intValue = 0;
    bool boolValue = false;
    float floatValue = 0.0f;
    if (command == "set") {
        const std::string& value = args[3];
        if (!engine::parseValueType(args[2], type))
            return usage("unknown type '" + args[2] + "' (int, bool or float)");
        bool ok = false;
        switch (type) {
            case engine::ValueType::Int:
                ok = parseWhole(value, intValue);
                break;
            case engine::ValueType::Bool:
                ok = value == "true" || value == "false" || value == "1" || value == "0";
                boolValue = value == "true" || value == "1";
                break;
            case engine::ValueType::Float: {
                double d = 0.0;
                ok = parseWhole(value, d) && std::isfinite(d) && std::fabs(d) <= 3.4e38;
                floatValue = static_cast<float>(d);
                break;
            }
        }
        if (!ok) return usage("'" + value + "' is not a " + engine::valueTypeName(type) + " value");
    }

    LogToStream logToErr(err);
    engine::SqliteStore store(storePath);
    if (!store.onDisk()) {
        // The store fell back to memory: a write would be lost and a listing
        // would show an empty store that is not the player's.
        err << "mandap store: cannot open " << storePath << "\n";
        return 1;
    }

    if (command == "list") {
        out << dumpStore(store);
    } else if (command == "get") {
        const std::string& key = args[1];
        for (const auto& e : store.entries()) {
            if (e.key != key) continue;
            out << engine::formatStoreValue(e.type, e.value) << "\n";
            return 0;
        }
        err << "mandap store: no key '" << key << "'\n";
        return 1;
    } else if (command == "set") {
        const std::string& key = args[1];
        if (type == engine::ValueType::Int)
            store.setInt(key, intValue);
        else if (type == engine::ValueType::Bool)
            store.setBool(key, boolValue);
        else
            store.setFloat(key, floatValue);
        store.flush();
        // A write that failed was only logged by the store; reading it back is
        // what tells the shell the truth.
        bool stored = store.has(key) &&
                      (type == engine::ValueType::Int    ? store.getInt(key) == intValue
                       : type == engine::ValueType::Bool ? store.getBool(key) == boolValue
                                                         : store.getFloat(key) == floatValue);
        if (!stored) {
            err << "mandap store: could not write '" << key << "'\n";
            return 1;
        }
    } else {
        store.clear();
        store.flush();
    }
    return 0;
}

}  // namespace desktop
