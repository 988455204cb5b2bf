/*
 * Pairs a condition variable with the monitor's own lock and reports pthread results as true or
 * false.
 */
#include "framework/thread/AMonitor.h"

#include <stdexcept>

AMonitor::AMonitor()
{
    if (pthread_cond_init(&condition, nullptr) != 0)
        throw std::runtime_error("AMonitor: cannot create the condition variable");
}

AMonitor::~AMonitor()
{
    pthread_cond_destroy(&condition);
}

bool AMonitor::wait()
{
    // POSIX allows a wakeup without a notify, so callers recheck their condition.
    return pthread_cond_wait(&condition, monitorLock.nativeHandle()) == 0;
}

bool AMonitor::notify()
{
    return pthread_cond_signal(&condition) == 0;
}

bool AMonitor::notifyAll()
{
    return pthread_cond_broadcast(&condition) == 0;
}
