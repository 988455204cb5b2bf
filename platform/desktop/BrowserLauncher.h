#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace desktop {

// Opens web links with the desktop's opener (xdg-open), started directly with the link as its one
// argument: no shell ever sees the address. The opener runs on its own; finished ones are reaped
// on later calls and when the launcher ends.
class BrowserLauncher {
public:
    explicit BrowserLauncher(std::string opener = "xdg-open");
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // Refuses anything isWebLink() refuses. False (and one log line) when the opener cannot be
    // started.
    bool open(const std::string& link);
    // Collects openers that have finished.
    void reap();
    std::size_t runningCount() const { return running.size(); }

private:
    std::string opener;
    std::vector<pid_t> running;
};

} // namespace desktop
