// The director's view of the design resolution as a mapping from design points to frame pixels.
#include "engine/renderer/PixelMapping.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace engine {

PixelMapping PixelMapping::of(const Director& director, const Size& frame)
{
    PixelMapping mapping;
    const Point origin = director.getVisibleOrigin();
    mapping.originX = origin.x;
    mapping.originY = origin.y;
    mapping.scaleX = director.getScaleX();
    mapping.scaleY = director.getScaleY();
    const Point offset = director.getViewportOffset();
    mapping.offsetX = offset.x;
    mapping.offsetY = offset.y;
    mapping.frameHeight = frame.height;
    return mapping;
}

PixelMapping::Box PixelMapping::toPixelBox(const Rect& design) const
{
    const float left = toPixelX(design.getMinX()), right = toPixelX(design.getMaxX());
    const float top = toPixelY(design.getMaxY()), bottom = toPixelY(design.getMinY());
    const int x0 = static_cast<int>(std::lround(std::min(left, right)));
    const int x1 = static_cast<int>(std::lround(std::max(left, right)));
    const int y0 = static_cast<int>(std::lround(std::min(top, bottom)));
    const int y1 = static_cast<int>(std::lround(std::max(top, bottom)));
    return Box{x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
