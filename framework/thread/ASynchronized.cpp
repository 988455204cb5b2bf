/*
 * Ties one lock and its matching unlock to a scope.
 */
#include "framework/thread/ASynchronized.h"

#include "framework/thread/ALock.h"

ASynchronized::ASynchronized(ALock& lock) : held(lock)
{
    held.lock();
}

ASynchronized::~ASynchronized()
{
    held.unlock();
}
