#include "engine/backend/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// The uploaders whose renderers are alive (usually one). A texture that outlives its renderer has had
// its handle taken back already.
std::vector<SdlTextures*> liveUploaders;

} // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer_, std::uint32_t format_) : renderer(renderer_), format(format_)
{
    liveUploaders.push_back(this);
}

SdlTextures::~SdlTextures()
{
    // Take every handle back before the renderer (and with it every SDL texture) goes away.
    std::unordered_map<SDL_Texture*, Upload> remaining;
    remaining.swap(uploads);
    for (auto& [sdlTexture, upload] : remaining) {
        upload.owner->setBackendHandle(nullptr, nullptr);
        SDL_DestroyTexture(sdlTexture);
    }
    liveUploaders.erase(std::find(liveUploaders.begin(), liveUploaders.end(), this));
}

void SdlTextures::destroyHandle(void* handle)
{
    // Called by a dying (or re-handled) Texture2D. Only a texture still registered belongs to a live
    // renderer; the others were destroyed with theirs.
    auto* sdlTexture = static_cast<SDL_Texture*>(handle);
    for (SdlTextures* uploader : liveUploaders) {
        if (uploader->uploads.erase(sdlTexture) > 0) {
            SDL_DestroyTexture(sdlTexture);
            return;
        }
    }
}

SDL_Texture* SdlTextures::textureFor(const Texture2D& texture)
{
    auto* sdlTexture = static_cast<SDL_Texture*>(texture.getBackendHandle());
    if (sdlTexture) {
        const auto found = uploads.find(sdlTexture);
        if (found != uploads.end() && found->second.version == texture.getVersion())
            return sdlTexture;
    }
    return upload(texture);
}

SDL_Texture* SdlTextures::upload(const Texture2D& texture)
{
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    const auto& rgba = texture.getPixels();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return nullptr;

    auto* owner = const_cast<Texture2D*>(&texture);  // the handle is a cache beside the pixels
    auto* current = static_cast<SDL_Texture*>(texture.getBackendHandle());
    const bool reusable = current && uploads.count(current) > 0;
    int currentWidth = 0, currentHeight = 0;
    if (reusable)
        SDL_QueryTexture(current, nullptr, nullptr, &currentWidth, &currentHeight);

    SDL_Texture* target = current;
    if (!reusable || currentWidth != width || currentHeight != height) {
        target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!target) {
            logOnce("sdl-texture:" + texture.getName(), "cannot make a texture for %s: %s",
                    texture.getName().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    }

    std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format, converted.data(),
                      width * 4);
    SDL_UpdateTexture(target, nullptr, converted.data(), width * 4);

    if (target != current) {
        owner->setBackendHandle(target, &SdlTextures::destroyHandle);
        // Whether or not the swap called the old handle's destroy function, the old texture goes.
        if (reusable && uploads.erase(current) > 0)
            SDL_DestroyTexture(current);
    }
    uploads[target] = Upload{owner, texture.getVersion()};
    return target;
}

} // namespace engine
