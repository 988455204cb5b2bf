// The Windows host's part of the run: Windows' clipboard, shell and window.

#include "platform/windows/WindowsSide.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/shell/SdlClipboard.h"
#include "platform/windows/WindowsSystem.h"

namespace windows {

shell::HostServices WindowsSide::services()
{
    shell::HostServices offered;
    offered.copyToClipboard = shell::copyToSdlClipboard;
    // This is windows::openLink, which itself refuses anything but web links.
    offered.openLink = openLink;
    // The asset's path is looked up when the page is asked for, not when the services are
    // collected; openInstalledFile then makes it absolute and returns false if no such file
    // exists.
    offered.openAboutPage = [] {
        return openInstalledFile(engine::FileUtils::getInstance()->fullPathForFilename(shell::kAboutPageAsset));
    };
    return offered;
}

std::string WindowsSide::windowIcon() const
{
    return shell::kWindowIconAsset;
}

void WindowsSide::toggleFullScreen(engine::SdlBackend& window)
{
    window.toggleFullscreen();
}

} // namespace windows
