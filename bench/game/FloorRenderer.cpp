/*
 * Replays a game frame through bare SDL2 calls in two stages. prepare takes over the director's
 * screen mapping, walks the render queue and fills ops; triangles go through addCommand, which
 * tries addRectangle for each quad and falls back to addGeometry. draw then works from ops without
 * looking at the queue, so it can be repeated until the next prepare. SDL textures are cached
 * across frames along with the blend mode and modulation last set on them, so unchanged state
 * costs no call. Both stages need isReady to be true.
 */
#include "FloorRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"

using engine::Vertex;

namespace {

// Alpha, like a value outside the enum, leaves the switch and gets ordinary blending.
SDL_BlendMode toSdl(engine::BlendMode mode)
{
    switch (mode) {
    case engine::BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case engine::BlendMode::None: return SDL_BLENDMODE_NONE;
    case engine::BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(const engine::ColorRGBA8& c)
{
    return SDL_Color{c.r, c.g, c.b, c.a};
}

bool same(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same(const engine::ColorRGBA8& a, const engine::ColorRGBA8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// Adding 0.5 before the cast rounds to the nearest pixel: 719.6 becomes 720. If the surface cannot
// be made, no renderer is tried and isReady stays false.
FloorRenderer::FloorRenderer(const engine::Size& size)
{
    frame = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width + 0.5f),
                                           static_cast<int>(size.height + 0.5f), 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
}

// Textures belong to the renderer and the renderer draws into the surface, hence this order.
FloorRenderer::~FloorRenderer()
{
    for (auto& [owner, loaded] : textures)
        SDL_DestroyTexture(loaded.texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (frame)
        SDL_FreeSurface(frame);
}

// Uploads a texture on first use and again once its version has changed. After a failed upload the
// result is null, and the next call tries again.
SDL_Texture* FloorRenderer::textureFor(const engine::Texture2D& texture)
{
    Loaded& loaded = textures[&texture];
    if (loaded.texture && loaded.version == texture.getVersion())
        return loaded.texture;
    if (loaded.texture) {
        stateOf.erase(loaded.texture);
        SDL_DestroyTexture(loaded.texture);
    }
    auto pixels = texture.getPixels();   // a copy: SDL may keep the surface's pointer no longer than the call
    // The surface borrows the pixel vector instead of copying it, so the vector must live until
    // the surface is freed below.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.getPixelsWide(),
                                                            texture.getPixelsHigh(), 32,
                                                            texture.getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
    // A fresh record matches the state of a new texture. With the old one kept, draw would skip
    // calls the new texture needs.
    loaded = Loaded{};
    loaded.texture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
    loaded.version = texture.getVersion();
    SDL_FreeSurface(image);
    if (loaded.texture) {
        SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(loaded.texture, SDL_ScaleModeLinear);   // filtered, as the game's are
        // The pointer stays valid as textures grows, because unordered_map does not move its
        // elements on a rehash.
        stateOf[loaded.texture] = &loaded;
    }
    return loaded.texture;
}

// Rounds the edges and not the size, so rectangles that share an edge in the design share it in
// pixels too. Edges at 10.4 and 20.6 give left 10, right 21 and width 11.
SDL_Rect FloorRenderer::toPixels(const engine::Rect& design) const
{
    const float x0 = mapping.toPixelX(design.getMinX()), x1 = mapping.toPixelX(design.getMaxX());
    const float y0 = mapping.toPixelY(design.getMaxY()), y1 = mapping.toPixelY(design.getMinY());
    const int left = static_cast<int>(std::lround(std::min(x0, x1)));
    const int right = static_cast<int>(std::lround(std::max(x0, x1)));
    const int top = static_cast<int>(std::lround(std::min(y0, y1)));
    const int bottom = static_cast<int>(std::lround(std::max(y0, y1)));
    return SDL_Rect{left, top, right - left, bottom - top};
}

void FloorRenderer::prepare(const engine::RenderQueue& queue, const engine::Director& director)
{
    // The mapping must be complete before the walk, since clips and vertices are converted to
    // pixels as they are recorded.
    mapping = engine::PixelMapping{};
    const engine::Point origin = director.getVisibleOrigin();
    const engine::Point offset = director.getViewportOffset();
    mapping.originX = origin.x;
    mapping.originY = origin.y;
    mapping.scaleX = director.getScaleX();
    mapping.scaleY = director.getScaleY();
    mapping.offsetX = offset.x;
    mapping.offsetY = offset.y;
    mapping.frameHeight = static_cast<float>(frame->h);

    ops.clear();
    geometryVertices.clear();
    clipStack.clear();
    for (const engine::DrawCommand& command : queue.commands()) {
        switch (command.kind) {
        case engine::DrawCommand::Kind::PushClip: {
            // The game clips with plain rectangles only (no inverted clip), nested by intersection.
            engine::Rect clip = command.clip;
            // The innermost clip already includes those around it, so one intersection is enough.
            // Where the two do not meet, the size is held at 0: 0 to 100 outside and 120 to 150
            // inside gives max(0, 100 - 120).
            if (!clipStack.empty()) {
                const engine::Rect& outer = clipStack.back();
                const float x0 = std::max(clip.getMinX(), outer.getMinX());
                const float y0 = std::max(clip.getMinY(), outer.getMinY());
                const float x1 = std::min(clip.getMaxX(), outer.getMaxX());
                const float y1 = std::min(clip.getMaxY(), outer.getMaxY());
                clip = engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            }
            clipStack.push_back(clip);
            Op op{OpKind::Clip};
            op.clipped = true;
            op.clip = toPixels(clip);
            ops.push_back(op);
            break;
        }
        case engine::DrawCommand::Kind::PopClip: {
            // A pop without a matching push is tolerated and simply turns clipping off.
            if (!clipStack.empty())
                clipStack.pop_back();
            Op op{OpKind::Clip};
            op.clipped = !clipStack.empty();
            if (op.clipped)
                op.clip = toPixels(clipStack.back());
            ops.push_back(op);
            break;
        }
        case engine::DrawCommand::Kind::Triangles:
            addCommand(command, queue);
            break;
        }
    }
}

// Takes the indices six at a time while they form quads. From the first group that does not, the
// whole remainder becomes one geometry op, even if quads follow in it; the drawing order is kept
// either way.
void FloorRenderer::addCommand(const engine::DrawCommand& command, const engine::RenderQueue& queue)
{
    SDL_Texture* texture = command.texture ? textureFor(*command.texture) : nullptr;
    const SDL_BlendMode blend = toSdl(command.blend);
    const int* indices = queue.indices().data() + command.firstIndex;
    const Vertex* vertices = queue.vertices().data();
    std::uint32_t i = 0;
    for (; i + 6 <= command.indexCount; i += 6) {
        const int* quad = indices + i;
        // Six indices count as a quad when they lie within four consecutive vertices: 8, 9, 10,
        // 10, 9, 11 has base 8 and a largest offset of 3.
        const int base = *std::min_element(quad, quad + 6);
        const bool isQuad = std::all_of(quad, quad + 6, [base](int k) { return k - base < 4; });
        if (!isQuad)
            break;
        if (!addRectangle(texture, blend, vertices + base))
            addGeometry(texture, blend, queue, quad, 6);
    }
    if (i < command.indexCount)
        addGeometry(texture, blend, queue, indices + i, command.indexCount - i);
}

// Expects the corners as top left, bottom left, top right, bottom right. Returns false with ops
// untouched if the quad is not upright or its colours differ, and the caller must then draw it as
// triangles.
bool FloorRenderer::addRectangle(SDL_Texture* texture, SDL_BlendMode blend, const Vertex* c)
{
    const Vertex &tl = c[0], &bl = c[1], &tr = c[2], &br = c[3];
    if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y)
        return false;
    if (!same(tl.color, bl.color) || !same(tl.color, tr.color) || !same(tl.color, br.color))
        return false;
    const float x0 = mapping.toPixelX(tl.x), x1 = mapping.toPixelX(tr.x);
    const float y0 = mapping.toPixelY(tl.y), y1 = mapping.toPixelY(bl.y);
    Op op{texture ? OpKind::Copy : OpKind::Fill};
    op.texture = texture;
    op.blend = blend;
    op.color = toSdl(tl.color);
    // A mirrored quad would give a negative size, so the target is normalised here and the
    // mirroring goes into flip.
    op.target = SDL_FRect{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (texture) {
        if (tl.u != bl.u || tr.u != br.u || tl.v != tr.v || bl.v != br.v)
            return false;
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // Texture coordinates are fractions of the texture: u from 0.25 to 0.5 at a width of 64
        // gives x 16 and width 16.
        const float u0 = std::min(tl.u, tr.u) * width, u1 = std::max(tl.u, tr.u) * width;
        const float v0 = std::min(tl.v, bl.v) * height, v1 = std::max(tl.v, bl.v) * height;
        op.source = SDL_Rect{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                             static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
        int flip = SDL_FLIP_NONE;
        // Mirrored positions and mirrored texture coordinates cancel out, so the copy is flipped
        // only when one of them is. With x from 10 to 40 and u from 0.5 to 0.25, false meets true
        // and the picture flips.
        if ((x1 < x0) != (tr.u < tl.u))
            flip |= SDL_FLIP_HORIZONTAL;
        if ((y1 < y0) != (bl.v < tl.v))
            flip |= SDL_FLIP_VERTICAL;
        op.flip = static_cast<SDL_RendererFlip>(flip);
    }
    ops.push_back(op);
    return true;
}

// Writes out one vertex per index, so draw needs no index array. The op holds an offset because
// geometryVertices may move in memory as it grows.
void FloorRenderer::addGeometry(SDL_Texture* texture, SDL_BlendMode blend, const engine::RenderQueue& queue,
                                const int* indices, std::size_t count)
{
    Op op{OpKind::Geometry};
    op.texture = texture;
    op.blend = blend;
    op.firstVertex = static_cast<std::uint32_t>(geometryVertices.size());
    op.vertexCount = static_cast<std::uint32_t>(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vertex& v = queue.vertices()[static_cast<std::size_t>(indices[k])];
        geometryVertices.push_back(SDL_Vertex{SDL_FPoint{mapping.toPixelX(v.x), mapping.toPixelY(v.y)},
                                              toSdl(v.color), SDL_FPoint{v.u, v.v}});
    }
    ops.push_back(op);
}

void FloorRenderer::draw()
{
    calls = 0;
    // A clip still set at the end of the previous draw would otherwise cut this frame.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // These two repeat the draw state just set and must change along with it, or a needed call
    // would be skipped.
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_Color drawColor{0, 0, 0, 255};
    const SDL_Color white{255, 255, 255, 255};
    for (const Op& op : ops) {
        // Clip and fill ops carry no texture, so their state is null and both texture updates are
        // passed over.
        Loaded* state = op.texture ? stateOf[op.texture] : nullptr;
        if (state && state->blend != op.blend) {
            SDL_SetTextureBlendMode(op.texture, op.blend);
            state->blend = op.blend;
        }
        // Geometry has its colours in the vertices, so the texture's own modulation goes back to
        // white.
        const SDL_Color wanted = op.kind == OpKind::Geometry ? white : op.color;
        if (state && op.kind != OpKind::Fill && !same(state->mod, wanted)) {
            SDL_SetTextureColorMod(op.texture, wanted.r, wanted.g, wanted.b);
            SDL_SetTextureAlphaMod(op.texture, wanted.a);
            state->mod = wanted;
        }
        switch (op.kind) {
        case OpKind::Clip:
            SDL_RenderSetClipRect(renderer, op.clipped ? &op.clip : nullptr);
            break;
        case OpKind::Copy:
            if (op.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, op.texture, &op.source, &op.target);
            else
                SDL_RenderCopyExF(renderer, op.texture, &op.source, &op.target, 0, nullptr, op.flip);
            ++calls;
            break;
        case OpKind::Fill:
            if (drawBlend != op.blend) {
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                drawBlend = op.blend;
            }
            if (!same(drawColor, op.color)) {
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                drawColor = op.color;
            }
            SDL_RenderFillRectF(renderer, &op.target);
            ++calls;
            break;
        case OpKind::Geometry:
            // Untextured triangles blend by the renderer's draw mode, textured ones by the
            // texture's mode set above.
            if (!op.texture && drawBlend != op.blend) {
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                drawBlend = op.blend;
            }
            SDL_RenderGeometry(renderer, op.texture, geometryVertices.data() + op.firstVertex,
                               static_cast<int>(op.vertexCount), nullptr, 0);
            ++calls;
            break;
        }
    }
    // Presenting also flushes the commands SDL has queued, so the surface then holds the finished
    // picture.
    SDL_RenderPresent(renderer);
}
