/*
 * Keeps every value as a double tagged with its type, in one map shared by all the getters and
 * setters. Getters ignore the tag and convert, so a float stored as 2.7 reads as int 2 and as
 * true.
 */
#include "engine/services/memory_store.h"

namespace engine {

int MemoryStore::getInt(const std::string& key) const {
    // A missing key reads as zero, so has() is needed to tell it from a stored zero.
    auto it = values_.find(key);
    return it == values_.end() ? 0 : static_cast<int>(it->second.value);
}

bool MemoryStore::getBool(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.value != 0.0;
}

float MemoryStore::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0.0f : static_cast<float>(it->second.value);
}

bool MemoryStore::setInt(const std::string& key, int value) {
    // Replaces the whole entry, so a key takes the type of its latest write.
    values_[key] = {key, ValueType::Int, static_cast<double>(value)};
    return true;
}

bool MemoryStore::setBool(const std::string& key, bool value) {
    values_[key] = {key, ValueType::Bool, value ? 1.0 : 0.0};
    return true;
}

bool MemoryStore::setFloat(const std::string& key, float value) {
    values_[key] = {key, ValueType::Float, static_cast<double>(value)};
    return true;
}

bool MemoryStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

// Returns copies, sorted by key because the map is.
std::vector<StoreEntry> MemoryStore::entries() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.push_back(entry);
    return out;
}

}  // namespace engine
