#pragma once
// A store that lives only in memory: the default before a host installs the
// SQLite one, and what tests use.

#include <map>

#include "engine/services/store.h"

namespace engine {

class MemoryStore : public Store {
  public:
    int getInt(const std::string& key) const override;
    bool getBool(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setBool(const std::string& key, bool value) override;
    void setFloat(const std::string& key, float value) override;
    bool has(const std::string& key) const override;
    std::vector<StoreEntry> entries() const override;
    void clear() override { values_.clear(); }
    void flush() override { ++flushes_; }

    int flushCount() const { return flushes_; }

  private:
    std::map<std::string, StoreEntry> values_;
    int flushes_ = 0;
};

}  // namespace engine
