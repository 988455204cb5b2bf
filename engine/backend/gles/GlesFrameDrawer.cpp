// Draws the render queue with OpenGL ES 2.0: triangles per command, scissor and stencil clips.
#include "engine/backend/gles/GlesFrameDrawer.h"

#include <algorithm>

#include "engine/backend/gles/GlesProgram.h"
#include "engine/backend/gles/GlesTextures.h"
#include "engine/renderer/TexelSnap.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

void setBlend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::None:
        glDisable(GL_BLEND);
        return;
    case BlendMode::Additive:
        // SDL's additive mode: colour × alpha added, the destination's alpha kept.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    case BlendMode::Alpha:
        break;
    }
    glEnable(GL_BLEND);
    // Colour is weighted by source alpha, but alpha itself is added at full weight so that
    // coverage builds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 × 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

PixelMapping::Box intersect(const PixelMapping::Box& a, const PixelMapping::Box& b)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that are apart or only touch give a zero size, never a negative one, so empty() can
    // stop the drawing before glScissor sees it.
    if (x1 <= x0 || y1 <= y0)
        return PixelMapping::Box{a.x, a.y, 0, 0};
    return PixelMapping::Box{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

GlesFrameDrawer::GlesFrameDrawer(GlesProgram& program_, GlesTextures& textures_)
    : program(program_), textures(textures_)
{
}

unsigned GlesFrameDrawer::draw(const RenderQueue& frame_, const PixelMapping& mapping_, int width_, int height_)
{
    // Borrowed for this call only; the helpers below read it, and it is cleared before returning.
    frame = &frame_;
    mapping = mapping_;
    width = width_;
    height = height_;
    calls = 0;
    stencilDepth = 0;
    // No drawable clip equals this value, so the first setScissor of the frame reaches GL whatever
    // box the host left there.
    scissor = PixelRect{-1, -1, -1, -1};
    GLint stencilBits = 0;
    // Asked on every frame, because the framebuffer belongs to the host and may have changed.
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    haveStencil = stencilBits > 0;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The host may have left any state behind. glClear obeys the scissor box and the colour mask,
    // so both are reset before it, or part of the old picture could remain.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (haveStencil ? GL_STENCIL_BUFFER_BIT : 0));

    program.use(width, height);
    glActiveTexture(GL_TEXTURE0);
    // submit() passes pointers into client memory; with a buffer bound, GL would read them as
    // offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(static_cast<GLuint>(program.positionAttribute()));
    glEnableVertexAttribArray(static_cast<GLuint>(program.colorAttribute()));
    glEnableVertexAttribArray(static_cast<GLuint>(program.texCoordAttribute()));

    // Must come before drawRange, since drawTriangles takes its positions from pixelVertices.
    convertVertices();
    glEnable(GL_SCISSOR_TEST);
    drawRange(0, frame->commands().size(), PixelRect{0, 0, width, height});
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    frame = nullptr;
    return calls;
}

void GlesFrameDrawer::convertVertices()
{
    const std::vector<Vertex>& in = frame->vertices();
    pixelVertices.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex& v = in[i];
        pixelVertices[i] = GlVertex{mapping.toPixelX(v.x), mapping.toPixelY(v.y), v.color.r, v.color.g, v.color.b,
                                    v.color.a, v.u, v.v};
    }
}

// Skips the GL call when the box is already set. In a frame 960 high, a clip with y 100 and h 50
// gets the GL y 960 - 100 - 50 = 810.
void GlesFrameDrawer::setScissor(const PixelRect& clip)
{
    if (clip.x == scissor.x && clip.y == scissor.y && clip.w == scissor.w && clip.h == scissor.h)
        return;
    scissor = clip;
    // GL's window coordinates run up from the bottom left.
    glScissor(clip.x, height - clip.y - clip.h, clip.w, clip.h);
}

// Draws the commands in [begin, end) under one clip. Each push recurses over its own range with a
// narrower clip, so a pop needs no restoring: the caller's clip was never changed.
void GlesFrameDrawer::drawRange(std::size_t begin, std::size_t end, const PixelRect& clip)
{
    const auto& commands = frame->commands();
    for (std::size_t i = begin; i < end; ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::PopClip)
            continue;  // a pop without its push
        if (command.kind == DrawCommand::Kind::Triangles) {
            // Besides saving work, this keeps an empty list from submit(), which reads its first
            // element.
            if (!clip.empty() && command.indexCount > 0) {
                setScissor(clip);
                drawTriangles(command);
            }
            continue;
        }
        // Limited to end, so a nested range cannot run past the range that contains it.
        const std::size_t pop = std::min(frame->matchingPop(i), end);
        // The box is cut by the enclosing clip, so a nested clip can only shrink what is visible,
        // and a hole never reaches outside it.
        const PixelRect inner = intersect(mapping.toPixelBox(command.clip), clip);
        if (command.clipInverted)
            drawInverted(i + 1, pop, clip, inner);
        else
            drawRange(i + 1, pop, inner);
        // Everything up to the pop has been drawn; the loop's increment then steps over the pop
        // itself.
        i = pop;
    }
}

void GlesFrameDrawer::drawInverted(std::size_t begin, std::size_t end, const PixelRect& clip, const PixelRect& hole)
{
    if (clip.empty())
        return;
    // A hole that misses the clip hides nothing, so the range is drawn normally.
    if (hole.empty()) {
        drawRange(begin, end, clip);
        return;
    }
    if (haveStencil) {
        // The two marks must stay paired around the range, with the same hole. The second takes
        // away exactly what the first added, leaving the stencil as the commands after the pop
        // expect it.
        markStencil(hole, +1);
        drawRange(begin, end, clip);
        markStencil(hole, -1);
        return;
    }
    // Without a stencil the whole range is replayed for each non-empty part, and nesting
    // multiplies this: two inverted clips, one inside the other, can take up to 16 passes.
    PixelRect around[4];
    PixelMapping::boxesAround(clip, hole, around);
    for (const PixelRect& part : around)
        if (!part.empty())
            drawRange(begin, end, part);
}

void GlesFrameDrawer::markStencil(const PixelRect& hole, int delta)
{
    // The hole's rectangle drawn into the stencil only: the scissor does the cutting.
    setScissor(hole);
    glEnable(GL_STENCIL_TEST);
    // Every pixel of the hole must pass, including those an outer hole has already marked.
    // Counting instead of setting a flag lets holes overlap: a pixel in two of them holds 2, and
    // closing the inner one leaves it at 1, still hidden.
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, delta > 0 ? GL_INCR : GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const float x0 = static_cast<float>(hole.x), y0 = static_cast<float>(hole.y);
    const float x1 = x0 + static_cast<float>(hole.w), y1 = y0 + static_cast<float>(hole.h);
    const std::vector<GlVertex> quad = {
        {x0, y0, 255, 255, 255, 255, 0, 0}, {x0, y1, 255, 255, 255, 255, 0, 0}, {x1, y0, 255, 255, 255, 255, 0, 0},
        {x1, y0, 255, 255, 255, 255, 0, 0}, {x0, y1, 255, 255, 255, 255, 0, 0}, {x1, y1, 255, 255, 255, 255, 0, 0},
    };
    // This goes through submit() and so counts as a draw call: each hole adds two, one to mark and
    // one to unmark.
    submit(textures.white(), BlendMode::None, quad);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilDepth += delta;
    // From here on drawing tests the stencil without changing it, and passes only where no open
    // hole has left a mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    if (stencilDepth == 0)
        glDisable(GL_STENCIL_TEST);
}

void GlesFrameDrawer::drawTriangles(const DrawCommand& command)
{
    const Texture2D* texture = command.texture;
    const GLuint name = texture ? textures.nameFor(*texture) : textures.white();
    // A texture without pixels has no name, and its command is left out.
    if (!name)
        return;
    const int* indices = frame->indices().data() + command.firstIndex;
    const Vertex* vertices = frame->vertices().data();
    // Indices are expanded into a flat list for glDrawArrays. The vector is reused, so its storage
    // is kept from one command to the next.
    triangles.clear();
    triangles.reserve(command.indexCount);
    const bool snap = texture && texture->hasFramePixels();
    for (std::uint32_t i = 0; i < command.indexCount; ++i)
        triangles.push_back(pixelVertices[static_cast<std::size_t>(indices[i])]);
    if (snap) {
        // Only whole groups of six indices are snapped: with 14, the groups at 0 and 6 are handled
        // and the last two vertices keep their mapped positions.
        for (std::uint32_t i = 0; i + 6 <= command.indexCount; i += 6) {
            const int base = quadBase(indices + i);
            // The first group that is not a quad ends the snapping; it and all later groups stay
            // where the mapping put them.
            if (base < 0)
                break;
            float x[4], y[4];
            for (int k = 0; k < 4; ++k) {
                x[k] = pixelVertices[static_cast<std::size_t>(base + k)].x;
                y[k] = pixelVertices[static_cast<std::size_t>(base + k)].y;
            }
            snapQuadToTexels(vertices + base, texture->getPixelsWide(), texture->getPixelsHigh(), x, y);
            // The snapped corners are written to this command's copy, leaving pixelVertices
            // untouched. With base 8, index 10 takes corner 2; a corner shared by both triangles
            // gets one position, so no gap opens along the diagonal.
            for (std::uint32_t k = i; k < i + 6; ++k) {
                const int corner = indices[k] - base;
                triangles[k].x = x[corner];
                triangles[k].y = y[corner];
            }
        }
    }
    submit(name, command.blend, triangles);
}

void GlesFrameDrawer::submit(GLuint texture, BlendMode blend, const std::vector<GlVertex>& list)
{
    setBlend(blend);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLsizei stride = sizeof(GlVertex);
    // The pointers lead into the list's own storage, so the list must not be empty and must stay
    // unchanged until glDrawArrays has read it.
    glVertexAttribPointer(static_cast<GLuint>(program.positionAttribute()), 2, GL_FLOAT, GL_FALSE, stride, &list[0].x);
    // GL_TRUE normalizes the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(program.colorAttribute()), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          &list[0].r);
    glVertexAttribPointer(static_cast<GLuint>(program.texCoordAttribute()), 2, GL_FLOAT, GL_FALSE, stride,
                          &list[0].u);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
    ++calls;
}

} // namespace engine
