#pragma once
// The persisted store on disk: one SQLite database in WAL mode, one row per
// key. Every set is its own commit, so a killed process loses nothing it was
// told was written. Opening never fails: a damaged file is kept aside and
// replaced by an empty store, and a path that cannot be opened at all gives a
// store that lives in memory for this run.

#include <string>

#include "engine/services/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public Store {
  public:
    // Creates the folders of `path` as needed.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key) const override;
    bool getBool(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setBool(const std::string& key, bool value) override;
    void setFloat(const std::string& key, float value) override;
    bool has(const std::string& key) const override;
    std::vector<StoreEntry> entries() const override;
    void clear() override;
    // Checkpoints the write-ahead log into the database file.
    void flush() override;

    // False when the path could not be opened and the store lives in memory.
    bool onDisk() const { return onDisk_; }
    // Where a damaged file found at open was moved to; empty when none was.
    const std::string& movedAside() const { return movedAside_; }

  private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult open(const std::string& file, std::string& error);
    void close();
    void openInMemory();
    bool read(const std::string& key, StoreEntry& out) const;
    void write(const std::string& key, ValueType type, double value);

    std::string path_;
    std::string movedAside_;
    bool onDisk_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

}  // namespace engine
