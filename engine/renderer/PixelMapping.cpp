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

void PixelMapping::boxesAround(const Box& clip, const Box& hole, Box (&around)[4])
{
    const Box cut = hole.empty() ? Box{clip.x, clip.y, 0, 0} : hole;
    const int clipRight = clip.x + clip.w, clipBottom = clip.y + clip.h;
    const int holeRight = cut.x + cut.w, holeBottom = cut.y + cut.h;
    around[0] = Box{clip.x, clip.y, clip.w, cut.y - clip.y};
    around[1] = Box{clip.x, holeBottom, clip.w, clipBottom - holeBottom};
    around[2] = Box{clip.x, cut.y, cut.x - clip.x, cut.h};
    around[3] = Box{holeRight, cut.y, clipRight - holeRight, cut.h};
}

} // namespace engine
