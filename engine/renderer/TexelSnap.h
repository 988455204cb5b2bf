#pragma once

#include "engine/renderer/RenderQueue.h"

namespace engine {

// One axis of a quad in frame pixels: the edge its first texel lies at and the opposite edge (`from`
// is past `to` when the texture runs the other way).
struct PixelSpan {
    float from = 0, to = 0;
};

// A texture rasterised at the frame's own pixel size (text) shows `texels` texels over `span`, about
// as many pixels. Drawn where the layout puts it, a fraction of a pixel off the pixel grid, every
// renderer's filter would spread each texel over two pixels and soften the glyphs. The span answered
// starts on a whole pixel (at most half a pixel from where it was) and is exactly `texels` pixels
// long (less than a pixel from its length), so each texel covers one pixel on every renderer alike.
// A span more than a pixel longer or shorter than the texels (text drawn scaled) is answered as it is.
PixelSpan snapToTexels(const PixelSpan& span, float texels);

// A quad of the queue is four consecutive vertices (top left, bottom left, top right, bottom right)
// and two triangles over them, in whatever order: its first vertex, or -1 when the six indices of
// two triangles are not one quad.
int quadBase(const int* triangles);

// A quad's four corners (top left, bottom left, top right, bottom right) on the axes: its sides
// upright and level, as drawn without a turn.
bool isUprightQuad(const Vertex* corners);

// The pixel corners `x`, `y` (in the corners' order) of a quad of a texture of `width` × `height`
// texels rasterised at the frame's pixel size, put on whole pixels at one pixel a texel when the quad
// and its texels are upright (snapToTexels on both axes); left as they are otherwise.
void snapQuadToTexels(const Vertex* corners, int width, int height, float (&x)[4], float (&y)[4]);

} // namespace engine
