/*
 * Maps rectangles through affine transforms, and chains and inverts those transforms, using the
 * column layout given by the formula in Geometry.h.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

const Point Point::ZERO{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::apply(const Rect& r) const
{
    // A rotation or mirroring can make any corner the outermost, so all four are mapped: a quarter
    // turn (a=0, b=1, c=-1, d=0) takes 0,0,2,1 to -1,0,1,2.
    const Point corners[4] = {
        apply(Point(r.getMinX(), r.getMinY())),
        apply(Point(r.getMaxX(), r.getMinY())),
        apply(Point(r.getMinX(), r.getMaxY())),
        apply(Point(r.getMaxX(), r.getMaxY())),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const
{
    // The product parent × this: a point goes through this transform first.
    AffineTransform r;
    r.a = p.a * a + p.c * b;
    r.b = p.b * a + p.d * b;
    r.c = p.a * c + p.c * d;
    r.d = p.b * c + p.d * d;
    // The parent also scales and turns this translation: a parent of scale 2 and tx 5 makes a tx
    // of 3 into 11.
    r.tx = p.a * tx + p.c * ty + p.tx;
    r.ty = p.b * tx + p.d * ty + p.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    if (det == 0)
        return *this;  // a flattened node has no inverse; keep it rather than produce infinities
    const float inv = 1 / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Moves back through the inverted matrix: with a = d = 2 and tx = 10, det is 4 and the new tx
    // is -20 / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

} // namespace engine
