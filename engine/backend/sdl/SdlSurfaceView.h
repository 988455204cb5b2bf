#pragma once

#include <SDL.h>

namespace engine {

// A surface that shares the pixels of a rectangle of another surface (no copy): drawing on it draws
// on that part of the other. Made again when the surface or the rectangle changes.
class SdlSurfaceView {
public:
    SdlSurfaceView() = default;
    ~SdlSurfaceView() { release(); }
    SdlSurfaceView(const SdlSurfaceView&) = delete;
    SdlSurfaceView& operator=(const SdlSurfaceView&) = delete;

    // The view of `area` (inside `surface`, 32 bits a pixel); null when it cannot be made.
    SDL_Surface* of(SDL_Surface* surface, const SDL_Rect& area);
    void release();

private:
    SDL_Surface* view = nullptr;
    void* pixels = nullptr;   // of the surface the view was made from
    SDL_Rect rect{};
};

} // namespace engine
