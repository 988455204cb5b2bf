/*
 * Computes the centred frame, cutting one side when the surface's aspect is out of range.
 */
#include "platform/shell/FrameFit.h"

#include <cmath>

namespace shell {

namespace {

constexpr double kNarrowest = 9.0 / 16;   // width over height
constexpr double kWidest = 3.0 / 4;

} // namespace

FrameFit fitGameFrame(int surfaceWidth, int surfaceHeight)
{
    FrameFit fit;
    fit.surfaceWidth = fit.frameWidth = surfaceWidth;
    fit.surfaceHeight = fit.frameHeight = surfaceHeight;
    // Returned unchanged, before the height divides.
    if (surfaceWidth <= 0 || surfaceHeight <= 0)
        return fit;
    const double aspect = static_cast<double>(surfaceWidth) / surfaceHeight;
    // 1000 x 2000 is 0.5, so the height becomes 1778 and offsetY 111; 1920 x 1080 gets width 810
    // and offsetX 555.
    if (aspect < kNarrowest)
        fit.frameHeight = static_cast<int>(std::lround(surfaceWidth / kNarrowest));
    else if (aspect > kWidest)
        fit.frameWidth = static_cast<int>(std::lround(surfaceHeight * kWidest));
    fit.offsetX = (surfaceWidth - fit.frameWidth) / 2;
    fit.offsetY = (surfaceHeight - fit.frameHeight) / 2;
    return fit;
}

} // namespace shell
