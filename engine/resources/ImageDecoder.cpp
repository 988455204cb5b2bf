#include "engine/resources/ImageDecoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/resources/PngFile.h"
#include "engine/resources/WebpCheck.h"

namespace engine {

namespace {

// Copies a surface that is already RGBA32 into a tightly packed buffer (surfaces pad their rows).
void copyRows(const SDL_Surface& surface, DecodedImage& image)
{
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
    image.width = surface.w;
    image.height = surface.h;
    const auto* source = static_cast<const std::uint8_t*>(surface.pixels);
    // Unpadded rows (what SDL_image gives) are one block: one copy, without zeroing the buffer first.
    if (static_cast<std::size_t>(surface.pitch) == rowBytes) {
        image.rgba.assign(source, source + rowBytes * static_cast<std::size_t>(surface.h));
        return;
    }
    image.rgba.resize(rowBytes * static_cast<std::size_t>(surface.h));
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(row), rowBytes);
}

} // namespace

// Surfaces need neither a window nor SDL_Init(SDL_INIT_VIDEO), so this works under the null backend.
bool decodeImage(const std::vector<unsigned char>& fileBytes, DecodedImage& image)
{
    if (fileBytes.empty() || fileBytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    if (!isDecodableImage(fileBytes))  // only whole PNGs or lossless WebPs of a size a texture can have
        return false;

    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream)
        return false;
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded)
        return false;

    // PNGs and WebPs with alpha come out of SDL_image as RGBA32 already; SDL's generic conversion
    // would copy every pixel through its blitter for nothing.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba)
            return false;
    }

    bool ok = rgba->w > 0 && rgba->h > 0;
    if (ok) {
        SDL_LockSurface(rgba);
        copyRows(*rgba, image);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

bool encodePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != rowBytes * static_cast<std::size_t>(height))
        return false;

    // SDL only reads the pixels here; the const_cast is for its C interface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, static_cast<int>(rowBytes),
        SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool ok = savePngFile(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
