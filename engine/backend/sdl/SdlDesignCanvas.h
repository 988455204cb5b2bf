#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/backend/sdl/SdlFrameDrawer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class RenderQueue;
class SdlTextures;

// Where the frame is bigger than the design (a 1080 x 1920 screen shows 540 x 960 design points, two
// pixels each), the software renderer would scale and blend every sprite at the big size. The canvas
// draws the frame at one pixel per design point instead, on a surface of its own with a software
// renderer of its own, and stretches the finished frame onto the output in one opaque copy: a quarter
// of the pixels blended at 2x, and no sprite scaled at all. The stretch is linear, as a GPU filters a
// scaled texture, so the picture stays the one OpenGL draws.
class SdlDesignCanvas {
public:
    SdlDesignCanvas() = default;
    ~SdlDesignCanvas();
    SdlDesignCanvas(const SdlDesignCanvas&) = delete;
    SdlDesignCanvas& operator=(const SdlDesignCanvas&) = delete;

    // True when the mapping enlarges design points (more than one pixel per point).
    static bool pays(const PixelMapping& mapping);

    // Where the frame's own-size part starts: the first command outside every clip from which on a
    // texture rasterised at the frame's pixel size (text) is drawn. The canvas would soften it, so
    // it and whatever is drawn over it go straight onto the output after the stretch, where the text
    // lands on whole pixels at one pixel a texel, as on every renderer (snapToTexels), at any scale.
    // The size of the command list when there is no such part.
    static std::size_t framePixelsStart(const RenderQueue& frame);

    // Draws the frame's commands up to `end` on the canvas and stretches them over the whole of
    // `output` (which keeps its pixel format). False when the canvas cannot be made; the caller then
    // draws the frame itself.
    bool draw(const RenderQueue& frame, const PixelMapping& outputMapping, SDL_Surface* output, std::size_t end);
    unsigned lastDrawCalls() const { return calls; }

private:
    bool fit(int width, int height, std::uint32_t format);
    void release();

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextures> textures;
    std::unique_ptr<SdlFrameDrawer> drawer;
    unsigned calls = 0;
};

} // namespace engine
