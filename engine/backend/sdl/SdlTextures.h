#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture2D;

// Uploads Texture2D pixels into SDL textures of one renderer when they are first drawn, and again when
// their version changes (a text label re-rendered). The SDL_Texture* is hung on the Texture2D as its
// backend handle; the Texture2D destroys it when it dies. When the renderer goes first, every handle
// this uploader gave out is taken back, so no Texture2D is left holding a texture of a dead renderer.
//
// On the software renderer a texture is kept once: SDL's texture is a streaming one, whose pixels are
// its own surface's, the blit surface wraps those same pixels, and the Texture2D frees its decoded copy
// (reading it back from the SDL texture when asked). A GPU renderer keeps no copy to read back, so
// there the Texture2D keeps its pixels.
class SdlTextures {
public:
    // `format` is the SDL pixel format the textures are made in (the renderer's own, so the software
    // renderer blits without converting); a format without alpha is replaced by ARGB8888.
    SdlTextures(SDL_Renderer* renderer, std::uint32_t format);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // The SDL texture showing `texture`'s current pixels; null when it cannot be made (logged once).
    SDL_Texture* textureFor(const Texture2D& texture);
    // The same pixels as a surface in the textures' format, for blitting straight onto the software
    // renderer's surface; made on first use, dropped with the texture. `sdlTexture` is textureFor's.
    SDL_Surface* surfaceFor(const Texture2D& texture, SDL_Texture* sdlTexture);
    // True when every pixel of the texture is fully opaque: blending it unmodulated is a plain copy.
    bool isOpaque(SDL_Texture* sdlTexture) const;
    // A number no other upload of any uploader has had: it changes whenever the texture's pixels do.
    std::uint64_t uploadSerial(SDL_Texture* sdlTexture) const;
    std::size_t uploadedCount() const { return uploads.size(); }
    // Gives the memory of the decoded pixels let go since the last call back to the system, once
    // there is enough of it to matter (a scene's images, not a label's text).
    void returnReleasedMemory();

private:
    struct Upload {
        Texture2D* owner = nullptr;
        unsigned version = 0;
        SDL_Surface* surface = nullptr;   // made by surfaceFor
        void* pixels = nullptr;           // the software renderer's texture pixels, in `format`
        int pitch = 0;
        bool opaque = false;
        std::uint64_t serial = 0;
    };
    SDL_Texture* upload(const Texture2D& texture);
    bool fill(SDL_Texture* target, const std::vector<std::uint8_t>& rgba, int width, int height,
              Upload& entry) const;
    static void destroyHandle(void* handle);
    static std::vector<std::uint8_t> readBack(void* handle, int width, int height);
    static void forget(SDL_Texture* sdlTexture, Upload& upload);

    SDL_Renderer* renderer;
    std::uint32_t format;
    std::size_t releasedBytes = 0;   // decoded pixels and textures let go since returnReleasedMemory
    bool software = false;   // textures live in memory as surfaces that can be shared and read back
    std::unordered_map<SDL_Texture*, Upload> uploads;
};

} // namespace engine
