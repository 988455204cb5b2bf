#include "engine/backend/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// The uploaders whose renderers are alive (usually one). A texture that outlives its renderer has had
// its handle taken back already.
std::vector<SdlTextures*> liveUploaders;

bool allOpaque(const std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255)
            return false;
    }
    return true;
}

// Art keeps its transparency only in a format with an alpha channel; a window surface's own format
// (XRGB) has none, and a texture made in it would draw every glow and edge as an opaque square.
std::uint32_t withAlpha(std::uint32_t format)
{
    return SDL_BITSPERPIXEL(format) == 32 && SDL_ISPIXELFORMAT_ALPHA(format) ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer_, std::uint32_t format_)
    : renderer(renderer_), format(withAlpha(format_))
{
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    liveUploaders.push_back(this);
}

SdlTextures::~SdlTextures()
{
    // Take every handle back before the renderer (and with it every SDL texture) goes away.
    std::unordered_map<SDL_Texture*, Upload> remaining;
    remaining.swap(uploads);
    for (auto& [sdlTexture, upload] : remaining) {
        upload.owner->setBackendHandle(nullptr, nullptr);   // reads released pixels back first
        forget(sdlTexture, upload);
    }
    liveUploaders.erase(std::find(liveUploaders.begin(), liveUploaders.end(), this));
}

void SdlTextures::destroyHandle(void* handle)
{
    // Called by a dying (or re-handled) Texture2D. Only a texture still registered belongs to a live
    // renderer; the others were destroyed with theirs.
    auto* sdlTexture = static_cast<SDL_Texture*>(handle);
    for (SdlTextures* uploader : liveUploaders) {
        const auto found = uploader->uploads.find(sdlTexture);
        if (found != uploader->uploads.end()) {
            int width = 0, height = 0;
            if (SDL_QueryTexture(sdlTexture, nullptr, nullptr, &width, &height) == 0)
                uploader->releasedBytes += static_cast<std::size_t>(width) * height * 4;
            forget(sdlTexture, found->second);
            uploader->uploads.erase(found);
            return;
        }
    }
}

void SdlTextures::forget(SDL_Texture* sdlTexture, Upload& upload)
{
    if (upload.surface)
        SDL_FreeSurface(upload.surface);
    upload.surface = nullptr;
    SDL_DestroyTexture(sdlTexture);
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
        const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        target = SDL_CreateTexture(renderer, format, access, width, height);
        if (!target) {
            logOnce("sdl-texture:" + texture.getName(), "cannot make a texture for %s: %s",
                    texture.getName().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        // Drawn smaller or larger than its pixels, a texture is filtered, on every renderer.
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    }

    if (reusable && target == current) {
        Upload& stale = uploads[current];
        if (stale.surface)
            SDL_FreeSurface(stale.surface);   // the pixels change
        stale.surface = nullptr;
    }
    static std::uint64_t uploadCount = 0;
    Upload entry{owner, texture.getVersion(), nullptr, nullptr, 0, allOpaque(rgba), ++uploadCount};
    const bool kept = fill(target, rgba, width, height, entry);

    if (target != current) {
        owner->setBackendHandle(target, &SdlTextures::destroyHandle);
        // Whether or not the swap called the old handle's destroy function, the old texture goes.
        const auto old = reusable ? uploads.find(current) : uploads.end();
        if (old != uploads.end()) {
            forget(current, old->second);
            uploads.erase(old);
        }
    }
    uploads[target] = entry;
    if (kept) {
        releasedBytes += rgba.size();
        owner->releasePixels(&SdlTextures::readBack);   // `rgba` is dangling from here on
    }
    return target;
}

bool SdlTextures::fill(SDL_Texture* target, const std::vector<std::uint8_t>& rgba, int width, int height,
                       Upload& entry) const
{
    if (software) {
        // The software renderer's streaming texture hands out its surface's own pixels, which stay put
        // for the texture's life: they are the one copy kept.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(target, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format, pixels, pitch);
            SDL_UnlockTexture(target);
            entry.pixels = pixels;
            entry.pitch = pitch;
            return true;
        }
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(target, nullptr, rgba.data(), width * 4);
        return false;
    }
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format, converted.data(),
                      width * 4);
    SDL_UpdateTexture(target, nullptr, converted.data(), width * 4);
    return false;
}

std::vector<std::uint8_t> SdlTextures::readBack(void* handle, int width, int height)
{
    auto* sdlTexture = static_cast<SDL_Texture*>(handle);
    Uint32 textureFormat = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(sdlTexture, &textureFormat, nullptr, nullptr, nullptr) != 0
        || SDL_LockTexture(sdlTexture, nullptr, &pixels, &pitch) != 0)
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, textureFormat, pixels, pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_UnlockTexture(sdlTexture);
    return rgba;
}

void SdlTextures::returnReleasedMemory()
{
    // Decoded images are big and short-lived, and glibc's malloc serves them from its heap once one
    // has been freed: freed in between the textures that stay, their pages stay resident for good.
    constexpr std::size_t kWorthReturning = 1 << 20;
    if (releasedBytes < kWorthReturning)
        return;
    releasedBytes = 0;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool SdlTextures::isOpaque(SDL_Texture* sdlTexture) const
{
    const auto found = uploads.find(sdlTexture);
    return found != uploads.end() && found->second.opaque;
}

std::uint64_t SdlTextures::uploadSerial(SDL_Texture* sdlTexture) const
{
    const auto found = uploads.find(sdlTexture);
    return found != uploads.end() ? found->second.serial : 0;
}

SDL_Surface* SdlTextures::surfaceFor(const Texture2D& texture, SDL_Texture* sdlTexture)
{
    const auto found = uploads.find(sdlTexture);
    if (found == uploads.end())
        return nullptr;
    Upload& entry = found->second;
    if (entry.surface)
        return entry.surface;
    const int width = texture.getPixelsWide(), height = texture.getPixelsHigh();
    if (entry.pixels) {
        // The same pixels as the SDL texture's, not a copy.
        entry.surface = SDL_CreateRGBSurfaceWithFormatFrom(entry.pixels, width, height, 32, entry.pitch, format);
    } else {
        entry.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        if (entry.surface)
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, texture.getPixels().data(), width * 4,
                              format, entry.surface->pixels, entry.surface->pitch);
    }
    if (!entry.surface)
        return nullptr;
    SDL_SetSurfaceRLE(entry.surface, 0);
    SDL_SetSurfaceBlendMode(entry.surface, SDL_BLENDMODE_BLEND);
    return entry.surface;
}

} // namespace engine
