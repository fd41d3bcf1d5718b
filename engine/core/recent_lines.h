#pragma once
// What a recorder remembers of the lines it was given ("sound Pop.mp3",
// "vibrate 60"): how many there were, how many of each, and the latest few in
// order. A headless run plays millions of events; keeping every line would
// grow without end, and no check looks further back than a window.

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RecentLines {
  public:
    using value_type = std::string;
    using const_iterator = std::deque<std::string>::const_iterator;

    // Lines kept in order; older ones are forgotten but still counted.
    static constexpr size_t kWindow = 4096;
    // Distinct lines counted one by one; a run that makes more (a value swept
    // through every step) counts the rest only in total().
    static constexpr size_t kMaxDistinct = 4096;

    void add(std::string line);
    void clear();

    // Every line added since the start or the last clear().
    size_t total() const { return total_; }
    // How many times `line` was added, kept or not.
    size_t count(const std::string& line) const;
    // The lines added after the first `seen` of total(), oldest first, as far
    // back as the window reaches.
    std::vector<std::string> since(size_t seen) const;

    // The kept window, oldest first.
    const_iterator begin() const { return latest_.begin(); }
    const_iterator end() const { return latest_.end(); }
    size_t size() const { return latest_.size(); }
    bool empty() const { return latest_.empty(); }
    const std::string& back() const { return latest_.back(); }
    const std::string& operator[](size_t i) const { return latest_[i]; }

  private:
    std::deque<std::string> latest_;
    std::unordered_map<std::string, size_t> counts_;
    size_t total_ = 0;
};

}  // namespace engine
