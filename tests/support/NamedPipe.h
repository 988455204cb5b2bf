#pragma once

// Named pipes in place of data files: opening one for reading waits for a writer, so a test that
// meets a regression must not hang with it.

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline bool makeNamedPipe(const std::string& path)
{
    return mkfifo(path.c_str(), 0600) == 0;
}

// Runs `work` and answers whether it finished within a few seconds. If it is still waiting on the
// pipe then, a writer and a reader open the pipe for a moment to let it go, and the answer is false.
inline bool finishesWithoutWaitingOn(const std::string& pipe, const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int round = 0; round < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
         ++round) {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        if (reader >= 0)
            ::close(reader);
    }
    done.wait();
    return false;
}

} // namespace testsupport
