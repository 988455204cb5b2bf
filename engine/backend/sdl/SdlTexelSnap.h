#pragma once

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

} // namespace engine
