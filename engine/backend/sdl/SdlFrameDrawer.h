#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/SdlStretchCache.h"
#include "engine/renderer/PixelMapping.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {

class SdlTextures;

// Draws one RenderQueue on an SDL renderer: one SDL_RenderGeometry call per draw command, clip
// rectangles as renderer clip rects (an inverted clip is drawn as the four rectangles around it), and
// on the software renderer, optionally, axis-aligned quads as single copies and plain-colour ones as
// rectangle fills (SDL's software renderer blits or fills a rectangle much faster than it rasterises
// two triangles). A fully opaque texture drawn unfaded is drawn without blending, and what an opaque
// quad over the whole frame hides is not drawn at all (a full-screen pass less). Text (a texture of the
// frame's own pixels) drawn upright at its size lands on whole pixels, one texel a pixel, on every
// renderer (snapToTexels).
class SdlFrameDrawer {
public:
    SdlFrameDrawer(SDL_Renderer* renderer, SdlTextures& textures);
    ~SdlFrameDrawer();
    SdlFrameDrawer(const SdlFrameDrawer&) = delete;
    SdlFrameDrawer& operator=(const SdlFrameDrawer&) = delete;

    void setCopyAxisAlignedQuads(bool enabled) { copyQuads = enabled; }
    bool isCopyAxisAlignedQuads() const { return copyQuads; }
    // The software renderer's own surface, when its pixels are the frame's pixels one to one: copies
    // are then blitted straight onto it, skipping the renderer's command queue. Null: through SDL.
    void setDirectTarget(SDL_Surface* surface) { directTarget = surface; }

    // Draws the frame's commands [begin, end) (without clearing or presenting); answers the renderer
    // calls made. A range starts and ends outside every clip; one from 0 is drawn on the frame just
    // cleared to opaque black.
    unsigned draw(const RenderQueue& frame, const PixelMapping& mapping, const SDL_Rect& frameRect,
                  std::size_t begin = 0, std::size_t end = static_cast<std::size_t>(-1));

private:
    // The last command in [begin, end), outside every clip, that paints every pixel of the frame
    // opaquely (one upright quad over the whole frame: a plain colour or an opaque texture at full
    // alpha, or drawn without blending); what comes before it cannot show. `begin` when there is none.
    std::size_t lastCover(std::size_t begin, std::size_t end);
    // Where drawing [begin, end) starts: after what cannot show, which is also, from the start of the
    // frame, any plain black blended onto the cleared black before anything else.
    std::size_t firstShown(std::size_t begin, std::size_t end);
    bool isBlackOverBlack(const DrawCommand& command) const;
    bool coversFrame(const DrawCommand& command);
    // Every vertex of the command at full alpha.
    bool unfaded(const DrawCommand& command) const;
    void drawRange(std::size_t begin, std::size_t end, const SDL_Rect& clip);
    SDL_Rect toPixelRect(const Rect& design) const;
    void setClip(const SDL_Rect& clip);
    void drawTriangles(const DrawCommand& command);
    void drawWithCopies(const DrawCommand& command, SDL_Texture* texture);
    // The upright quads of a texture of frame pixels put on whole pixels at one pixel a texel, as the
    // copies put them (snapToTexels), for the geometry call.
    void snapQuadsToTexels(const DrawCommand& command);
    // A quad that is a rectangle of the frame, upright, flipped or turned a quarter: one copy.
    bool copyQuad(SDL_Texture* texture, const Vertex* corners);
    void copyQuarterTurn(SDL_Texture* texture, const SDL_Rect& source, const Vertex* corners);
    void blit(const SDL_Rect& source, const SDL_FRect& target, const ColorRGBA8& color);
    void drawWithFills(const DrawCommand& command);
    bool fillQuad(const Vertex* corners);
    // Before drawing on the direct target: what the renderer was given lands first, and the surface
    // clips to the current clip rectangle.
    void prepareDirect();
    // Scales the source with a linear filter sampled where a GPU samples it for the `exact` target
    // (or takes the copy kept from the last frame), then blends that unscaled onto the `target`
    // pixels (SDL's scaling blitter samples the nearest pixel and blends pixel by pixel in plain C; its
    // unscaled one is vectorised). False when it does not apply.
    bool stretchThenBlend(const SDL_Rect& source, const SDL_FRect& exact, const SDL_Rect& target, SDL_BlendMode blend);
    void rendererCall() { rendererPending = true; ++calls; }
    void flushGeometry(SDL_Texture* texture);
    void setModulation(SDL_Texture* texture, const ColorRGBA8& color);
    void convertAll();
    void convertVertex(int index);

    SDL_Renderer* renderer;
    SdlTextures& textures;
    bool copyQuads = false;
    SDL_Surface* directTarget = nullptr;
    bool rendererPending = false;   // renderer commands not yet on the surface
    bool surfaceClipStale = true;   // the surface's clip rect is not ours (the renderer set it)

    // Per frame.
    const RenderQueue* frame = nullptr;
    PixelMapping mapping;
    SDL_Rect frameRect{};
    SDL_Rect currentClip{};
    unsigned calls = 0;
    std::vector<SDL_Vertex> pixelVertices;  // by vertex index; all converted, or on demand with copies
    std::vector<int> pendingIndices;        // triangles waiting for one geometry call

    // The texture being copied from: its size and the colour modulation last set on it.
    int textureWidth = 0, textureHeight = 0;
    ColorRGBA8 modColor;
    SDL_Surface* sourceSurface = nullptr;   // the texture's surface, when blitting directly
    ColorRGBA8 surfaceModColor;
    SDL_BlendMode commandBlend = SDL_BLENDMODE_BLEND;
    SDL_BlendMode surfaceBlend = SDL_BLENDMODE_BLEND;   // set on sourceSurface
    bool sourceOpaque = false;
    bool sourceFramePixels = false;                     // text: its copies land on whole pixels
    ColorRGBA8 drawColor;                               // the renderer's draw colour, for fills
    std::uint64_t sourceUpload = 0;                     // the texture's upload serial
    SdlStretchCache stretched;                          // scaled copies of this frame and the last
};

} // namespace engine
