#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlFrameDrawer.h"
#include "engine/core/Geometry.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {
class Director;
class Texture2D;
}

// The floor of a game frame: the same picture drawn with the least a plain SDL2 program would call,
// on its own offscreen software renderer of the same size. A frame of the game is turned, outside the
// timed part, into a flat list of SDL calls: one SDL_RenderCopyF (Ex when flipped) per textured
// rectangle, one SDL_RenderFillRectF per plain one, SDL_RenderGeometry only for what is not a rectangle,
// clip rectangles, and blend modes and colour modulation set only when they change. The textures are
// the game's, loaded once as a plain program loads them (a surface, then SDL_CreateTextureFromSurface),
// and filtered when scaled (SDL's linear scale mode), as the game's must be.
class FloorRenderer {
public:
    explicit FloorRenderer(const engine::Size& frameSize);
    ~FloorRenderer();
    FloorRenderer(const FloorRenderer&) = delete;
    FloorRenderer& operator=(const FloorRenderer&) = delete;

    bool isReady() const { return renderer != nullptr; }
    // Turns the director's last frame into the call list (not timed).
    void prepare(const engine::RenderQueue& frame, const engine::Director& director);
    // Clears, makes the calls, presents (timed).
    void draw();
    unsigned drawCalls() const { return calls; }
    SDL_Surface* surface() const { return frame; }

private:
    enum class OpKind { Clip, Copy, Fill, Geometry };
    struct Op {
        OpKind kind;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool clipped = false;             // Clip: false turns clipping off
        SDL_Rect clip{};
        std::uint32_t firstVertex = 0, vertexCount = 0;   // Geometry: into geometryVertices
    };
    struct Loaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color mod{255, 255, 255, 255};
    };

    SDL_Texture* textureFor(const engine::Texture2D& texture);
    void addCommand(const engine::DrawCommand& command, const engine::RenderQueue& frame);
    bool addRectangle(SDL_Texture* texture, SDL_BlendMode blend, const engine::Vertex* corners);
    void addGeometry(SDL_Texture* texture, SDL_BlendMode blend, const engine::RenderQueue& frame,
                     const int* indices, std::size_t count);
    SDL_Rect toPixels(const engine::Rect& design) const;

    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::PixelMapping mapping;
    std::vector<Op> ops;
    std::vector<SDL_Vertex> geometryVertices;
    std::vector<engine::Rect> clipStack;
    std::unordered_map<const engine::Texture2D*, Loaded> textures;
    std::unordered_map<SDL_Texture*, Loaded*> stateOf;
    unsigned calls = 0;
};
