/*
 * Forks a batch of children, holds them at a shared pipe until the whole batch exists, then folds
 * their exit statuses into one bool.
 */
#include "support/ForkedWriters.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

bool runInChildProcesses(int count, const std::function<bool(int index)>& body)
{
    int start[2];
    if (::pipe(start) != 0)
        return false;
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        // Without closing this inherited write end, the child's own read would never reach end of
        // file.
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            const bool started = ::read(start[0], &go, 1) == 0;   // the parent closed its end: all forked
            ::_exit(started && body(index) ? 0 : 1);
        }
        if (child > 0)
            children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    bool allDone = static_cast<int>(children.size()) == count;
    for (const pid_t child : children) {
        int status = 0;
        // waitpid comes first in the chain, so every child is reaped even after one has failed.
        allDone = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allDone;
    }
    return allDone;
}

} // namespace testsupport
