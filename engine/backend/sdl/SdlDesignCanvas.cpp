/*
 * Draws a frame at one pixel per design point into a software surface, then enlarges that surface
 * over the output in a single stretch. The caller asks pays first, then framePixelsStart for the
 * command to stop at, then draw, which has fit reuse or rebuild the canvas. After true the caller
 * still draws the commands from end on; after false it has to draw the whole frame itself.
 */
#include "engine/backend/sdl/SdlDesignCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlTextures.h"
#include "engine/core/Log.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

SdlDesignCanvas::~SdlDesignCanvas()
{
    release();
}

void SdlDesignCanvas::release()
{
    // The drawer was built on the textures, so it goes first.
    drawer.reset();
    textures.reset();   // hands every texture back before the renderer frees them
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
}

bool SdlDesignCanvas::pays(const PixelMapping& mapping)
{
    // Both axes must enlarge: 1.5 by 1 is false.
    return mapping.scaleX > 1.0f && mapping.scaleY > 1.0f;
}

bool SdlDesignCanvas::fit(int width, int height, std::uint32_t format)
{
    // The textures survive from frame to frame only while size and pixel format stay the same.
    if (surface && surface->w == width && surface->h == height && surface->format->format == format)
        return true;
    release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("cannot make a %d x %d design canvas: %s", width, height, SDL_GetError());
        release();
        return false;
    }
    textures = std::make_unique<SdlTextures>(renderer, format);
    drawer = std::make_unique<SdlFrameDrawer>(renderer, *textures);
    drawer->setCopyAxisAlignedQuads(true);
    drawer->setDirectTarget(surface);
    return true;
}

// Returns where drawing straight onto the output must begin. Inside clips that is the outermost
// open push, so the second pass sets up the whole nest again: pushes at 3 and 4 with such a draw
// at 6 give 3.
std::size_t SdlDesignCanvas::framePixelsStart(const RenderQueue& frame)
{
    const auto& commands = frame.commands();
    std::size_t outermostPush = 0;
    int depth = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::PushClip) {
            if (depth++ == 0)
                outermostPush = i;
        } else if (command.kind == DrawCommand::Kind::PopClip) {
            // A surplus pop stays at depth 0, so the next push still counts as outermost.
            depth = std::max(0, depth - 1);
        } else if (command.texture && command.texture->hasFramePixels() && command.indexCount > 0) {
            return depth > 0 ? outermostPush : i;
        }
    }
    return commands.size();
}

bool SdlDesignCanvas::draw(const RenderQueue& frame, const PixelMapping& outputMapping, SDL_Surface* output,
                           std::size_t end)
{
    // The output's pixels divided by its scale: the design points it shows.
    const int width = static_cast<int>(std::ceil(output->w / outputMapping.scaleX - 0.01f));
    // 1080 pixels at scale 1.5 give 720 rows; the 0.01 keeps a rounding error from adding one.
    const int height = static_cast<int>(std::ceil(output->h / outputMapping.scaleY - 0.01f));
    if (!fit(width, height, output->format->format))
        return false;

    PixelMapping mapping = outputMapping;
    mapping.scaleX = mapping.scaleY = 1;
    // Offsets are in output pixels: 30 at scale 1.5 becomes 20 here.
    mapping.offsetX = outputMapping.offsetX / outputMapping.scaleX;
    mapping.offsetY = outputMapping.offsetY / outputMapping.scaleY;
    mapping.frameHeight = static_cast<float>(height);

    const SDL_Rect canvasRect{0, 0, width, height};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    calls = drawer->draw(frame, mapping, canvasRect, 0, end);
    // Queued drawing must reach the surface before its pixels are read.
    SDL_RenderFlush(renderer);

    // One opaque stretch of the same pixel format, filtered like every other scaled picture.
    SDL_Rect whole{0, 0, output->w, output->h};
    if (SDL_SoftStretchLinear(surface, nullptr, output, &whole) != 0) {
        log("cannot stretch the design canvas onto the frame: %s", SDL_GetError());
        return false;
    }
    ++calls;
    return true;
}

} // namespace engine
