#pragma once

#include <SDL.h>

namespace engine {

// Where the pixels of a stretched copy sample their source: the texel coordinate (texel centres at
// whole numbers) of the first target pixel's centre, and how far one target pixel moves it.
struct StretchSampling {
    float startX = 0, startY = 0;
    float stepX = 1, stepY = 1;
};

// The sampling of `source` (texels) drawn over `target` (frame pixels, fractional as the frame maps
// it) for the pixels of `covered` (the whole pixels whose centres the target covers): what a GPU's
// bilinear filter samples, so a copy lands at the same fraction of a pixel as it would there.
StretchSampling samplingFor(const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& covered);

// Fills `out` (w x h from its top left) with the bilinear samples of `source`'s `from` rectangle,
// clamped to its edges; both surfaces are of one 32-bit format, and the channels are filtered as they
// are stored (straight alpha, as a GPU filters an unpremultiplied texture).
void stretchLinear(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& out, int w, int h,
                   const StretchSampling& sampling);

} // namespace engine
