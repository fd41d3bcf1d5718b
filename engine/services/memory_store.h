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
    bool setInt(const std::string& key, int value) override;
    bool setBool(const std::string& key, bool value) override;
    bool setFloat(const std::string& key, float value) override;
    bool has(const std::string& key) const override;
    std::vector<StoreEntry> entries() const override;
    bool clear() override {
        values_.clear();
        return true;
    }
    bool flush() override {
        ++flushes_;
        return true;
    }

    int flushCount() const { return flushes_; }

  private:
    std::map<std::string, StoreEntry> values_;
    int flushes_ = 0;
};

}  // namespace engine
