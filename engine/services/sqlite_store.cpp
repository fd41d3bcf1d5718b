#include "engine/services/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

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

// Only these mean the file itself is bad; anything else (a lock, a permission,
// a full disk) says nothing about the data, and the file must not be touched.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (code " + std::to_string(code) + ")";
}

// A float stored under a key later read as an int must not overflow the cast.
int toInt(double value) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, lo, hi));
}

// The first free "<file>.damaged-<n>", so earlier damaged files are never
// overwritten.
std::string asideName(const std::string& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = file + ".damaged-" + std::to_string(n);
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) return candidate;
    }
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (path.empty()) {
        log("store: no path given; keys live in memory for this run");
        openInMemory();
        return;
    }
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        log("store: cannot create folder " + parent.string() + " (" + ec.message() +
            "); keys live in memory for this run");
        openInMemory();
        return;
    }

    std::string error;
    OpenResult result = open(path, error);
    if (result == OpenResult::Damaged) {
        close();
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        if (ec) {
            log("store: " + path + " is damaged (" + error + ") and cannot be moved aside (" +
                ec.message() + "); keys live in memory for this run");
            openInMemory();
            return;
        }
        // The write-ahead log belongs to the damaged file: left behind, it could
        // be replayed into the fresh one.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        }
        log("store: " + path + " is damaged (" + error + "); moved aside to " + aside +
            ", starting an empty store");
        movedAside_ = aside;
        result = open(path, error);
    }
    if (result != OpenResult::Ok) {
        close();
        log("store: cannot open " + path + " (" + error + "); keys live in memory for this run");
        openInMemory();
        return;
    }
    onDisk_ = true;
}

SqliteStore::~SqliteStore() {
    close();
}

SqliteStore::OpenResult SqliteStore::open(const std::string& file, std::string& error) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (`mandap store` beside a running game) may hold the
    // write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);

    auto fail = [&](int code) {
        error = describe(db_, code);
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Checked before anything writes, so a damaged file is moved aside exactly
    // as it was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }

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
            // A table named store with other columns: not a file of ours.
            error = describe(db_, rc);
            return (rc & 0xff) == SQLITE_ERROR || isDamage(rc) ? OpenResult::Damaged
                                                               : OpenResult::Unavailable;
        }
    }
    return OpenResult::Ok;
}

void SqliteStore::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &list_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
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

bool SqliteStore::read(const std::string& key, StoreEntry& out) const {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    bool found = rc == SQLITE_ROW;
    if (found) {
        const unsigned char* type = sqlite3_column_text(select_, 0);
        out.key = key;
        // A type this build does not know reads by its number, as a float would.
        if (!type || !parseValueType(reinterpret_cast<const char*>(type), out.type))
            out.type = ValueType::Float;
        out.value = sqlite3_column_double(select_, 1);
    } else if (rc != SQLITE_DONE) {
        log("store: cannot read " + key + " (" + describe(db_, rc) + ")");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void SqliteStore::write(const std::string& key, ValueType type, double value) {
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, valueTypeName(type), -1, SQLITE_STATIC);
    if (type == ValueType::Float)
        sqlite3_bind_double(upsert_, 3, value);
    else
        sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(value));
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) log("store: cannot write " + key + " (" + describe(db_, rc) + ")");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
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

void SqliteStore::setInt(const std::string& key, int value) {
    write(key, ValueType::Int, value);
}

void SqliteStore::setBool(const std::string& key, bool value) {
    write(key, ValueType::Bool, value ? 1.0 : 0.0);
}

void SqliteStore::setFloat(const std::string& key, float value) {
    write(key, ValueType::Float, static_cast<double>(value));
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
        const unsigned char* key = sqlite3_column_text(list_, 0);
        const unsigned char* type = sqlite3_column_text(list_, 1);
        e.key.assign(reinterpret_cast<const char*>(key),
                     static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
        if (!type || !parseValueType(reinterpret_cast<const char*>(type), e.type))
            e.type = ValueType::Float;
        e.value = sqlite3_column_double(list_, 2);
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) log("store: cannot list keys (" + describe(db_, rc) + ")");
    sqlite3_reset(list_);
    return out;
}

void SqliteStore::clear() {
    if (!db_) return;
    int rc = sqlite3_exec(db_, "DELETE FROM store", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) log("store: cannot clear (" + describe(db_, rc) + ")");
}

void SqliteStore::flush() {
    if (!db_ || !onDisk_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means a reader in another process holds the log; the commits are
    // already durable in it and the next checkpoint moves them.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        log("store: cannot flush (" + describe(db_, rc) + ")");
}

}  // namespace engine
