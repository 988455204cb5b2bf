/*
 * Uploads the sprite image once as a texture, then each frame clears, copies it to every position
 * of its own SpriteField and presents. The renderer is borrowed from the target's backend, so
 * tearDown has to run while that backend still exists.
 */
#include "PlainSdlContender.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"

bool PlainSdlContender::setUp(const BenchTarget& target, std::size_t sprites)
{
    renderer = target.backend->sdlRenderer();
    // As a program of its own would load it: a surface, then a texture in the renderer's best format.
    auto pixels = SpriteField::spritePixels();
    // The surface borrows the memory of pixels, so the vector must outlive it; the texture gets
    // its own copy.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SpriteField::kSpriteSize,
                                                            SpriteField::kSpriteSize, 32,
                                                            SpriteField::kSpriteSize * 4, SDL_PIXELFORMAT_RGBA32);
    texture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
    SDL_FreeSurface(image);
    if (!texture)
        return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    field = std::make_unique<SpriteField>(sprites);
    return true;
}

void PlainSdlContender::frame()
{
    field->step();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const float half = SpriteField::kSpriteSize / 2.0f;
    for (std::size_t i = 0; i < field->size(); ++i) {
        // The field gives centres with y up, SDL wants the top left corner with y down: centre
        // (100, 200) becomes 96 and 960 - 200 - 4 = 756.
        const SDL_FRect target{field->x[i] - half, SpriteField::kFrameHeight - field->y[i] - half,
                               static_cast<float>(SpriteField::kSpriteSize),
                               static_cast<float>(SpriteField::kSpriteSize)};
        SDL_RenderCopyExF(renderer, texture, nullptr, &target, 0, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
}

void PlainSdlContender::tearDown()
{
    // Null when setUp failed or was not called.
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
    field.reset();
}
