/*
 * Holds stretched surfaces from frame to frame within a byte budget. A find that hits marks its
 * entry as used, add creates a surface for the caller to fill, and nextFrame frees the unmarked
 * entries and clears the other marks. The cache owns the surfaces, so callers must not free them.
 */
#include "engine/backend/sdl/SdlStretchCache.h"

namespace engine {

namespace {

bool same(const SdlStretchCache::Key& a, const SdlStretchCache::Key& b)
{
    return a.upload == b.upload && SDL_RectEquals(&a.source, &b.source) && a.width == b.width &&
           a.height == b.height && a.sampling.startX == b.sampling.startX && a.sampling.startY == b.sampling.startY &&
           a.sampling.stepX == b.sampling.stepX && a.sampling.stepY == b.sampling.stepY;
}

} // namespace

SdlStretchCache::~SdlStretchCache()
{
    for (Entry& entry : entries)
        SDL_FreeSurface(entry.surface);
}

SDL_Surface* SdlStretchCache::find(const Key& key)
{
    for (Entry& entry : entries) {
        if (same(entry.key, key)) {
            entry.used = true;
            return entry.surface;
        }
    }
    return nullptr;
}

SDL_Surface* SdlStretchCache::add(const Key& key, std::uint32_t format)
{
    const std::size_t bytes = static_cast<std::size_t>(key.width) * key.height * 4;
    // Nothing is evicted to make room, and the budget starts at 0, so setBudget has to come first.
    if (held + bytes > budget)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, format);
    if (!surface)
        return nullptr;
    SDL_SetSurfaceRLE(surface, 0);
    entries.push_back({key, surface, true});
    held += bytes;
    return surface;
}

void SdlStretchCache::nextFrame()
{
    std::size_t kept = 0;
    for (Entry& entry : entries) {
        if (entry.used) {
            entry.used = false;
            // Compacts in place: kept never passes the entry being read.
            entries[kept++] = entry;
        } else {
            held -= static_cast<std::size_t>(entry.surface->w) * entry.surface->h * 4;
            SDL_FreeSurface(entry.surface);
        }
    }
    entries.resize(kept);
}

} // namespace engine
