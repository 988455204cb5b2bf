#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlLinearStretch.h"

namespace engine {

// The filtered copies of the last frame's scaled images, kept for the next frame: a background or a
// picture that stays put is stretched once, not every frame. What a frame does not draw again is let
// go at the start of the frame after, and the copies kept never hold more bytes than the budget (the
// frame's own size), so the memory is at most one frame's.
class SdlStretchCache {
public:
    struct Key {
        std::uint64_t upload = 0;   // which pixels (SdlTextures' upload serial)
        SDL_Rect source{};
        int width = 0, height = 0;
        StretchSampling sampling;
    };

    SdlStretchCache() = default;
    ~SdlStretchCache();
    SdlStretchCache(const SdlStretchCache&) = delete;
    SdlStretchCache& operator=(const SdlStretchCache&) = delete;

    // The copy kept for `key`, or null.
    SDL_Surface* find(const Key& key);
    // A new surface of the key's size to stretch into, kept under `key`; null when none can be made
    // or it would go over the budget.
    SDL_Surface* add(const Key& key, std::uint32_t format);
    void setBudget(std::size_t bytes) { budget = bytes; }
    // Lets go of the copies not asked for since the last call.
    void nextFrame();

private:
    struct Entry {
        Key key;
        SDL_Surface* surface = nullptr;
        bool used = true;
    };
    std::vector<Entry> entries;
    std::size_t held = 0;     // bytes of the kept copies
    std::size_t budget = 0;
};

} // namespace engine
