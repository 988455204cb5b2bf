/*
 * Resamples a rectangle of a 32-bit surface to another size with bilinear filtering on the CPU.
 * samplingFor works out where the first pixel samples and how far each next one moves;
 * stretchLinear turns that into one table of taps per axis, then blends four texels for each
 * output pixel. Start positions are in the coordinates of the whole source surface, not relative
 * to the rectangle.
 */
#include "engine/backend/sdl/SdlLinearStretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// One axis of the filter: for each target pixel the two source texels and the weight of the
// second, in 1/256.
struct Tap {
    int first, second;
    std::uint32_t weight;
};

void fillTaps(std::vector<Tap>& taps, int count, float start, float step, int low, int high)
{
    taps.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float at = start + step * static_cast<float>(i);
        const float floor = std::floor(at);
        const int texel = static_cast<int>(floor);
        // Rounding can give a full 256, which mix accepts: the first texel then weighs 0.
        const auto weight = static_cast<std::uint32_t>(std::lround((at - floor) * 256));
        // Past an edge both taps land on the edge texel, so its colour is repeated. With low 0, a
        // position of -0.25 gives texel -1, taps 0 and 0, weight 192.
        taps[static_cast<std::size_t>(i)] = {std::clamp(texel, low, high), std::clamp(texel + 1, low, high),
                                             std::min<std::uint32_t>(weight, 256)};
    }
}

// The four channels of a and b mixed, b at weight/256, two channels at a time.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t keep = 256 - weight;
    // Each channel has 16 bits of room and 255 * 256 fits in them, so no sum carries into its
    // neighbour.
    const std::uint32_t evenChannels = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    // Shifted down before the multiplication, these products end up in their own upper bytes and
    // need no shift back.
    const std::uint32_t oddChannels = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
    return evenChannels | oddChannels;
}

} // namespace

StretchSampling samplingFor(const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& covered)
{
    StretchSampling sampling;
    sampling.stepX = target.w > 0 ? static_cast<float>(source.w) / target.w : 1;
    sampling.stepY = target.h > 0 ? static_cast<float>(source.h) / target.h : 1;
    // The half pixels convert between pixel centres and whole-numbered texel centres. Four texels
    // over eight pixels from 0 give step 0.5 and start 0.5 * 0.5 - 0.5 = -0.25.
    sampling.startX = static_cast<float>(source.x) + (static_cast<float>(covered.x) + 0.5f - target.x) * sampling.stepX - 0.5f;
    sampling.startY = static_cast<float>(source.y) + (static_cast<float>(covered.y) + 0.5f - target.y) * sampling.stepY - 0.5f;
    return sampling;
}

void stretchLinear(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& out, int w, int h,
                   const StretchSampling& sampling)
{
    // Never a texel outside the source surface, whatever rectangle was asked for.
    const int left = std::max(from.x, 0), right = std::min(from.x + from.w, source.w) - 1;
    const int top = std::max(from.y, 0), bottom = std::min(from.y + from.h, source.h) - 1;
    // Also keeps low <= high for the clamps in fillTaps.
    if (w <= 0 || h <= 0 || right < left || bottom < top)
        return;
    // Kept per thread, so later calls reuse the allocations.
    thread_local std::vector<Tap> columns, rows;
    fillTaps(columns, w, sampling.startX, sampling.stepX, left, right);
    fillTaps(rows, h, sampling.startY, sampling.stepY, top, bottom);

    const auto* pixels = static_cast<const std::uint8_t*>(source.pixels);
    for (int y = 0; y < h; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const auto* upper = reinterpret_cast<const std::uint32_t*>(pixels + row.first * source.pitch);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(pixels + row.second * source.pitch);
        auto* target = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out.pixels) + y * out.pitch);
        for (int x = 0; x < w; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::uint32_t above = mix(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t below = mix(lower[column.first], lower[column.second], column.weight);
            target[x] = mix(above, below, row.weight);
        }
    }
}

} // namespace engine
