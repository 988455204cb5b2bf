// The desktop run's browser launcher on Windows: links and pages go to the shell (ShellExecuteW),
// which hands them to the player's browser and returns at once, so there is nothing to wait for.

#include "platform/common/BrowserLauncher.h"

#include "platform/windows/WindowsSystem.h"

namespace desktop {

BrowserLauncher::BrowserLauncher(std::string opener_) : opener(std::move(opener_)) {}

BrowserLauncher::~BrowserLauncher() = default;

bool BrowserLauncher::open(const std::string& link)
{
    return windows::openLink(link);
}

bool BrowserLauncher::openPage(const std::string& file)
{
    return windows::openInstalledFile(file);
}

void BrowserLauncher::reap() {}

} // namespace desktop
