/*
 * Draws a frame's command list through an SDL renderer, or writes straight onto a surface where a
 * direct target is set. draw() keeps the frame and mapping for its helpers, skips leading commands
 * that cannot show, and walks the rest recursively so that nested clips narrow one another. With
 * copyQuads off, a command goes out as one SDL_RenderGeometry call; with it on, it is split into
 * rectangle copies or fills, and what does not fit waits in pendingIndices. Two orders must hold:
 * pending triangles go out before the next rectangle, and queued renderer work is flushed before a
 * direct surface write.
 */
#include "engine/backend/sdl/SdlFrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlLinearStretch.h"
#include "engine/renderer/TexelSnap.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// Alpha leaves the switch by break, so it shares the final return with any value the switch does
// not list.
SDL_BlendMode toSdl(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out{};
    // Without an overlap the result gets zero size, so isEmpty() holds for it and commands drawn
    // under that clip are skipped.
    if (!SDL_IntersectRect(&a, &b, &out))
        return SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Two design coordinates a rounding error apart (a thousandth of a point is far below a pixel).
bool level(float a, float b)
{
    return std::fabs(a - b) <= 1e-3f;
}

// The pixels whose centres lie inside `area`.
SDL_Rect coveredPixels(const SDL_FRect& area)
{
    // Pixel i has its centre at i + 0.5, so rounding an edge picks the first centre past it. An
    // area from 10.4 to 20.6 gives left 10 and right 21: 11 pixels, 10 to 20. Both edges are
    // rounded, not the width, so two areas sharing an edge neither overlap nor leave a gap.
    const int left = static_cast<int>(std::lround(area.x)), top = static_cast<int>(std::lround(area.y));
    const int right = static_cast<int>(std::lround(area.x + area.w));
    const int bottom = static_cast<int>(std::lround(area.y + area.h));
    return SDL_Rect{left, top, right - left, bottom - top};
}

bool sameColor(const ColorRGBA8& a, const ColorRGBA8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

const ColorRGBA8 kWhite{255, 255, 255, 255};

} // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer_, SdlTextures& textures_)
    : renderer(renderer_), textures(textures_)
{
}

SdlFrameDrawer::~SdlFrameDrawer() = default;

// Draws the commands from `begin` up to `end` (cut to the list's size) and returns the number of
// draw calls made. `begin` must lie outside every clip, since clip depth is counted from there.
// The helpers read the frame through a pointer that is valid during this call only.
unsigned SdlFrameDrawer::draw(const RenderQueue& frame_, const PixelMapping& mapping_, const SDL_Rect& frameRect_,
                             std::size_t begin, std::size_t end)
{
    frame = &frame_;
    mapping = mapping_;
    frameRect = frameRect_;
    calls = 0;
    rendererPending = true;   // the clear
    stretched.nextFrame();
    // A full-frame picture and the small images over it; the peak memory stays within a frame of it.
    stretched.setBudget(static_cast<std::size_t>(frameRect.w) * frameRect.h * 4 * 5 / 4);
    // The target surface may still carry a clip from earlier drawing, so the first direct write
    // has to set its own.
    surfaceClipStale = true;

    // One slot per frame vertex keeps the frame's indices usable as they are. In copy mode the
    // slots are filled in flushGeometry(), for the queued triangles alone; most quads there never
    // need converted vertices.
    pixelVertices.resize(frame->vertices().size());
    if (!copyQuads)
        convertAll();

    // No drawable clip has a negative size, so this value makes the first setClip() reach the
    // renderer whatever clip it had before.
    currentClip = SDL_Rect{-1, -1, -1, -1};
    end = std::min(end, frame->commands().size());
    // A start found by lastCover() lies outside the clips, so drawRange() can begin there without
    // missing an enclosing push.
    drawRange(firstShown(begin, end), end, frameRect);
    SDL_RenderSetClipRect(renderer, nullptr);
    currentClip = frameRect;
    frame = nullptr;
    return calls;
}

// Finds the last command outside every clip that hides all the frame below it, so that drawing can
// start there. Returns `begin` when there is none, which callers cannot tell from a cover at
// `begin`; in both cases nothing before it is skipped.
std::size_t SdlFrameDrawer::lastCover(std::size_t begin, std::size_t end)
{
    const auto& commands = frame->commands();
    std::size_t cover = begin;
    int depth = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const DrawCommand& command = commands[i];
        // A cover inside a clip may be cut off by it, so only depth 0 counts. A pop without its
        // push leaves the depth at 0 instead of making it negative, which would rule out later
        // covers.
        if (command.kind == DrawCommand::Kind::PushClip)
            ++depth;
        else if (command.kind == DrawCommand::Kind::PopClip)
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && coversFrame(command))
            cover = i;
    }
    return cover;
}

std::size_t SdlFrameDrawer::firstShown(std::size_t begin, std::size_t end)
{
    std::size_t first = lastCover(begin, end);
    // A start other than 0 has something beneath it: the cover itself, or what was drawn before
    // `begin`. Only from command 0 is the frame known to be freshly cleared to black.
    if (first != 0)
        return first;
    // On the cleared frame, black blended over black is black: a dimming layer with nothing under it.
    const auto& commands = frame->commands();
    // The run ends at the first clip command or at the first triangles that could show.
    while (first < end && commands[first].kind == DrawCommand::Kind::Triangles && isBlackOverBlack(commands[first]))
        ++first;
    return first;
}

// Tells whether the command leaves a black frame black: untextured, every vertex colour black, and
// blended with Alpha or Additive. Vertex alpha does not matter, as black at any strength adds
// nothing to black.
bool SdlFrameDrawer::isBlackOverBlack(const DrawCommand& command) const
{
    if (command.texture || (command.blend != BlendMode::Alpha && command.blend != BlendMode::Additive))
        return false;
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    return std::all_of(indices, indices + command.indexCount, [vertices](int k) {
        const ColorRGBA8& color = vertices[k].color;
        return color.r == 0 && color.g == 0 && color.b == 0;
    });
}

// Alpha 255 at every vertex means 255 across the triangles too, since values between vertices are
// interpolated.
bool SdlFrameDrawer::unfaded(const DrawCommand& command) const
{
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    return std::all_of(indices, indices + command.indexCount,
                       [vertices](int k) { return vertices[k].color.a == 255; });
}

// Tells whether the command is a single upright quad that replaces every pixel of the frame. It
// errs towards false: a wrong true would drop visible commands, while a wrong false only costs
// drawing time.
bool SdlFrameDrawer::coversFrame(const DrawCommand& command)
{
    if (command.indexCount != 6)
        return false;
    const int base = quadBase(frame->indices().data() + command.firstIndex);
    if (base < 0)
        return false;
    const Vertex* c = frame->vertices().data() + base;   // top left, bottom left, top right, bottom right
    if (!isUprightQuad(c))
        return false;
    // Alpha blending hides what lies below only with full vertex alpha and, if textured, an opaque
    // texture. None replaces the pixels whatever their alpha; Additive keeps what is below, so it
    // never covers.
    if (command.blend == BlendMode::Alpha) {
        if (!unfaded(command))
            return false;
        if (command.texture && !textures.isOpaque(textures.textureFor(*command.texture)))
            return false;
    } else if (command.blend != BlendMode::None) {
        return false;
    }
    // The edges are compared unrounded, and min and max let a mirrored quad count as well. On a
    // 540 pixel wide frame, a quad from -2 to 541 covers the width; one from 0 to 539.5 does not.
    const float x0 = mapping.toPixelX(c[0].x), x1 = mapping.toPixelX(c[2].x);
    const float y0 = mapping.toPixelY(c[0].y), y1 = mapping.toPixelY(c[1].y);
    return std::min(x0, x1) <= static_cast<float>(frameRect.x) &&
           std::max(x0, x1) >= static_cast<float>(frameRect.x + frameRect.w) &&
           std::min(y0, y1) <= static_cast<float>(frameRect.y) &&
           std::max(y0, y1) >= static_cast<float>(frameRect.y + frameRect.h);
}

// Converts every vertex of the frame at once, for the path that sends whole commands as geometry.
void SdlFrameDrawer::convertAll()
{
    const Vertex* in = frame->vertices().data();
    SDL_Vertex* out = pixelVertices.data();
    const std::size_t count = frame->vertices().size();
    const float ox = mapping.originX, oy = mapping.originY, sx = mapping.scaleX, sy = mapping.scaleY;
    // Design y grows upwards and pixel y downwards, so y is subtracted from the bottom edge. With
    // frameHeight 720, scale 1 and no offset or origin, y = 0 lands on 720 and y = 700 on 20.
    const float left = mapping.offsetX, top = mapping.frameHeight - mapping.offsetY;
    for (std::size_t i = 0; i < count; ++i) {
        out[i].position.x = left + (in[i].x - ox) * sx;
        out[i].position.y = top - (in[i].y - oy) * sy;
        out[i].color = SDL_Color{in[i].color.r, in[i].color.g, in[i].color.b, in[i].color.a};
        out[i].tex_coord.x = in[i].u;
        out[i].tex_coord.y = in[i].v;
    }
}

// Writes the converted vertex to the same index it has in the frame. Vertices shared by two
// triangles are converted twice, with the same result.
void SdlFrameDrawer::convertVertex(int index)
{
    const Vertex& in = frame->vertices()[static_cast<std::size_t>(index)];
    SDL_Vertex& out = pixelVertices[static_cast<std::size_t>(index)];
    out.position.x = mapping.toPixelX(in.x);
    out.position.y = mapping.toPixelY(in.y);
    out.color = SDL_Color{in.color.r, in.color.g, in.color.b, in.color.a};
    out.tex_coord.x = in.u;
    out.tex_coord.y = in.v;
}

SDL_Rect SdlFrameDrawer::toPixelRect(const Rect& design) const
{
    const PixelMapping::Box box = mapping.toPixelBox(design);
    return SDL_Rect{box.x, box.y, box.w, box.h};
}

// Sets the clip for both ways of drawing: the renderer gets it now, the direct surface when
// prepareDirect() next runs. The full frame is passed as null, which turns clipping off.
void SdlFrameDrawer::setClip(const SDL_Rect& clip)
{
    if (SDL_RectEquals(&clip, &currentClip))
        return;
    currentClip = clip;
    SDL_RenderSetClipRect(renderer, SDL_RectEquals(&clip, &frameRect) ? nullptr : &clip);
    surfaceClipStale = true;
}

// Draws a range under `clip`, calling itself for the content of each pushed clip. The clip travels
// as an argument, so returning from the call restores the outer one without a stack.
void SdlFrameDrawer::drawRange(std::size_t begin, std::size_t end, const SDL_Rect& clip)
{
    const auto& commands = frame->commands();
    for (std::size_t i = begin; i < end; ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::PopClip)
            continue;  // a pop without its push
        if (command.kind == DrawCommand::Kind::Triangles) {
            if (!isEmpty(clip) && command.indexCount > 0) {
                setClip(clip);
                drawTriangles(command);
            }
            continue;
        }

        // The range may end before the matching pop; the content then stops at `end`.
        const std::size_t pop = std::min(frame->matchingPop(i), end);
        const SDL_Rect inner = intersect(toPixelRect(command.clip), clip);
        if (!command.clipInverted) {
            drawRange(i + 1, pop, inner);
        } else {
            // An inverted clip shows its content everywhere but inside the rectangle. As SDL clips
            // to one rectangle at a time, the content is drawn once for each non-empty box around
            // the hole, up to four times.
            PixelMapping::Box around[4];
            PixelMapping::boxesAround({clip.x, clip.y, clip.w, clip.h}, {inner.x, inner.y, inner.w, inner.h}, around);
            for (const PixelMapping::Box& box : around) {
                const SDL_Rect part{box.x, box.y, box.w, box.h};
                if (!isEmpty(part))
                    drawRange(i + 1, pop, part);
            }
        }
        // Continues at the pop, which the loop's increment then steps over.
        i = pop;
    }
}

// Sets the blend mode on the texture, or on the renderer for plain colours, before choosing the
// path; the geometry calls further down rely on it.
void SdlFrameDrawer::drawTriangles(const DrawCommand& command)
{
    SDL_Texture* texture = command.texture ? textures.textureFor(*command.texture) : nullptr;
    SDL_BlendMode blend = toSdl(command.blend);
    // Blending opaque texels at full alpha gives the texels: the GPU need not read what lies below.
    if (!copyQuads && texture && blend == SDL_BLENDMODE_BLEND && textures.isOpaque(texture) && unfaded(command))
        blend = SDL_BLENDMODE_NONE;
    if (texture)
        SDL_SetTextureBlendMode(texture, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, blend);

    // This path leaves the opaque shortcut above to blit(), which decides it for each quad by that
    // quad's own alpha.
    if (copyQuads) {
        if (texture)
            drawWithCopies(command, texture);
        else
            drawWithFills(command);
        return;
    }
    if (texture && command.texture->hasFramePixels())
        snapQuadsToTexels(command);
    // The indices count from the start of the frame's vertex list, so the whole converted array is
    // passed, with only the index range narrowed to this command.
    SDL_RenderGeometry(renderer, texture, pixelVertices.data(), static_cast<int>(pixelVertices.size()),
                       frame->indices().data() + command.firstIndex, static_cast<int>(command.indexCount));
    rendererCall();
}

// Moves the command's quads onto whole texels by changing their converted positions in place, so
// convertAll() must have run first. It stops at the first six indices that are not a quad and
// leaves the rest as converted.
void SdlFrameDrawer::snapQuadsToTexels(const DrawCommand& command)
{
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    const int width = command.texture->getPixelsWide();
    const int height = command.texture->getPixelsHigh();
    for (std::uint32_t i = 0; i + 6 <= command.indexCount; i += 6) {
        const int* tri = indices + i;
        const int base = quadBase(tri);
        if (base < 0)
            return;
        SDL_Vertex* out = pixelVertices.data() + base;
        float x[4] = {out[0].position.x, out[1].position.x, out[2].position.x, out[3].position.x};
        float y[4] = {out[0].position.y, out[1].position.y, out[2].position.y, out[3].position.y};
        snapQuadToTexels(vertices + base, width, height, x, y);
        for (int k = 0; k < 4; ++k)
            out[k].position = SDL_FPoint{x[k], y[k]};
    }
}

// Draws a textured command quad by quad, in order. Quads that copyQuad() refuses are queued as
// triangles, and the next accepted quad flushes them first, so overlapping sprites keep their
// order.
void SdlFrameDrawer::drawWithCopies(const DrawCommand& command, SDL_Texture* texture)
{
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    const std::uint32_t count = command.indexCount;
    pendingIndices.clear();
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // Holds true because each command ends by setting its texture's modulation back to white.
    modColor = kWhite;
    sourceSurface = directTarget ? textures.surfaceFor(*command.texture, texture) : nullptr;
    sourceUpload = textures.uploadSerial(texture);
    commandBlend = toSdl(command.blend);
    sourceOpaque = textures.isOpaque(texture);
    sourceFramePixels = command.texture->hasFramePixels();
    // The surface's blend mode and modulation are not reset after a command, so the values it
    // still has are read back here; blit() compares against them to skip needless changes.
    if (sourceSurface) {
        SDL_GetSurfaceBlendMode(sourceSurface, &surfaceBlend);
        SDL_GetSurfaceColorMod(sourceSurface, &surfaceModColor.r, &surfaceModColor.g, &surfaceModColor.b);
        SDL_GetSurfaceAlphaMod(sourceSurface, &surfaceModColor.a);
    }

    std::uint32_t i = 0;
    for (; i + 6 <= count; i += 6) {
        const int* tri = indices + i;
        const int base = quadBase(tri);
        if (base >= 0 && copyQuad(texture, vertices + base))
            continue;
        if (base < 0) {
            // Not quads: the rest of the command goes out as triangles.
            break;
        }
        for (int k = 0; k < 6; ++k)
            pendingIndices.push_back(tri[k]);
    }
    for (; i < count; ++i)
        pendingIndices.push_back(indices[i]);
    flushGeometry(texture);
    setModulation(texture, kWhite);  // textures rest unmodulated between commands
}

// Changes the modulation only when it differs from modColor, which mirrors the current command's
// texture and no other.
void SdlFrameDrawer::setModulation(SDL_Texture* texture, const ColorRGBA8& color)
{
    if (sameColor(color, modColor))
        return;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    modColor = color;
}

// Draws the quad as one rectangle copy, or returns false, with nothing drawn or flushed, for the
// caller to queue it. `c` holds the corners in the order top left, bottom left, top right, bottom
// right.
bool SdlFrameDrawer::copyQuad(SDL_Texture* texture, const Vertex* c)
{
    const Vertex& tl = c[0];
    const Vertex& bl = c[1];
    const Vertex& tr = c[2];
    const Vertex& br = c[3];
    // A copy takes an upright source rectangle and a single tint, so a skewed texture area or a
    // colour gradient has to go out as triangles.
    if (tl.u != bl.u || tr.u != br.u || tl.v != tr.v || bl.v != br.v)
        return false;
    if (!sameColor(tl.color, bl.color) || !sameColor(tl.color, tr.color) || !sameColor(tl.color, br.color))
        return false;
    // A node turned by a multiple of 90 degrees lands a rounding error off the axes: still a rectangle.
    const bool quarterTurn = level(tl.y, bl.y) && level(tr.y, br.y) && level(tl.x, tr.x) && level(bl.x, br.x);
    if (!isUprightQuad(c) && !quarterTurn)
        return false;

    // Triangles queued before this quad must be drawn before it.
    flushGeometry(texture);

    // Texture coordinates become texels: in a texture 256 wide, u from 0.25 to 0.5 gives x 64 and
    // width 64. Min and max drop the direction, which the flip flags bring back below.
    const float width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    const float u0 = std::min(tl.u, tr.u) * width, u1 = std::max(tl.u, tr.u) * width;
    const float v0 = std::min(tl.v, bl.v) * height, v1 = std::max(tl.v, bl.v) * height;
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                          static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};

    if (quarterTurn) {
        copyQuarterTurn(texture, source, c);
        return true;
    }

    PixelSpan across{mapping.toPixelX(tl.x), mapping.toPixelX(tr.x)};
    PixelSpan down{mapping.toPixelY(tl.y), mapping.toPixelY(bl.y)};
    if (sourceFramePixels) {
        across = snapToTexels(across, u1 - u0);
        down = snapToTexels(down, v1 - v0);
    }
    const float x0 = across.from, x1 = across.to, y0 = down.from, y1 = down.to;
    const SDL_FRect target{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};

    int flip = SDL_FLIP_NONE;
    // Mirrored on the screen or in the texture, the picture is flipped; mirrored in both, the two
    // cancel out. With x running from 10 to 50 and u from 1 to 0, the test is false != true, so it
    // flips.
    if ((x1 < x0) != (tr.u < tl.u))
        flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 < y0) != (bl.v < tl.v))
        flip |= SDL_FLIP_VERTICAL;

    // A surface blit cannot mirror, so flipped quads go through the renderer even when there is a
    // direct target.
    if (sourceSurface && flip == SDL_FLIP_NONE) {
        blit(source, target, tl.color);
        return true;
    }
    setModulation(texture, tl.color);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, texture, &source, &target);
    else
        SDL_RenderCopyExF(renderer, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    rendererCall();
    return true;
}

void SdlFrameDrawer::copyQuarterTurn(SDL_Texture* texture, const SDL_Rect& source, const Vertex* c)
{
    // The texture's u axis runs along the frame's y and v along x. SDL turns the target rectangle
    // about its centre after flipping the texture: turned 90 degrees clockwise, increasing u points
    // down and increasing v left; a flip reverses the axis that points the other way.
    const Vertex& tl = c[0];
    const Vertex& bl = c[1];
    const Vertex& tr = c[2];
    const float topLeftX = mapping.toPixelX(tl.x), topLeftY = mapping.toPixelY(tl.y);
    // The signs tell where the texture's axes point: alongU is positive when u grows downwards,
    // alongV when v grows to the right. The factor -1 corrects for a texture area whose
    // coordinates run backwards.
    const float alongU = (mapping.toPixelY(tr.y) - topLeftY) * (tr.u < tl.u ? -1.0f : 1.0f);
    const float alongV = (mapping.toPixelX(bl.x) - topLeftX) * (bl.v < tl.v ? -1.0f : 1.0f);
    int flip = SDL_FLIP_NONE;
    if (alongU < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (alongV > 0)
        flip |= SDL_FLIP_VERTICAL;

    // The target is given as it lies before the turn, with its sides swapped. A quad 20 wide and
    // 60 high at (100, 100) has its centre at (110, 130), so the target is 60 x 20 at (80, 120);
    // turned about its centre, it fills the quad exactly.
    const float turnedWidth = std::fabs(alongU), turnedHeight = std::fabs(alongV);
    const float centreX = topLeftX + (mapping.toPixelX(bl.x) - topLeftX) / 2;
    const float centreY = topLeftY + (mapping.toPixelY(tr.y) - topLeftY) / 2;
    const SDL_FRect target{centreX - turnedWidth / 2, centreY - turnedHeight / 2, turnedWidth, turnedHeight};
    setModulation(texture, tl.color);
    SDL_RenderCopyExF(renderer, texture, &source, &target, 90, nullptr, static_cast<SDL_RendererFlip>(flip));
    rendererCall();
}

// Must run before each write to directTarget. The renderer batches its calls while a surface write
// lands at once, so without the flush, earlier draws would appear on top of later ones.
void SdlFrameDrawer::prepareDirect()
{
    if (rendererPending) {
        SDL_RenderFlush(renderer);   // what the renderer was given first lands first
        rendererPending = false;
        // Running the queued commands can change the clip of the surface they draw on, so it is
        // set again below.
        surfaceClipStale = true;
    }
    if (surfaceClipStale) {
        SDL_SetClipRect(directTarget, SDL_RectEquals(&currentClip, &frameRect) ? nullptr : &currentClip);
        surfaceClipStale = false;
    }
}

// Copies a source rectangle onto the direct target without the renderer, scaling it only when the
// sizes differ.
void SdlFrameDrawer::blit(const SDL_Rect& source, const SDL_FRect& target, const ColorRGBA8& color)
{
    prepareDirect();
    // Blending an opaque pixel at full alpha gives the pixel: a copy is the same picture, faster.
    const SDL_BlendMode blend =
        sourceOpaque && commandBlend == SDL_BLENDMODE_BLEND && color.a == 255 ? SDL_BLENDMODE_NONE : commandBlend;
    if (blend != surfaceBlend) {
        SDL_SetSurfaceBlendMode(sourceSurface, blend);
        surfaceBlend = blend;
    }
    // This has to come before the scaled path, since stretchThenBlend() takes its tint from
    // surfaceModColor.
    if (!sameColor(color, surfaceModColor)) {
        SDL_SetSurfaceColorMod(sourceSurface, color.r, color.g, color.b);
        SDL_SetSurfaceAlphaMod(sourceSurface, color.a);
        surfaceModColor = color;
    }
    // The pixels whose centres the target covers, as a GPU rasterises it.
    SDL_Rect pixels = coveredPixels(target);   // SDL_BlitSurface writes the clipped rectangle back
    SDL_Rect from = source;
    // Falls back to SDL's own scaled blit when no stretched copy can be made.
    if (pixels.w == from.w && pixels.h == from.h)
        SDL_BlitSurface(sourceSurface, &from, directTarget, &pixels);
    else if (!stretchThenBlend(from, target, pixels, blend))
        SDL_BlitScaled(sourceSurface, &from, directTarget, &pixels);
    ++calls;
}

// Scales the source into a surface of the target's size, then blends that onto the frame.
// Stretched copies are kept for reuse, so a sprite drawn again at the same size needs only the
// blit. Returns false, with nothing drawn, for empty or oversized rectangles or when no surface
// can be made.
bool SdlFrameDrawer::stretchThenBlend(const SDL_Rect& source, const SDL_FRect& exact, const SDL_Rect& target,
                                      SDL_BlendMode blend)
{
    constexpr int kMaxSide = 8192;
    if (target.w <= 0 || target.h <= 0 || target.w > kMaxSide || target.h > kMaxSide || source.w <= 0 ||
        source.h <= 0)
        return false;
    // The key holds what the stretched pixels depend on. Tint and blend mode are left out because
    // they are applied at the blit, so one copy serves a sprite while it fades. An upload serial
    // of 0 turns the cache off for this draw.
    const SdlStretchCache::Key key{sourceUpload, source, target.w, target.h, samplingFor(source, exact, target)};
    SDL_Surface* scaled = key.upload ? stretched.find(key) : nullptr;
    SDL_Surface* passing = nullptr;   // a copy for this draw only, when the kept ones fill the budget
    if (!scaled) {
        scaled = key.upload ? stretched.add(key, sourceSurface->format->format) : nullptr;
        if (!scaled) {
            passing = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, sourceSurface->format->format);
            if (!passing)
                return false;
            scaled = passing;
        }
        stretchLinear(*sourceSurface, source, *scaled, target.w, target.h, key.sampling);
    }
    // Set on every draw, as a kept copy still has the blend mode and tint of its last use.
    SDL_SetSurfaceBlendMode(scaled, blend);
    SDL_SetSurfaceColorMod(scaled, surfaceModColor.r, surfaceModColor.g, surfaceModColor.b);
    SDL_SetSurfaceAlphaMod(scaled, surfaceModColor.a);
    SDL_Rect whole{0, 0, target.w, target.h};
    SDL_Rect onto = target;
    SDL_BlitSurface(scaled, &whole, directTarget, &onto);
    if (passing)
        SDL_FreeSurface(passing);
    return true;
}

// Draws the queued triangles and empties the queue; `texture` is null for plain colours. It uses
// the blend mode drawTriangles() has set.
void SdlFrameDrawer::flushGeometry(SDL_Texture* texture)
{
    if (pendingIndices.empty())
        return;
    for (const int index : pendingIndices)
        convertVertex(index);
    // A tint left by an earlier copy would otherwise apply twice: modulation 128 on a vertex
    // colour of 128 gives about 64.
    if (texture)
        setModulation(texture, kWhite);  // vertex colours carry the tint
    SDL_RenderGeometry(renderer, texture, pixelVertices.data(), static_cast<int>(pixelVertices.size()),
                       pendingIndices.data(), static_cast<int>(pendingIndices.size()));
    rendererCall();
    pendingIndices.clear();
}

// The untextured counterpart of drawWithCopies(): upright rectangles of one colour become fills,
// and the rest is queued as triangles in the same order.
void SdlFrameDrawer::drawWithFills(const DrawCommand& command)
{
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    const std::uint32_t count = command.indexCount;
    pendingIndices.clear();
    commandBlend = toSdl(command.blend);
    // Starts from the renderer's real draw colour, which code outside this class also sets, so
    // fillQuad() can skip setting an equal one.
    SDL_GetRenderDrawColor(renderer, &drawColor.r, &drawColor.g, &drawColor.b, &drawColor.a);

    std::uint32_t i = 0;
    for (; i + 6 <= count; i += 6) {
        const int* tri = indices + i;
        const int base = quadBase(tri);
        if (base < 0)
            break;
        if (fillQuad(vertices + base))
            continue;
        for (int k = 0; k < 6; ++k)
            pendingIndices.push_back(tri[k]);
    }
    for (; i < count; ++i)
        pendingIndices.push_back(indices[i]);
    flushGeometry(nullptr);
}

// Returns true when the quad is dealt with, including one without area that draws nothing; false
// leaves it to the caller's queue. The corners must line up exactly, so a slightly tilted
// rectangle goes out as triangles.
bool SdlFrameDrawer::fillQuad(const Vertex* c)
{
    const Vertex& tl = c[0];
    const Vertex& bl = c[1];
    const Vertex& tr = c[2];
    const Vertex& br = c[3];
    if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y)
        return false;
    if (!sameColor(tl.color, bl.color) || !sameColor(tl.color, tr.color) || !sameColor(tl.color, br.color))
        return false;

    flushGeometry(nullptr);   // triangles queued before this rectangle are drawn before it
    if (tl.x == tr.x || tl.y == bl.y)
        return true;   // no area, nothing to fill (a band of height 0)
    const float x0 = mapping.toPixelX(tl.x), x1 = mapping.toPixelX(tr.x);
    const float y0 = mapping.toPixelY(tl.y), y1 = mapping.toPixelY(bl.y);
    const SDL_FRect target{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    const ColorRGBA8& color = tl.color;

    // An opaque fill replaces the pixels: straight onto the surface, as the renderer would.
    const bool replaces = commandBlend == SDL_BLENDMODE_NONE || (commandBlend == SDL_BLENDMODE_BLEND && color.a == 255);
    // SDL_FillRect overwrites pixels without blending, so translucent and additive fills have to
    // go through the renderer.
    if (directTarget && replaces) {
        prepareDirect();
        // Whole pixels as the software renderer takes them (truncated, at least one).
        const SDL_Rect pixels{static_cast<int>(target.x), static_cast<int>(target.y),
                              std::max(static_cast<int>(target.w), 1), std::max(static_cast<int>(target.h), 1)};
        SDL_FillRect(directTarget, &pixels, SDL_MapRGBA(directTarget->format, color.r, color.g, color.b, color.a));
        ++calls;
        return true;
    }
    if (!sameColor(color, drawColor)) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        drawColor = color;
    }
    SDL_RenderFillRectF(renderer, &target);
    rendererCall();
    return true;
}

} // namespace engine
