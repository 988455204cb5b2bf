/*
 * Holds the given lock for the object's lifetime, so leaving the scope by any return unlocks it.
 */
#include "framework/ASynchronized.h"

#include "framework/ALock.h"

ASynchronized::ASynchronized(ALock& lock) : held(lock)
{
    held.lock();
}

ASynchronized::~ASynchronized()
{
    held.unlock();
}
