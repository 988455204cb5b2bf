/*
 * Decodes two image files into one common pixel layout and compares them position by position. The
 * apart fraction and the difference picture rest on the same pixel test, so what is painted red is
 * what is counted. Pixels are only walked once both surfaces have loaded and their sizes match.
 */
#include "support/PictureCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace picturetest {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr load(const std::string& path)
{
    // RGBA32 fixes the byte order as R, G, B, A whatever the file held, which pixelAt's four-byte
    // steps rely on. A failed load passes through as null, since SDL_FreeSurface ignores null.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return SurfacePtr(rgba, &SDL_FreeSurface);
}

const Uint8* pixelAt(const SDL_Surface& surface, int x, int y)
{
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
    return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
}

// Alpha is left out, and the tolerance itself still passes: 100 against 124 counts as equal, 100
// against 125 as apart.
bool apart(const Uint8* a, const Uint8* b)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > kChannelTolerance)
            return true;
    }
    return false;
}

} // namespace

Comparison compareFrames(const std::string& picture, const std::string& reference)
{
    Comparison out;
    const SurfacePtr a = load(picture), b = load(reference);
    if (!a || !b) {
        out.problem = std::string("cannot read ") + (a ? reference : picture) + ": " + IMG_GetError();
        return out;
    }
    if (a->w != b->w || a->h != b->h) {
        out.problem = picture + " is " + std::to_string(a->w) + " x " + std::to_string(a->h) + ", " + reference +
                      " is " + std::to_string(b->w) + " x " + std::to_string(b->h);
        return out;
    }
    long count = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x)
            count += apart(pixelAt(*a, x, y), pixelAt(*b, x, y)) ? 1 : 0;
    }
    out.readable = true;
    // 50 pixels apart in a 200 x 100 frame give 50 / 20000 = 0.0025.
    out.apartFraction = static_cast<double>(count) / (static_cast<double>(a->w) * a->h);
    return out;
}

std::string writeDifference(const std::string& picture, const std::string& reference, const std::string& directory,
                            const std::string& stem)
{
    std::filesystem::create_directories(directory);
    const std::string base = directory + "/" + stem;
    // Both copies are made before anything is decoded, so they remain for inspection even when
    // differing sizes rule out a difference picture.
    std::filesystem::copy_file(picture, base + "-drawn.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(reference, base + "-reference.png", std::filesystem::copy_options::overwrite_existing);
    const SurfacePtr a = load(picture), b = load(reference);
    if (!a || !b || a->w != b->w || a->h != b->h)
        return "";
    SurfacePtr difference(SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!difference)
        return "";
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Uint8* p = pixelAt(*a, x, y);
            auto* out = const_cast<Uint8*>(pixelAt(*difference, x, y));
            const bool off = apart(p, pixelAt(*b, x, y));
            // Quartering caps the background at 63 (200 becomes 50), so full red stands out.
            out[0] = off ? 255 : static_cast<Uint8>(p[0] / 4);
            out[1] = off ? 0 : static_cast<Uint8>(p[1] / 4);
            out[2] = off ? 0 : static_cast<Uint8>(p[2] / 4);
            out[3] = 255;
        }
    }
    const std::string path = base + "-difference.png";
    return IMG_SavePNG(difference.get(), path.c_str()) == 0 ? path : "";
}

} // namespace picturetest
