#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// Uploads Texture2D pixels into SDL textures of one renderer when they are first drawn, and again when
// their version changes (a text label re-rendered). The SDL_Texture* is hung on the Texture2D as its
// backend handle; the Texture2D destroys it when it dies. When the renderer goes first, every handle
// this uploader gave out is taken back, so no Texture2D is left holding a texture of a dead renderer.
class SdlTextures {
public:
    // `format` is the SDL pixel format the textures are made in (the renderer's own, so the software
    // renderer blits without converting).
    SdlTextures(SDL_Renderer* renderer, std::uint32_t format);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // The SDL texture showing `texture`'s current pixels; null when it cannot be made (logged once).
    SDL_Texture* textureFor(const Texture2D& texture);
    std::size_t uploadedCount() const { return uploads.size(); }

private:
    struct Upload {
        Texture2D* owner;
        unsigned version;
    };
    SDL_Texture* upload(const Texture2D& texture);
    static void destroyHandle(void* handle);

    SDL_Renderer* renderer;
    std::uint32_t format;
    std::unordered_map<SDL_Texture*, Upload> uploads;
};

} // namespace engine
