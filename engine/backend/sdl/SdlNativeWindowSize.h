#pragma once

#include <optional>
#include <utility>

struct SDL_Window;

namespace engine {

// The size of the window as its display server has it, in pixels, where that can be asked (X11).
// SDL reports the size it asked for, which a server without a window manager may not have given
// (full screen there leaves the window as it was). Nothing where the server cannot be asked.
std::optional<std::pair<int, int>> nativeWindowSize(SDL_Window* window);
// The window's id on its display server (an X11 window), by which outside tools can reach it; nothing
// where there is none to give.
std::optional<unsigned long> nativeWindowId(SDL_Window* window);

} // namespace engine
