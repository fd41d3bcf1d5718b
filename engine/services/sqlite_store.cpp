#include "engine/services/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT type, value FROM store WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kList = "SELECT key, type, value FROM store ORDER BY key";
constexpr const char* kSchema = "SELECT type, name FROM sqlite_master";
constexpr const char* kColumns = "PRAGMA table_info(store)";

// Only these mean the file itself is bad; anything else (a lock, a permission,
// a full disk) says nothing about the data, and the file must not be touched.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (code " + std::to_string(code) + ")";
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// A float stored under a key later read as an int must not overflow the cast.
int toInt(double value) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, lo, hi));
}

// The first free "<file><suffix><n>", so earlier files set aside are never
// overwritten.
std::string asideName(const std::string& file, const std::string& suffix) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = file + suffix + std::to_string(n);
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) return candidate;
    }
}

// Empty when the schema is ours (or empty, a new file), else what is foreign.
// Only our table and the index SQLite makes for its key may be there.
std::string foreignSchema(sqlite3* db, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, kSchema, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    std::string foreign;
    bool haveTable = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string type = columnText(stmt, 0), name = columnText(stmt, 1);
        if (type == "table" && name == "store")
            haveTable = true;
        else if (!(type == "index" && name == "sqlite_autoindex_store_1") && foreign.empty())
            foreign = "it holds the " + type + " " + name;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return {};
    rc = SQLITE_OK;
    if (!foreign.empty() || !haveTable) return foreign;

    std::vector<std::string> columns;
    rc = sqlite3_prepare_v2(db, kColumns, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) columns.push_back(columnText(stmt, 1));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return {};
    rc = SQLITE_OK;
    if (columns != std::vector<std::string>{"key", "type", "value"})
        return "its table store has other columns";
    return {};
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs)
    : path_(path), busyTimeoutMs_(busyTimeoutMs) {
    std::error_code ec;
    if (path.empty()) {
        liveInMemory("no path given");
        return;
    }
    // A device or a folder is never a store: SQLite would put its journal
    // beside it, and /dev/full or /dev/null would swallow every write.
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        liveInMemory(path + " is not a regular file");
        return;
    }
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        liveInMemory("cannot create folder " + parent.string() + " (" + ec.message() + ")");
        return;
    }

    std::string error;
    OpenResult result = openRetrying(path, error);
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        bool damaged = result == OpenResult::Damaged;
        if (!moveAside(
                damaged ? ".damaged-" : ".foreign-",
                damaged ? "is damaged (" + error + ")" : "is not a Mandap store (" + error + ")"))
            return;
        result = openRetrying(path, error);
    }
    if (result != OpenResult::Ok) {
        liveInMemory("cannot open " + path + " (" + error + ")");
        return;
    }
    onDisk_ = true;
}

SqliteStore::~SqliteStore() {
    close();
}

bool SqliteStore::moveAside(const std::string& suffix, const std::string& why) {
    close();
    std::error_code ec;
    std::string aside = asideName(path_, suffix);
    fs::rename(path_, aside, ec);
    if (ec) {
        liveInMemory(path_ + " " + why + " and cannot be moved aside (" + ec.message() + ")");
        return false;
    }
    // The write-ahead log belongs to the file moved: left behind, it could be
    // replayed into the fresh one.
    for (const char* sidecar : {"-wal", "-shm"}) {
        if (fs::exists(path_ + sidecar, ec)) fs::rename(path_ + sidecar, aside + sidecar, ec);
    }
    log("store: " + path_ + " " + why + "; moved aside to " + aside + ", starting an empty store");
    movedAside_ = aside;
    return true;
}

// Processes starting together on a new file race to create it and switch it
// to WAL; the loser sees a lock that SQLite's busy handler does not always
// wait for. Trying again until the busy timeout is over settles it.
SqliteStore::OpenResult SqliteStore::openRetrying(const std::string& file, std::string& error) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
    for (int attempt = 0;; ++attempt) {
        OpenResult result = open(file, error);
        if (result != OpenResult::Busy) return result;
        close();
        if (std::chrono::steady_clock::now() >= deadline) return OpenResult::Unavailable;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(2 + attempt * 2, 25)));
    }
}

SqliteStore::OpenResult SqliteStore::open(const std::string& file, std::string& error) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        return isBusy(rc) ? OpenResult::Busy : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (`mandap store` beside a running game) may hold the
    // write lock for a moment.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // Until the file is known to be ours, closing must not checkpoint a log
    // into it: a file set aside stays as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code) {
        error = describe(db_, code);
        return isBusy(code)     ? OpenResult::Busy
               : isDamage(code) ? OpenResult::Damaged
                                : OpenResult::Unavailable;
    };

    // Checked before anything writes, so a damaged file is moved aside exactly
    // as it was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) verdict = columnText(check, 0);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    std::string foreign = foreignSchema(db_, rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (!foreign.empty()) {
        error = foreign;
        return OpenResult::Foreign;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL is remembered by the file, synchronous only by the connection.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select_}, {kUpsert, &upsert_}, {kList, &list_}};
    for (auto [sql, stmt] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = describe(db_, rc);
            if (isBusy(rc)) return OpenResult::Busy;
            return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
        }
    }
    return OpenResult::Ok;
}

void SqliteStore::close() {
    readCache_.clear();
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &list_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStore::liveInMemory(const std::string& why) {
    log("store: " + why + "; keys live in memory for this run");
    writeError_ = why;
    openInMemory();
}

void SqliteStore::openInMemory() {
    close();
    onDisk_ = false;
    std::string error;
    if (open(":memory:", error) != OpenResult::Ok) {
        log("store: cannot make an in-memory store (" + error + "); keys are not kept");
        close();
    }
}

// A row written by hand or by another build may hold a value its type cannot
// carry (text, an int past 32 bits, a bool of 7); it reads as missing rather
// than as a number it never was.
bool SqliteStore::rowEntry(sqlite3_stmt* stmt, int first, StoreEntry& out) const {
    std::string typeName = columnText(stmt, first);
    int storage = sqlite3_column_type(stmt, first + 1);
    // A type this build does not know reads by its number, as a float would.
    if (!parseValueType(typeName, out.type)) out.type = ValueType::Float;
    bool fits = false;
    if (storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, first + 1);
        out.value = static_cast<double>(v);
        fits = out.type == ValueType::Int
                   ? v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
               : out.type == ValueType::Bool ? v == 0 || v == 1
                                             : true;
    } else if (storage == SQLITE_FLOAT && out.type == ValueType::Float) {
        out.value = sqlite3_column_double(stmt, first + 1);
        fits =
            std::isfinite(out.value) && std::fabs(out.value) <= std::numeric_limits<float>::max();
    }
    if (fits) return true;
    if (reportedRows_.insert(out.key).second)
        log("store: " + quoteStoreKey(out.key) + " holds a value that is not " +
            (typeName.empty() ? std::string("a number") : "a " + typeName) +
            "; it reads as missing");
    return false;
}

bool SqliteStore::read(const std::string& key, StoreEntry& out) const {
    if (!select_) return false;
    if (auto kept = readCache_.find(key); kept != readCache_.end()) {
        if (kept->second) out = *kept->second;
        return kept->second.has_value();
    }
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        out.key = key;
        found = rowEntry(select_, 0, out);
    } else if (rc != SQLITE_DONE) {
        log("store: cannot read " + key + " (" + describe(db_, rc) + ")");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        readCache_[key] = found ? std::optional<StoreEntry>(out) : std::nullopt;
    return found;
}

bool SqliteStore::write(const std::string& key, ValueType type, double value) {
    readCache_.erase(key);
    if (!upsert_) {
        writeError_ = "the store could not be made";
        return false;
    }
    auto upsert = [&] {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, valueTypeName(type), -1, SQLITE_STATIC);
        if (type == ValueType::Float)
            sqlite3_bind_double(upsert_, 3, value);
        else
            sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(value));
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        return rc;
    };
    int rc = upsert();
    if (rc == SQLITE_DONE) return onDisk_;
    if (!failWrite("write " + key, rc)) return false;
    // The session reads back what it wrote, from memory now.
    upsert();
    return false;
}

// True when the store moved into memory and the failed change can be made there.
bool SqliteStore::failWrite(const std::string& what, int code) {
    std::string reason = describe(db_, code);
    if (!onDisk_) {
        writeError_ = reason;
        log("store: cannot " + what + " (" + reason + ")");
        return false;
    }
    writeError_ = reason;
    log("store: cannot " + what + " in " + path_ + " (" + reason +
        "); keys live in memory for this run");
    std::vector<StoreEntry> kept = entries();
    openInMemory();
    writeFailed_ = true;
    for (const StoreEntry& e : kept) write(e.key, e.type, e.value);
    return upsert_ != nullptr;
}

int SqliteStore::getInt(const std::string& key) const {
    StoreEntry e;
    return read(key, e) ? toInt(e.value) : 0;
}

bool SqliteStore::getBool(const std::string& key) const {
    StoreEntry e;
    return read(key, e) && e.value != 0.0;
}

float SqliteStore::getFloat(const std::string& key) const {
    StoreEntry e;
    return read(key, e) ? static_cast<float>(e.value) : 0.0f;
}

bool SqliteStore::setInt(const std::string& key, int value) {
    return write(key, ValueType::Int, value);
}

bool SqliteStore::setBool(const std::string& key, bool value) {
    return write(key, ValueType::Bool, value ? 1.0 : 0.0);
}

bool SqliteStore::setFloat(const std::string& key, float value) {
    return write(key, ValueType::Float, static_cast<double>(value));
}

bool SqliteStore::has(const std::string& key) const {
    StoreEntry e;
    return read(key, e);
}

std::vector<StoreEntry> SqliteStore::entries() const {
    std::vector<StoreEntry> out;
    if (!list_) return out;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        StoreEntry e;
        e.key = columnText(list_, 0);
        if (rowEntry(list_, 1, e)) out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) log("store: cannot list keys (" + describe(db_, rc) + ")");
    sqlite3_reset(list_);
    return out;
}

bool SqliteStore::clear() {
    if (!db_) {
        writeError_ = "the store could not be made";
        return false;
    }
    readCache_.clear();
    constexpr const char* kDeleteAll = "DELETE FROM store";
    int rc = sqlite3_exec(db_, kDeleteAll, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return onDisk_;
    if (failWrite("clear", rc)) sqlite3_exec(db_, kDeleteAll, nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::flush() {
    if (!db_ || !onDisk_) return false;
    // A reader in another process (a database browser left open on the file)
    // would make a waiting checkpoint freeze the game for the whole busy
    // timeout at every flush. Without waiting it moves what it can; the rest
    // is already durable in the log, and a later flush moves it.
    sqlite3_busy_timeout(db_, 0);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return true;
    log("store: cannot flush (" + describe(db_, rc) + ")");
    return false;
}

}  // namespace engine
