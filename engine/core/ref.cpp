/*
 * Counts references inside the object and deletes it when the count reaches zero; the pool holds
 * plain pointers whose one release waits for drain().
 */
#include "engine/core/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/core/autorelease_pool.h"
#include "engine/core/context.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

ENGINE_CONTEXT_PART_DEFINE(AutoreleasePool)

AutoreleasePool& AutoreleasePool::instance() {
    return *context().pool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        // A release can run a destructor that puts more objects in the pool. Swapping the batch
        // out first keeps the loop's iterators valid, and the outer loop then takes the newcomers.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
