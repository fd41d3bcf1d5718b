/*
 * Keeps a bounded tail of lines beside a tally for each distinct line and a running total; add()
 * feeds all three, and since() uses the total to turn a position in the whole run into one in the
 * tail.
 */
#include "engine/core/recent_lines.h"

#include <algorithm>

namespace engine {

void RecentLines::add(std::string line) {
    ++total_;
    if (auto it = counts_.find(line); it != counts_.end())
        ++it->second;
    else if (counts_.size() < kMaxDistinct)
        counts_.emplace(line, 1);
    if (latest_.size() == kWindow) latest_.pop_front();
    latest_.push_back(std::move(line));
}

void RecentLines::clear() {
    latest_.clear();
    counts_.clear();
    total_ = 0;
}

size_t RecentLines::count(const std::string& line) const {
    auto it = counts_.find(line);
    return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> RecentLines::since(size_t seen) const {
    // How many lines have left the window: with 5000 added and 4096 kept it is 904, so since(1000)
    // starts at index 96.
    const size_t first = total_ - latest_.size();
    const size_t from = std::max(seen, first) - first;
    if (from >= latest_.size()) return {};
    return {latest_.begin() + static_cast<long>(from), latest_.end()};
}

}  // namespace engine
