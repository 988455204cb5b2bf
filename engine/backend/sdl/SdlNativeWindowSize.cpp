/*
 * Gets the window's X11 handles from SDL and asks Xlib itself for the size; built without
 * QUIBO_HAVE_X11, both functions answer nothing.
 */
#include "engine/backend/sdl/SdlNativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef QUIBO_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace engine {

std::optional<std::pair<int, int>> nativeWindowSize(SDL_Window* window)
{
#ifdef QUIBO_HAVE_X11
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version first and fails when it is not filled in.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        // Xlib answers zero on failure, which falls through to nullopt.
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0)
            return std::make_pair(attributes.width, attributes.height);
    }
#else
    (void)window;
#endif
    return std::nullopt;
}

std::optional<unsigned long> nativeWindowId(SDL_Window* window)
{
#ifdef QUIBO_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // info.info is a union, so x11 may be read only once the subsystem is known.
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#else
    (void)window;
#endif
    return std::nullopt;
}

} // namespace engine
