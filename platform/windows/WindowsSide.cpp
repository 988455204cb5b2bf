// The Windows host's part of the run: Windows' clipboard, shell and window.

#include "platform/windows/WindowsSide.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/windows/WindowsSystem.h"

namespace windows {

namespace {

constexpr const char* kWindowIcon = "desktop/quibo.png";
constexpr const char* kAboutPage = "desktop/about.html";

bool copyToClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log("cannot copy to the clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

shell::HostServices WindowsSide::services()
{
    shell::HostServices offered;
    offered.copyToClipboard = copyToClipboard;
    offered.openLink = openLink;
    offered.openAboutPage = [] {
        return openInstalledFile(engine::FileUtils::getInstance()->fullPathForFilename(kAboutPage));
    };
    return offered;
}

std::string WindowsSide::windowIcon() const
{
    return kWindowIcon;
}

void WindowsSide::toggleFullScreen(engine::SdlBackend& window)
{
    window.toggleFullscreen();
}

} // namespace windows
