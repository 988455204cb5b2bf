#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace desktop {

// Opens web links with the desktop's opener (xdg-open), started directly with the link as its one
// argument: no shell ever sees the address. The opener runs on its own, its output kept off the
// terminal (xdg-open says a lot when no browser is found); finished ones are reaped on later calls
// and when the launcher ends, and one that failed is reported in one line and to `onFailure` (the
// player is told on screen where the page is).
class BrowserLauncher {
public:
    explicit BrowserLauncher(std::string opener = "xdg-open");
    // Hears of every link or page that no browser showed: the opener could not start, found no
    // browser, or the page is not installed. The argument is the link, or the page's file.
    void setOnFailure(std::function<void(const std::string& what)> hook) { onFailure = std::move(hook); }
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // Refuses anything isWebLink() refuses. False (and one log line) when the opener cannot be
    // started.
    bool open(const std::string& link);
    // Opens a page installed with the game (an HTML file); false when the file is not there.
    bool openPage(const std::string& file);
    // Collects openers that have finished.
    void reap();
    std::size_t runningCount() const { return running.size(); }

private:
    struct Running {
        pid_t pid;
        std::string what;
    };
    bool spawn(const std::string& argument, const std::string& what);
    void reportEnd(const Running& opened, int status) const;

    void failed(const std::string& what) const;

    std::string opener;
    std::vector<Running> running;
    std::function<void(const std::string&)> onFailure;
};

} // namespace desktop
