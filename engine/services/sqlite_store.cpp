#include "engine/services/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// The name SQLite is given for a path: never read as a URI ("file:...") or as
// a memory database (":memory:", ""), whatever SQLite was built with.
std::string fileName(const std::string& path) {
    return path.starts_with('/') ? path : "./" + path;
}

// A read-only look that takes no lock and writes no journal beside the file;
// the path is escaped whole, so no part of it can add a parameter.
std::string immutableUri(const std::string& path) {
    std::error_code ec;
    std::string absolute = fs::absolute(path, ec).string();
    if (ec) absolute = fileName(path);
    std::string uri = "file:";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// Empty when the schema is ours (or empty, a new file), else what is foreign.
// Our table with its three columns makes a file ours, whatever else it holds:
// ANALYZE's statistics, an index made by hand, a table of notes.
std::string foreignSchema(sqlite3* db, int& rc, bool& haveTable) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, kSchema, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    std::string other;
    haveTable = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string type = columnText(stmt, 0), name = columnText(stmt, 1);
        if (type == "table" && name == "store")
            haveTable = true;
        else if ((type == "table" || type == "view") && !name.starts_with("sqlite_") &&
                 other.empty())
            other = "it holds the " + type + " " + name + " and no table store";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return {};
    rc = SQLITE_OK;
    if (!haveTable) return other;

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

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs, Access access)
    : path_(path), busyTimeoutMs_(busyTimeoutMs), access_(access) {
    if (access == Access::Inspect) {
        inspect();
        return;
    }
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
    OpenResult result = OpenResult::Ok;
    if (openAtPath(busyTimeoutMs_, error, result)) return;
    // A file that could not be moved aside already lives in memory.
    if (db_) return;
    if (result == OpenResult::Busy) {
        writeError_ = "cannot open " + path + " (" + error + ")";
        log("store: " + writeError_ + "; keys live in memory until it can be written");
        openInMemory();
        retryDisk_ = true;
        return;
    }
    if (result != OpenResult::Unavailable || !fs::exists(path, ec)) {
        liveInMemory("cannot open " + path + " (" + error + ")");
        return;
    }
    // Read-only folder or mount, or a disk too full for the journal: the
    // player's values are there to read even though nothing can be kept.
    std::string whyNotWritable = error;
    if (openForReading(error) != OpenResult::Ok) {
        close();
        liveInMemory("cannot open " + path + " (" + whyNotWritable + ")");
        return;
    }
    onDisk_ = true;
    readOnly_ = true;
    log("store: " + path + " cannot be written (" + whyNotWritable +
        "); its keys are read from it, but no write will be kept");
}

SqliteStore::~SqliteStore() {
    close();
}

bool SqliteStore::openAtPath(int timeoutMs, std::string& error, OpenResult& result) {
    result = openRetrying(timeoutMs, error);
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        bool damaged = result == OpenResult::Damaged;
        if (!moveAside(
                damaged ? ".damaged-" : ".foreign-",
                damaged ? "is damaged (" + error + ")" : "is not a Mandap store (" + error + ")"))
            return false;
        result = openRetrying(timeoutMs, error);
    }
    if (result != OpenResult::Ok) {
        close();
        return false;
    }
    onDisk_ = true;
    readOnly_ = false;
    rememberFile();
    return true;
}

void SqliteStore::inspect() {
    struct stat st {};
    const int statError = path_.empty() ? ENOENT : ::stat(path_.c_str(), &st) == 0 ? 0 : errno;
    std::string error;
    if (statError == ENOENT) {
        problem_ = Problem::Missing;
        problemText_ = "there is no store at " + path_;
    } else if (statError != 0) {
        problem_ = Problem::Unavailable;
        problemText_ = "cannot open " + path_ + " (" + std::strerror(statError) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        problem_ = Problem::Unavailable;
        problemText_ = path_ + " is not a regular file";
    } else {
        OpenResult result = openForReading(error);
        if (result == OpenResult::Ok) {
            onDisk_ = true;
            readOnly_ = true;
            return;
        }
        close();
        problem_ = result == OpenResult::Damaged   ? Problem::Damaged
                   : result == OpenResult::Foreign ? Problem::Foreign
                                                   : Problem::Unavailable;
        problemText_ = result == OpenResult::Damaged   ? path_ + " is damaged"
                       : result == OpenResult::Foreign ? path_ + " is not a Mandap store"
                                                       : "cannot open " + path_;
        problemText_ += " (" + error + ")";
    }
    // Keys read as missing, and nothing is written anywhere.
    openInMemory();
    writeError_ = problemText_;
}

// While the game plays, a write-ahead log beside the file holds its latest
// commits, and only a connection that shares the log's index reads them; with
// no log, a look at the file as it stands creates nothing beside it.
SqliteStore::OpenResult SqliteStore::openForReading(std::string& error) {
    std::error_code ec;
    if (fs::exists(path_ + "-wal", ec)) {
        OpenResult result = open(fileName(path_), SQLITE_OPEN_READONLY, error);
        if (result == OpenResult::Ok || result == OpenResult::Damaged ||
            result == OpenResult::Foreign)
            return result;
        close();
    }
    return open(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

void SqliteStore::rememberFile() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return;
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

bool SqliteStore::pathStillNamesFile() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return false;
    return st.st_dev == device_ && st.st_ino == inode_;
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
SqliteStore::OpenResult SqliteStore::openRetrying(int timeoutMs, std::string& error) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (int attempt = 0;; ++attempt) {
        OpenResult result =
            open(fileName(path_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (result != OpenResult::Busy) return result;
        close();
        if (std::chrono::steady_clock::now() >= deadline) return OpenResult::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(2 + attempt * 2, 25)));
    }
}

SqliteStore::OpenResult SqliteStore::open(const std::string& name, int flags, std::string& error) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        return isBusy(rc) ? OpenResult::Busy : OpenResult::Unavailable;
    }
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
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
    bool haveTable = false;
    std::string foreign = foreignSchema(db_, rc, haveTable);
    if (rc != SQLITE_OK) return fail(rc);
    if (foreign.empty() && haveTable && writable) {
        // Our columns, but not as we make them (no key to update by): found
        // before anything is written, so the file is set aside as it was.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, kUpsert, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if ((rc & 0xff) == SQLITE_ERROR)
            foreign = "its table store " + describe(db_, rc);
        else if (rc != SQLITE_OK)
            return fail(rc);
    }
    if (!foreign.empty()) {
        error = foreign;
        return OpenResult::Foreign;
    }
    if (writable) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL is remembered by the file, synchronous only by the connection.
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
            rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
    }
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select_}, {kUpsert, &upsert_}, {kList, &list_}};
    for (auto [sql, stmt] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc == SQLITE_OK) continue;
        error = describe(db_, rc);
        *stmt = nullptr;
        // Looked at read-only, a file with no table yet reads as empty.
        if (!writable && (rc & 0xff) == SQLITE_ERROR) continue;
        if (isBusy(rc)) return OpenResult::Busy;
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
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
    readOnly_ = false;
    std::string error;
    if (open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error) != OpenResult::Ok) {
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
    if (access_ == Access::Inspect) {
        writeError_ = path_ + " is open to look only";
        return false;
    }
    readCache_.erase(key);
    if (!upsert_ && !readOnly_) {
        writeError_ = "the store could not be made";
        return false;
    }
    auto upsert = [&] {
        if (!upsert_) return SQLITE_READONLY;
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
    if (rc == SQLITE_DONE) {
        if (!onDisk_) changedInMemory_.insert(key);
        return onDisk_;
    }
    if (!failWrite("write " + key, rc)) return false;
    // The session reads back what it wrote, from memory now.
    upsert();
    changedInMemory_.insert(key);
    return false;
}

// True when the store moved into memory and the failed change can be made there.
bool SqliteStore::failWrite(const std::string& what, int code) {
    std::string reason =
        db_ && sqlite3_errcode(db_) != SQLITE_OK
            ? describe(db_, code)
            : std::string(sqlite3_errstr(code)) + " (code " + std::to_string(code) + ")";
    if (!onDisk_) {
        writeError_ = reason;
        log("store: cannot " + what + " (" + reason + ")");
        return false;
    }
    writeError_ = reason;
    // A lock passes; a read-only file or a full disk is left for the next run.
    retryDisk_ = isBusy(code);
    log("store: cannot " + what + " in " + path_ + " (" + reason + "); keys live in memory " +
        (retryDisk_ ? "until it can be written" : "for this run"));
    std::vector<StoreEntry> kept = entries();
    openInMemory();
    writeFailed_ = true;
    for (const StoreEntry& e : kept) write(e.key, e.type, e.value);
    changedInMemory_.clear();
    clearedInMemory_ = false;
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
    if (access_ == Access::Inspect) {
        writeError_ = path_ + " is open to look only";
        return false;
    }
    if (!db_) {
        writeError_ = "the store could not be made";
        return false;
    }
    readCache_.clear();
    constexpr const char* kDeleteAll = "DELETE FROM store";
    int rc = sqlite3_exec(db_, kDeleteAll, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (!onDisk_) {
            changedInMemory_.clear();
            clearedInMemory_ = true;
        }
        return onDisk_;
    }
    if (failWrite("clear", rc)) {
        sqlite3_exec(db_, kDeleteAll, nullptr, nullptr, nullptr);
        clearedInMemory_ = true;
    }
    return false;
}

bool SqliteStore::flush() {
    if (retryDisk_ && !onDisk_ && !tryReturnToDisk()) return false;
    if (!db_ || !onDisk_ || readOnly_) return false;
    if (!pathStillNamesFile()) {
        remake();
        if (!onDisk_) return false;
    }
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

bool SqliteStore::takeRecovered(std::vector<StoreEntry>& committed) {
    if (!recovered_) return false;
    recovered_ = false;
    committed = std::move(recoveredRows_);
    recoveredRows_.clear();
    return true;
}

// Writes every row in one transaction, after removing every key first when
// asked; all or nothing.
bool SqliteStore::commitAll(const std::vector<StoreEntry>& rows, bool deleteFirst) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = !deleteFirst ||
              sqlite3_exec(db_, "DELETE FROM store", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const StoreEntry& e : rows) {
        if (!ok) break;
        sqlite3_bind_text(upsert_, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, valueTypeName(e.type), -1, SQLITE_STATIC);
        if (e.type == ValueType::Float)
            sqlite3_bind_double(upsert_, 3, e.value);
        else
            sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(e.value));
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// One attempt, without waiting: a flush must not stall the game on a lock.
bool SqliteStore::tryReturnToDisk() {
    std::vector<StoreEntry> kept = entries();
    std::vector<StoreEntry> changed;
    for (const StoreEntry& e : kept)
        if (changedInMemory_.count(e.key)) changed.push_back(e);
    const int patience = busyTimeoutMs_;
    busyTimeoutMs_ = 0;
    close();
    std::string error;
    OpenResult result = openRetrying(0, error);
    bool back = result == OpenResult::Ok && commitAll(changed, clearedInMemory_);
    busyTimeoutMs_ = patience;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
    if (!back) {
        // Still locked (or worse): memory again, as it was.
        std::set<std::string> changedKeys = std::move(changedInMemory_);
        openInMemory();
        for (const StoreEntry& e : kept) write(e.key, e.type, e.value);
        changedInMemory_ = std::move(changedKeys);
        return false;
    }
    onDisk_ = true;
    readOnly_ = false;
    retryDisk_ = false;
    rememberFile();
    changedInMemory_.clear();
    clearedInMemory_ = false;
    writeError_.clear();
    recovered_ = true;
    recoveredRows_ = std::move(changed);
    log("store: " + path_ + " can be written again; the keys changed meanwhile (" +
        std::to_string(recoveredRows_.size()) + ") are kept in it");
    return true;
}

void SqliteStore::remake() {
    std::vector<StoreEntry> kept = entries();
    // Closing checkpoints into the file the store had open and removes its
    // log; with the path gone, what is left beside it is that file's too.
    close();
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        for (const char* sidecar : {"-wal", "-shm"}) fs::remove(path_ + sidecar, ec);
    }
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string error;
    OpenResult result = OpenResult::Ok;
    bool opened = openAtPath(busyTimeoutMs_, error, result);
    if (opened && commitAll(kept, false)) {
        log("store: " + path_ + " was deleted or replaced while the game ran; made it again with " +
            std::to_string(kept.size()) + " keys");
        return;
    }
    if (opened) {
        error = describe(db_, sqlite3_errcode(db_));
        close();
    }
    // A file found there that could not be moved aside already lives in memory.
    if (!db_)
        liveInMemory(path_ + " was deleted or replaced while the game ran and cannot be made " +
                     "again (" + error + ")");
    writeFailed_ = true;
    for (const StoreEntry& e : kept) write(e.key, e.type, e.value);
    changedInMemory_.clear();
}

}  // namespace engine
