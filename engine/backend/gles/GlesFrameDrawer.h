#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/renderer/PixelMapping.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {

class GlesProgram;
class GlesTextures;

// Draws one RenderQueue with OpenGL ES 2.0 into the current framebuffer: one draw call per command
// (its triangles with their texture, or a white texel, modulated by the vertex colours) in the
// command's blend mode, the blending of SDL's renderers (straight alpha). A clip rectangle is the
// scissor box; an inverted clip (everything but a rectangle) marks its rectangle in the stencil
// buffer and draws where nothing is marked, or, in a framebuffer without stencil bits, draws its
// range once in each of the four rectangles around it. Text (a texture of the frame's own pixels)
// drawn upright at its size lands on whole pixels, one texel a pixel, as on SDL's renderers.
class GlesFrameDrawer {
public:
    GlesFrameDrawer(GlesProgram& program, GlesTextures& textures);

    // Clears the `width` × `height` frame to opaque black and draws the frame on it; answers the
    // draw calls made.
    unsigned draw(const RenderQueue& frame, const PixelMapping& mapping, int width, int height);

private:
    using PixelRect = PixelMapping::Box;   // frame pixels, origin at the top left
    struct GlVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };

    void convertVertices();
    void drawRange(std::size_t begin, std::size_t end, const PixelRect& clip);
    void drawInverted(std::size_t begin, std::size_t end, const PixelRect& clip, const PixelRect& hole);
    void setScissor(const PixelRect& clip);
    // Adds `delta` to the stencil inside `hole` (within the scissor box).
    void markStencil(const PixelRect& hole, int delta);
    void drawTriangles(const DrawCommand& command);
    void submit(GLuint texture, BlendMode blend, const std::vector<GlVertex>& triangles);

    GlesProgram& program;
    GlesTextures& textures;

    // Per frame.
    const RenderQueue* frame = nullptr;
    PixelMapping mapping;
    int width = 0, height = 0;
    bool haveStencil = false;
    int stencilDepth = 0;                 // inverted clips open: draw only where the stencil is 0
    PixelRect scissor{-1, -1, -1, -1};
    unsigned calls = 0;
    std::vector<GlVertex> pixelVertices;  // by vertex index
    std::vector<GlVertex> triangles;      // the current command's, in draw order
};

} // namespace engine
