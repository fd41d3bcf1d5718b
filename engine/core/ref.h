#pragma once
// Intrusive reference counting for engine objects. A new object holds one
// reference; autorelease() hands it to the pool, which the director drains at the
// end of every frame, so X::create() results live for the frame unless a parent
// (or anything else) retains them.

#include <cstdint>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Schedules one release() for the next drain of the pool; returns this.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return refs_; }

  protected:
    Ref() = default;

  private:
    uint32_t refs_ = 1;
};

// Creates with new, runs init() (an object whose init() fails is deleted and
// nullptr returned), then autoreleases: the body of every X::create().
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
