#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Director;

// Where design points land on the frame: pixel.x = offsetX + (x - originX) * scaleX,
// pixel.y = frameHeight - offsetY - (y - originY) * scaleY (origin: the visible origin; offset: the
// bars of a policy that shows all of the design). Pixels have their origin at the top left.
struct PixelMapping {
    float originX = 0, originY = 0;
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;
    float frameHeight = 0;

    // The director's view of the design on a frame of `frame` pixels.
    static PixelMapping of(const Director& director, const Size& frame);

    float toPixelX(float x) const { return offsetX + (x - originX) * scaleX; }
    float toPixelY(float y) const { return frameHeight - offsetY - (y - originY) * scaleY; }

    // A rectangle of whole frame pixels, origin at the top left.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    // Everything of `clip` outside `hole` (a part of it), as four boxes that do not overlap (some may
    // be empty): above, below, left and right of the hole. What an inverted clip leaves to draw.
    static void boxesAround(const Box& clip, const Box& hole, Box (&around)[4]);
    // The pixels a design rectangle covers, its edges rounded to the nearest pixel (how every
    // renderer clips, so all clip the same pixels).
    Box toPixelBox(const Rect& design) const;
};

} // namespace engine
