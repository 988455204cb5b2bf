#include "platform/desktop/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/common/WebLink.h"

extern char** environ;

namespace desktop {

BrowserLauncher::BrowserLauncher(std::string opener_) : opener(std::move(opener_)) {}

BrowserLauncher::~BrowserLauncher()
{
    // The openers hand the link on and end quickly; wait for them so none is left a zombie.
    for (const pid_t pid : running) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool BrowserLauncher::open(const std::string& link)
{
    reap();
    if (!isWebLink(link)) {
        engine::log("not opening \"%.80s\": only http and https links are opened", link.c_str());
        return false;
    }

    // posix_spawnp is fork and exec in one step: the argument vector goes to the opener as it is.
    std::string program = opener;
    std::string argument = link;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        engine::log("cannot start %s to open %s: %s", opener.c_str(), link.c_str(), std::strerror(error));
        return false;
    }
    running.push_back(pid);
    return true;
}

void BrowserLauncher::reap()
{
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](pid_t pid) {
                                     int status = 0;
                                     return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  running.end());
}

} // namespace desktop
