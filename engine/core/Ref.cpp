#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(referenceCount > 0 && "retain of a dead object");
    ++referenceCount;
}

void Ref::release()
{
    assert(referenceCount > 0 && "release of a dead object");
    if (--referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

} // namespace engine
