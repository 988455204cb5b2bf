#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/renderer/BlendMode.h"

namespace engine {

class Texture2D;

// One vertex in design points (world space, origin lower left) with its colour (opacity already
// applied) and texture coordinates 0..1. The layout matches SDL_Vertex after conversion to pixels.
struct Vertex {
    float x, y;
    ColorRGBA8 color;
    float u, v;
};

// What a frame draws, in order: runs of triangles sharing one texture (or none) and blend mode, and
// clip rectangles. Consecutive quads of one texture and blend mode are merged into one command, so a
// sprite batch, an atlas label or a particle system is one command.
struct DrawCommand {
    enum class Kind { Triangles, PushClip, PopClip } kind = Kind::Triangles;
    const Texture2D* texture = nullptr;  // null: untextured (solid colour)
    // Which pixels the texture held when the command was queued (its serial and version; 0 for none),
    // so a frame can be told apart from an earlier one after the texture changed or went.
    std::uint64_t textureSerial = 0;
    unsigned textureVersion = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;  // into indices()
    std::uint32_t indexCount = 0;
    Rect clip;                     // PushClip: the rectangle in design points
    bool clipInverted = false;
};

class RenderQueue {
public:
    void clear();

    // Corners in order: top left, bottom left, top right, bottom right (two triangles).
    void addQuad(const Texture2D* texture, BlendMode blend, const Vertex corners[4]);
    // The rectangle (0, 0, size) of a node, mapped to the world, with the whole texture (or none) and one
    // colour.
    void addNodeRect(const Texture2D* texture, BlendMode blend, const AffineTransform& nodeToWorld,
                     const Size& size, const ColorRGBA8& color);
    void addTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t count);
    void pushClip(const Rect& worldRect, bool inverted = false);
    void popClip();

    const std::vector<Vertex>& vertices() const { return vertexList; }
    const std::vector<int>& indices() const { return indexList; }
    const std::vector<DrawCommand>& commands() const { return commandList; }
    std::size_t quadCount() const { return quads; }
    // The PopClip that closes the PushClip at `push`; the size of the command list for a push never
    // closed (it clips to the end of the frame).
    std::size_t matchingPop(std::size_t push) const;

    // True when drawing this queue puts exactly the pixels on a frame that drawing `other` does: the
    // same commands with the same textures' pixels, blends and clips, over the same vertices.
    bool drawsSameAs(const RenderQueue& other) const;

private:
    DrawCommand& commandFor(const Texture2D* texture, BlendMode blend);

    std::vector<Vertex> vertexList;
    std::vector<int> indexList;
    std::vector<DrawCommand> commandList;
    std::size_t quads = 0;
};

} // namespace engine
