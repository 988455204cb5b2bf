#include "platform/desktop/DesktopSide.h"

#include <SDL.h>

#include <optional>

#include "engine/app/UserDefault.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/desktop/QuietLibraries.h"
#include "platform/desktop/WindowPlacement.h"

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

SDL_Window* windowOf(engine::SdlBackend& window)
{
    return SDL_RenderGetWindow(window.sdlRenderer());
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
    bool fullScreen = false;
    if (!sizeGiven) {
        if (const std::optional<WindowPlacement> saved = WindowPlacement::load(*engine::UserDefault::getInstance())) {
            width = saved->width;
            height = saved->height;
            fullScreen = saved->fullScreen;
        }
    }
    const WindowPlacement asked{width, height, fullScreen};
    const WindowPlacement opened = asked.atLeastMinimum();
    if (opened.width != asked.width || opened.height != asked.height)
        engine::log("a window of %d x %d cannot be read; opening it at %d x %d", asked.width, asked.height,
                    opened.width, opened.height);
    width = openedWidth = opened.width;
    height = openedHeight = opened.height;
    return fullScreen;
}

// Below half the design size the texts cannot be read.
void DesktopSide::windowOpened(engine::SdlBackend& window)
{
    SDL_SetWindowMinimumSize(windowOf(window), WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
}

// The window's size and full screen go with the settings, for the next run.
void DesktopSide::windowClosing(engine::SdlBackend& window)
{
    SDL_Window* const shown = windowOf(window);
    WindowPlacement placement{openedWidth, openedHeight, false};
    placement.fullScreen = (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!placement.fullScreen)   // full screen, the window's own size is the one it had before
        SDL_GetWindowSize(shown, &placement.width, &placement.height);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    placement.atLeastMinimum().store(*settings);
    settings->flush();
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
