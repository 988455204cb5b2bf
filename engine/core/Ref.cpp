/*
 * Keeps an object's reference count and deletes the object on the release that brings it to zero.
 */
#include "engine/core/Ref.h"

#include <cassert>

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

} // namespace engine
