#include "platform/desktop/DesktopSide.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/desktop/QuietLibraries.h"

namespace desktop {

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

shell::HostServices DesktopSide::services()
{
    shell::HostServices offered;
    offered.copyToClipboard = copyToClipboard;
    offered.openLink = [this](const std::string& link) { return browser.open(link); };
    offered.openAboutPage = [this]() {
        return browser.openPage(engine::FileUtils::getInstance()->fullPathForFilename(kAboutPage));
    };
    return offered;
}

std::string DesktopSide::windowIcon() const
{
    return kWindowIcon;
}

bool DesktopSide::placeWindow(int& width, int& height, bool sizeGiven)
{
    return keptWindow.place(width, height, sizeGiven);
}

void DesktopSide::windowOpened(engine::SdlBackend& window)
{
    keptWindow.opened(window);
}

void DesktopSide::windowClosing(engine::SdlBackend& window)
{
    keptWindow.closing(window);
}

void DesktopSide::toggleFullScreen(engine::SdlBackend& window)
{
    window.toggleFullscreen();
}

void DesktopSide::beforeSound()
{
    quietAudioLibrary();
}

// Openers that have finished are collected, so none lingers for the rest of the run.
void DesktopSide::afterFrame()
{
    browser.reap();
}

} // namespace desktop
