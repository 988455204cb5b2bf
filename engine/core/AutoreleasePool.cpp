#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    if (object)
        objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease others; those land in the fresh
    // list and wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects);
    for (Ref* object : draining)
        object->release();
}

// Defined beside the pool it feeds, so the reference count knows nothing of the pool.
Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
