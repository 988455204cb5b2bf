/*
 * Hands web links and local pages to an opener program run as a child process, and learns from its
 * exit status whether that worked. open() and openPage() first collect the children that have
 * ended, then check their argument and go through spawn(), which adds the new child to the running
 * list. A result of true therefore means only that the opener started; a later failure reaches
 * onFailure from a following call or from the destructor.
 */
#include "platform/desktop/BrowserLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "platform/shell/WebLink.h"

extern char** environ;

namespace desktop {

BrowserLauncher::BrowserLauncher(std::string opener_) : opener(std::move(opener_)) {}

BrowserLauncher::~BrowserLauncher()
{
    // The openers hand the link on and end quickly; wait for them so none is left a zombie.
    for (const Running& opened : running) {
        int status = 0;
        pid_t ended = 0;
        // A signal can interrupt the blocking wait, so it is repeated until the child is collected
        // or the wait fails for another reason.
        while ((ended = waitpid(opened.pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (ended > 0)
            reportEnd(opened, status);
    }
}

void BrowserLauncher::failed(const std::string& what) const
{
    if (onFailure)
        onFailure(what);
}

void BrowserLauncher::reportEnd(const Running& opened, int status) const
{
    // Only a normal exit with status 0 is success. A child ended by a signal has no exit status to
    // log, hence the two messages below.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    failed(opened.what);
    if (WIFEXITED(status))
        engine::log("could not open %s: %s found no browser to show it (status %d)", opened.what.c_str(),
                    opener.c_str(), WEXITSTATUS(status));
    else
        engine::log("could not open %s: %s stopped", opened.what.c_str(), opener.c_str());
}

bool BrowserLauncher::spawn(const std::string& argument, const std::string& what)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // posix_spawnp is fork and exec in one step: the argument vector goes to the opener as it is.
    std::string program = opener;
    // The argument vector takes non-const pointers, so both strings are copied; no shell reads the
    // link, so an & in it has no special effect.
    std::string copy = argument;
    char* const arguments[] = {program.data(), copy.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The error number is the return value, not errno.
    if (error != 0) {
        engine::log("cannot start %s to open %s: %s", opener.c_str(), what.c_str(), std::strerror(error));
        failed(what);
        return false;
    }
    running.push_back(Running{pid, what});
    return true;
}

bool BrowserLauncher::open(const std::string& link)
{
    reap();
    // A refused link is only logged; onFailure is not called.
    if (!shell::isWebLink(link)) {
        engine::log("not opening \"%.80s\": only http and https links are opened", link.c_str());
        return false;
    }
    return spawn(link, link);
}

bool BrowserLauncher::openPage(const std::string& file)
{
    reap();
    std::error_code error;
    const std::filesystem::path page = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(page, error)) {
        engine::log("cannot open the page %s: it is not installed", file.c_str());
        failed(file);
        return false;
    }
    std::string url = "file://";
    for (const char c : page.string())
        url += c == '/' ? std::string("/") : shell::percentEncode(std::string_view(&c, 1));
    return spawn(url, page.string());
}

void BrowserLauncher::reap()
{
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [this](const Running& opened) {
                                     int status = 0;
                                     // WNOHANG keeps this from blocking: 0 means still running, so
                                     // the entry stays; a negative result drops it without a
                                     // report.
                                     const pid_t ended = waitpid(opened.pid, &status, WNOHANG);
                                     if (ended == 0)
                                         return false;
                                     if (ended > 0)
                                         reportEnd(opened, status);
                                     return true;
                                 }),
                  running.end());
}

} // namespace desktop
