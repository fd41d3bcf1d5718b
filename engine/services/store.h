#pragma once
// The persisted key-value store: typed values by key name. A missing key reads
// as 0, false or 0.0; a set that returns true is durable (the SQLite store
// commits each write at once), and flush() makes sure it is on disk. A set
// that returns false was not kept, and writeError() says why.

#include <string>
#include <vector>

namespace engine {

enum class ValueType { Int, Bool, Float };

struct StoreEntry {
    std::string key;
    ValueType type = ValueType::Int;
    // Int and Bool values are exact in a double; Float keeps its float value.
    double value = 0.0;
};

// "int", "bool" or "float".
const char* valueTypeName(ValueType type);
// Parses "int" / "bool" / "float"; false for anything else.
bool parseValueType(const std::string& text, ValueType& out);
// The value as the trace and `dump store` print it: 3, true, 1.5.
std::string formatStoreValue(ValueType type, double value);
// A value as `mandap store set` and the script's `store set` take it: a whole
// number that fits an int; true, false, 1 or 0; any finite float, with a value
// too small to be anything but 0 refused like one too large.
bool parseStoreValue(ValueType type, const std::string& text, double& out);
// Keys taken from outside the game: not empty, and no whitespace or control
// bytes (the game's own keys have none).
bool validStoreKey(const std::string& key);
// A key as a listing prints it: as it is when it is valid and holds no quote
// or backslash, else in double quotes with C escapes ("a b", "\x01"), so a
// hand-edited key can never pass for another.
std::string quoteStoreKey(const std::string& key);

class Store {
  public:
    virtual ~Store() = default;

    // Reading a key stored with another type converts the value (an int read as
    // a bool is true when non-zero).
    virtual int getInt(const std::string& key) const = 0;
    virtual bool getBool(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;

    // The value reads back either way; false means it will not outlive the run.
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool setBool(const std::string& key, bool value) = 0;
    virtual bool setFloat(const std::string& key, float value) = 0;

    virtual bool has(const std::string& key) const = 0;
    // Every entry, sorted by key.
    virtual std::vector<StoreEntry> entries() const = 0;
    virtual bool clear() = 0;
    virtual bool flush() = 0;
    // Why the last set or clear that returned false was not kept.
    virtual std::string writeError() const { return {}; }
    // True once after a flush that put writes earlier returned as not kept
    // onto the disk after all (a lock went away); `committed` gets each such
    // key with its value then.
    virtual bool takeRecovered(std::vector<StoreEntry>& committed) {
        (void)committed;
        return false;
    }
};

}  // namespace engine
