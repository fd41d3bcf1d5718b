#pragma once
// The objects that were only held for the frame: autorelease() puts them here,
// and the director drains the pool at the end of each frame.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    // What is still held when the context ends goes with it.
    ~AutoreleasePool() { drain(); }

    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far, including objects that are added by
    // destructors while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
