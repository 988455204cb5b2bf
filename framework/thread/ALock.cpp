/*
 * Wraps a POSIX recursive mutex that lives as long as its object, turning pthread result codes
 * into true or false.
 */
#include "framework/thread/ALock.h"

#include <stdexcept>

ALock::ALock()
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0)
        throw std::runtime_error("ALock: cannot create mutex attributes");
    const bool recursive = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0;
    const bool created = recursive && pthread_mutex_init(&mutex, &attributes) == 0;
    // The attributes matter only while the mutex is made, so they are destroyed before the throw
    // too.
    pthread_mutexattr_destroy(&attributes);
    if (!created)
        throw std::runtime_error("ALock: the recursive mutex type is not available");
}

ALock::~ALock()
{
    pthread_mutex_destroy(&mutex);
}

bool ALock::lock()
{
    return pthread_mutex_lock(&mutex) == 0;
}

bool ALock::unlock()
{
    return pthread_mutex_unlock(&mutex) == 0;
}
