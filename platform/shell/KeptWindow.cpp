// A game window kept between runs in the settings: its size and full screen.

#include "platform/shell/KeptWindow.h"

#include <SDL.h>

#include <optional>

#include "engine/app/UserDefault.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace shell {

namespace {

SDL_Window* windowOf(engine::SdlBackend& window)
{
    return SDL_RenderGetWindow(window.sdlRenderer());
}

} // namespace

bool KeptWindow::place(int& width, int& height, bool sizeGiven)
{
    bool fullScreen = false;
    // A size given by the caller wins over the saved placement as a whole: fullScreen then stays
    // false too.
    if (!sizeGiven) {
        if (const std::optional<WindowPlacement> saved = WindowPlacement::load(*engine::UserDefault::getInstance())) {
            width = saved->width;
            height = saved->height;
            fullScreen = saved->fullScreen;
        }
    }
    const WindowPlacement asked{width, height, fullScreen};
    // The minimum applies to a saved size as well as to one asked for.
    const WindowPlacement opened = asked.atLeastMinimum();
    if (opened.width != asked.width || opened.height != asked.height)
        engine::log("a window of %d x %d cannot be read; opening it at %d x %d", asked.width, asked.height,
                    opened.width, opened.height);
    // closing() falls back on these two values, so place() has to run before it.
    width = openedWidth = opened.width;
    height = openedHeight = opened.height;
    return fullScreen;
}

void KeptWindow::opened(engine::SdlBackend& window) const
{
    SDL_SetWindowMinimumSize(windowOf(window), WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
}

void KeptWindow::closing(engine::SdlBackend& window) const
{
    SDL_Window* const shown = windowOf(window);
    WindowPlacement placement{openedWidth, openedHeight, false};
    // SDL's desktop full screen flag contains this bit too, so both kinds of full screen count.
    // The size then stays the one place() chose, and the display's size is not stored as the
    // window's.
    placement.fullScreen = (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!placement.fullScreen)   // full screen, the window's own size is the one it had before
        SDL_GetWindowSize(shown, &placement.width, &placement.height);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    placement.atLeastMinimum().store(*settings);
    // store() only hands the values to the settings object; the flush is asked for here because
    // the run is about to end.
    settings->flush();
}

} // namespace shell
