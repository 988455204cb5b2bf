/*
 * Wraps a rectangle of a surface's pixels as a surface of its own, reused while pixel address,
 * rectangle, pitch and format stay the same.
 */
#include "engine/backend/sdl/SdlSurfaceView.h"

namespace engine {

SDL_Surface* SdlSurfaceView::of(SDL_Surface* surface, const SDL_Rect& area)
{
    if (view && pixels == surface->pixels && SDL_RectEquals(&rect, &area) && view->pitch == surface->pitch &&
        view->format->format == surface->format->format)
        return view;
    release();
    auto* first = static_cast<Uint8*>(surface->pixels) + area.y * surface->pitch + area.x * 4;
    // The parent's pitch steps over its full rows; freeing the view leaves these pixels alone.
    view = SDL_CreateRGBSurfaceWithFormatFrom(first, area.w, area.h, 32, surface->pitch, surface->format->format);
    pixels = surface->pixels;
    rect = area;
    return view;
}

void SdlSurfaceView::release()
{
    if (view)
        SDL_FreeSurface(view);
    view = nullptr;
    pixels = nullptr;
}

} // namespace engine
