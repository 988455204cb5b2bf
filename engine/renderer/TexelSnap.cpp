#include "engine/renderer/TexelSnap.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelSpan snapToTexels(const PixelSpan& span, float texels)
{
    const float length = std::fabs(span.to - span.from);
    const float whole = std::round(texels);
    if (!std::isfinite(length) || !std::isfinite(whole) || whole < 1 || std::fabs(length - whole) >= 1)
        return span;
    const bool reversed = span.to < span.from;
    const float low = std::floor((reversed ? span.to : span.from) + 0.5f);
    const float high = low + whole;
    return reversed ? PixelSpan{high, low} : PixelSpan{low, high};
}

namespace {

// Two design coordinates a rounding error apart (a thousandth of a point is far below a pixel).
bool level(float a, float b)
{
    return std::fabs(a - b) <= 1e-3f;
}

} // namespace

int quadBase(const int* triangles)
{
    const int base = *std::min_element(triangles, triangles + 6);
    const bool isQuad = std::all_of(triangles, triangles + 6, [base](int k) { return k - base < 4; });
    return isQuad ? base : -1;
}

bool isUprightQuad(const Vertex* c)
{
    return level(c[0].x, c[1].x) && level(c[2].x, c[3].x) && level(c[0].y, c[2].y) && level(c[1].y, c[3].y);
}

void snapQuadToTexels(const Vertex* c, int width, int height, float (&x)[4], float (&y)[4])
{
    const bool texelsUpright = c[0].u == c[1].u && c[2].u == c[3].u && c[0].v == c[2].v && c[1].v == c[3].v;
    if (!isUprightQuad(c) || !texelsUpright)
        return;
    const float texelsAcross = std::fabs(c[2].u - c[0].u) * static_cast<float>(width);
    const float texelsDown = std::fabs(c[1].v - c[0].v) * static_cast<float>(height);
    const PixelSpan across = snapToTexels({x[0], x[2]}, texelsAcross);
    const PixelSpan down = snapToTexels({y[0], y[1]}, texelsDown);
    x[0] = x[1] = across.from;
    x[2] = x[3] = across.to;
    y[0] = y[2] = down.from;
    y[1] = y[3] = down.to;
}

} // namespace engine
