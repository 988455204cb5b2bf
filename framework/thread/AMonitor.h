#pragma once

#include <pthread.h>

#include "framework/thread/ALock.h"

// An ALock with a condition variable. Hold the lock (with ASynchronized on getLock()) around wait():
// waiting releases the lock and takes it again before returning. The lock must be held exactly once
// by the waiting thread, or waiting cannot release it for the thread that is to wake it.
class AMonitor {
public:
    AMonitor();
    virtual ~AMonitor();
    AMonitor(const AMonitor&) = delete;
    AMonitor& operator=(const AMonitor&) = delete;

    ALock& getLock() { return monitorLock; }

    bool wait();
    bool notify();      // wakes one waiting thread
    bool notifyAll();   // wakes every waiting thread

private:
    ALock monitorLock;
    pthread_cond_t condition;
};
