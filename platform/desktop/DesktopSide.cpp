#include "platform/desktop/DesktopSide.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/UserDefault.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlNativeWindowSize.h"
#include "engine/director/Director.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/shell/SdlClipboard.h"
#include "platform/desktop/QuietLibraries.h"
#include "platform/desktop/WindowPlacement.h"

namespace desktop {

namespace {

SDL_Window* windowOf(engine::SdlBackend& window)
{
    return SDL_RenderGetWindow(window.sdlRenderer());
}

// The part of the first screen a window may take (without the panels), in pixels; nothing when
// there is no screen to ask.
std::optional<std::pair<int, int>> usableScreenSize()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::nullopt;
    SDL_Rect bounds{};
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known)
        return std::nullopt;
    return std::make_pair(bounds.w, bounds.h);
}

} // namespace

// On Linux a window needs an X or Wayland display: without one SDL falls through to a driver that
// shows nothing. A video driver named on purpose (SDL_VIDEODRIVER) is the person's choice.
std::string DesktopSide::whyNoWindow() const
{
#if defined(__linux__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return {};
    }
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "--video none or --video offscreen runs without one";
#else
    return {};
#endif
}

shell::HostServices DesktopSide::services()
{
    shell::HostServices offered;
    offered.copyToClipboard = shell::copyToSdlClipboard;
    offered.openLink = [this](const std::string& link) { return browser.open(link); };
    offered.openAboutPage = [this]() {
        return browser.openPage(engine::FileUtils::getInstance()->fullPathForFilename(shell::kAboutPageAsset));
    };
    return offered;
}

void DesktopSide::tellPlayerWith(std::function<void(const std::string& notice)> tell)
{
    if (!tell) {
        browser.setOnFailure(nullptr);
        return;
    }
    browser.setOnFailure([tell = std::move(tell)](const std::string& what) {
        const bool ja = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
        tell((ja ? "ブラウザーが開けませんでした。ページの場所：\n" : "No browser opened. The page is at\n") + what);
    });
}

std::string DesktopSide::windowIcon() const
{
    return shell::kWindowIconAsset;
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
    WindowPlacement opened = asked.atLeastMinimum();
    // A size remembered on a larger screen (or written by hand) opens on this one whole.
    if (const std::optional<std::pair<int, int>> screen = usableScreenSize(); screen && !sizeGiven)
        opened = opened.within(screen->first, screen->second);
    if (opened.width != asked.width || opened.height != asked.height)
    {
        if (opened.width < asked.width || opened.height < asked.height)
            engine::log("a window of %d x %d does not fit the screen; opening it at %d x %d", asked.width,
                        asked.height, opened.width, opened.height);
        else
            engine::log("a window of %d x %d is below the smallest one, %d x %d, whose texts can be read; "
                        "opening it at %d x %d",
                        asked.width, asked.height, WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight,
                        opened.width, opened.height);
    }
    width = openedWidth = opened.width;
    height = openedHeight = opened.height;
    return fullScreen;
}

// Below half the design size the texts cannot be read.
void DesktopSide::windowOpened(engine::SdlBackend& opened)
{
    SDL_SetWindowMinimumSize(windowOf(opened), WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
    window = &opened;
}

// The window's size and full screen go with the settings, for the next run.
void DesktopSide::windowClosing(engine::SdlBackend& closing)
{
    window = nullptr;
    SDL_Window* const shown = windowOf(closing);
    WindowPlacement placement{openedWidth, openedHeight, false};
    placement.fullScreen = (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!placement.fullScreen)   // full screen, the window's own size is the one it had before
        SDL_GetWindowSize(shown, &placement.width, &placement.height);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    placement.atLeastMinimum().store(*settings);
    settings->flush();
}

void DesktopSide::toggleFullScreen(engine::SdlBackend& shown)
{
    shown.toggleFullscreen();
}

// Full screen must be had whole or not at all. Where the switch (F11 or Alt+Enter) has not given the
// window the screen a second later (no window manager to do it: SDL then draws for the screen's size
// into the small window, a black screen no key brings back), the window goes back to what it was,
// and no size it did not get is remembered.
void DesktopSide::checkFullScreen()
{
    SDL_Window* const shown = window ? windowOf(*window) : nullptr;
    engine::Director* const director = engine::Director::getInstanceIfAny();
    if (!shown || !director)
        return;
    const unsigned long frame = director->getTotalFrames();
    const bool full = (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full && !wasFullScreen)
        fullScreenCheckFrame = frame + kFullScreenCheckFrames;
    if (!full) {
        SDL_GetWindowSize(shown, &openedWidth, &openedHeight);
        fullScreenCheckFrame = 0;
    }
    wasFullScreen = full;
    if (fullScreenCheckFrame == 0 || frame < fullScreenCheckFrame)
        return;
    fullScreenCheckFrame = 0;
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    const std::optional<std::pair<int, int>> real = engine::nativeWindowSize(shown);
    if (!real || *real == std::make_pair(width, height))
        return;
    engine::logOnce("full-screen", "full screen is not available here; the window stays as it was");
    SDL_SetWindowFullscreen(shown, 0);
    SDL_SetWindowSize(shown, openedWidth, openedHeight);
    wasFullScreen = false;
}

void DesktopSide::beforeSound()
{
    quietAudioLibrary();
}

// Openers that have finished are collected, so none lingers for the rest of the run; a switch to
// full screen is looked at once it had time to take effect.
void DesktopSide::afterFrame()
{
    browser.reap();
    checkFullScreen();
}

} // namespace desktop
