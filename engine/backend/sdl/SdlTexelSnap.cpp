/*
 * Moves a span onto whole pixels from its lower edge, keeping its direction.
 */
#include "engine/backend/sdl/SdlTexelSnap.h"

#include <cmath>

namespace engine {

PixelSpan snapToTexels(const PixelSpan& span, float texels)
{
    const float length = std::fabs(span.to - span.from);
    const float whole = std::round(texels);
    if (!std::isfinite(length) || !std::isfinite(whole) || whole < 1 || std::fabs(length - whole) >= 1)
        return span;
    const bool reversed = span.to < span.from;
    // From 10.4 to 30.1 with 20 texels: low is floor(10.9) = 10, high 30.
    const float low = std::floor((reversed ? span.to : span.from) + 0.5f);
    const float high = low + whole;
    return reversed ? PixelSpan{high, low} : PixelSpan{low, high};
}

} // namespace engine
