#pragma once
// The persisted key-value store: typed values by key name. A missing key reads
// as 0, false or 0.0; every set is durable once it returns (the SQLite store
// commits each write at once), and flush() makes sure it is on disk.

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

class Store {
  public:
    virtual ~Store() = default;

    // Reading a key stored with another type converts the value (an int read as
    // a bool is true when non-zero).
    virtual int getInt(const std::string& key) const = 0;
    virtual bool getBool(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;

    virtual bool has(const std::string& key) const = 0;
    // Every entry, sorted by key.
    virtual std::vector<StoreEntry> entries() const = 0;
    virtual void clear() = 0;
    virtual void flush() = 0;
};

}  // namespace engine
