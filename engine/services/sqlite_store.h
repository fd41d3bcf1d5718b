#pragma once
// The persisted store on disk: one SQLite database in WAL mode, one row per
// key. Every set is its own commit, so a killed process loses nothing it was
// told was written. The path is a file name and nothing else (no URI, no
// memory database). Opening never fails: a damaged file, or a database of some
// other program, is kept aside and replaced by an empty store, and a path that
// cannot be opened at all (or is not a regular file) gives a store that lives
// in memory for this run: its values read back, but every set returns false
// (nothing outlives the run), with the reason in writeError(). A file that can
// be read but not written (a read-only folder or mount, a full disk) is opened
// read-only, so the player's values are there. The first write that cannot be
// made (read-only, a lock held too long, a full disk) moves the store into
// memory the same way, with the values it had: later sets return false
// without waiting. When a lock was the reason, each flush tries the file again
// without waiting, and once it can be written every key changed in memory is
// committed there (takeRecovered()). A flush also checks that the path still
// names the open file: one deleted or replaced while the game runs is made
// again at its path with every current key.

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
    // Play: the game's store, made (with its folders) as needed, a damaged or
    // foreign file moved aside. Inspect: looks only (`mandap store list`):
    // creates, moves and writes nothing, never even a journal beside the file;
    // a damaged or foreign file is reported by problem().
    enum class Access { Play, Inspect };
    enum class Problem { None, Missing, Damaged, Foreign, Unavailable };

    // A write waits up to busyTimeoutMs for another process's lock, and so
    // does the first open.
    explicit SqliteStore(const std::string& path, int busyTimeoutMs = 2000,
                         Access access = Access::Play);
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
    bool takeRecovered(std::vector<StoreEntry>& committed) override;

    // False when the path could not be opened, or a write failed, and the
    // store lives in memory.
    bool onDisk() const { return onDisk_; }
    // True once a write could not be made on disk.
    bool writeFailed() const { return writeFailed_; }
    // The file is open but cannot be written.
    bool readOnly() const { return readOnly_; }
    // What an Inspect store found instead of a store, with why in problemText()
    // (Missing: no file at the path, which reads as an empty store).
    Problem problem() const { return problem_; }
    const std::string& problemText() const { return problemText_; }
    // Where a damaged or foreign file found at open was moved to; empty when
    // none was.
    const std::string& movedAside() const { return movedAside_; }

  private:
    enum class OpenResult { Ok, Damaged, Foreign, Busy, Unavailable };
    OpenResult open(const std::string& name, int flags, std::string& error);
    OpenResult openRetrying(int timeoutMs, std::string& error);
    OpenResult openForReading(std::string& error);
    // Opens the file at the path for play, setting aside a damaged or foreign
    // one; false (with why) when it cannot be had.
    bool openAtPath(int timeoutMs, std::string& error, OpenResult& result);
    void inspect();
    bool moveAside(const std::string& suffix, const std::string& why);
    void close();
    void rememberFile();
    bool pathStillNamesFile() const;
    // The file went from under the store: made again with what it held.
    void remake();
    // Back from memory to the file once its lock is gone.
    bool tryReturnToDisk();
    bool commitAll(const std::vector<StoreEntry>& rows, bool deleteFirst);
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
    Access access_ = Access::Play;
    bool onDisk_ = false;
    bool writeFailed_ = false;
    bool readOnly_ = false;
    Problem problem_ = Problem::None;
    std::string problemText_;
    // The file the store has open, as the path named it then.
    unsigned long long device_ = 0, inode_ = 0;
    // In memory because of a lock: each flush tries the file again, and these
    // are what it must commit there.
    bool retryDisk_ = false;
    std::set<std::string> changedInMemory_;
    bool clearedInMemory_ = false;
    bool recovered_ = false;
    std::vector<StoreEntry> recoveredRows_;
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
