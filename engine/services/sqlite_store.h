#pragma once
// The persisted store on disk: one SQLite database in WAL mode, one row per
// key. Every set is its own commit, so a killed process loses nothing it was
// told was written. Opening never fails: a damaged file, or a database of some
// other program, is kept aside and replaced by an empty store, and a path that
// cannot be opened at all (or is not a regular file) gives a store that lives
// in memory for this run: its values read back, but every set returns false
// (nothing outlives the run), with the reason in writeError(). The first write
// that cannot be made (a read-only file, a lock held too long, a full disk)
// moves the store into memory the same way, with the values it had: later
// sets return false without waiting.

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/services/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public Store {
  public:
    // Creates the folders of `path` as needed. A write waits up to
    // busyTimeoutMs for another process's lock, and so does the first open.
    explicit SqliteStore(const std::string& path, int busyTimeoutMs = 2000);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key) const override;
    bool getBool(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    bool setInt(const std::string& key, int value) override;
    bool setBool(const std::string& key, bool value) override;
    bool setFloat(const std::string& key, float value) override;
    bool has(const std::string& key) const override;
    std::vector<StoreEntry> entries() const override;
    bool clear() override;
    // Checkpoints the write-ahead log into the database file.
    bool flush() override;
    std::string writeError() const override { return writeError_; }

    // False when the path could not be opened, or a write failed, and the
    // store lives in memory.
    bool onDisk() const { return onDisk_; }
    // True once a write could not be made on disk.
    bool writeFailed() const { return writeFailed_; }
    // Where a damaged or foreign file found at open was moved to; empty when
    // none was.
    const std::string& movedAside() const { return movedAside_; }

  private:
    enum class OpenResult { Ok, Damaged, Foreign, Busy, Unavailable };
    OpenResult open(const std::string& file, std::string& error);
    OpenResult openRetrying(const std::string& file, std::string& error);
    bool moveAside(const std::string& suffix, const std::string& why);
    void close();
    // Logs why once and goes on in memory; sets report `why` from then on.
    void liveInMemory(const std::string& why);
    void openInMemory();
    bool read(const std::string& key, StoreEntry& out) const;
    bool rowEntry(sqlite3_stmt* stmt, int keyColumn, StoreEntry& out) const;
    bool write(const std::string& key, ValueType type, double value);
    bool failWrite(const std::string& what, int code);

    std::string path_;
    std::string movedAside_;
    std::string writeError_;
    int busyTimeoutMs_ = 2000;
    bool onDisk_ = false;
    bool writeFailed_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    // Keys whose row did not fit its type, reported once each.
    mutable std::set<std::string> reportedRows_;
    // What each key read as (nullopt: missing) since this store last changed
    // it. Scenes read some keys every frame, and each SQLite read takes file
    // locks; the running game is the store's one writer, so a read is kept
    // until this store writes the key, clears or reopens.
    mutable std::unordered_map<std::string, std::optional<StoreEntry>> readCache_;
};

}  // namespace engine
