#pragma once

#include <pthread.h>

// A recursive mutex: the thread that holds it may lock it again, and every lock needs its own unlock.
// Built on a POSIX mutex of the recursive type, so an unlock by a thread that does not hold the lock
// is refused (answers false) instead of corrupting the lock.
class ALock {
public:
    // Throws std::runtime_error when the platform refuses the recursive mutex type.
    ALock();
    virtual ~ALock();
    ALock(const ALock&) = delete;
    ALock& operator=(const ALock&) = delete;

    bool lock();
    bool unlock();

    // The underlying mutex, for the monitor's condition variable.
    pthread_mutex_t* nativeHandle() { return &mutex; }

private:
    pthread_mutex_t mutex;
};
