/*
 * Float value types for positions, extents, rectangles and the affine transforms that move them
 * between coordinate spaces. Rect is built from a Point and a Size and derives its edges on
 * request, so only origin and size are stored. Transforms are chained with concat, from the
 * innermost outwards, and then applied to points or to whole rectangles.
 */
#pragma once

#include <cmath>

namespace engine {

// Design-resolution points: origin at the lower left, y upwards.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison without a tolerance: two points reached by different arithmetic may
    // differ in the last bit.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    static const Point ZERO;
};

// An extent without a position. Negative values are stored as given, neither clamped nor rejected.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};

// The origin is the lower left corner as long as the size is not negative. With a negative width
// getMaxX() falls below getMinX(), and containsPoint then finds no point inside.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Inclusive on all four edges.
    constexpr bool containsPoint(const Point& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // A gap on either axis is enough to answer false. Shared edges count as an intersection:
        // 0,0,10,10 and 10,0,5,5 meet at x = 10, and 10 < 10 is false.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    static const Rect ZERO;
};

// 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults are the identity. A counterclockwise turn by t has a = cos t, b = sin t, c =
    // -sin t, d = cos t.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static const AffineTransform IDENTITY;

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;                       // bounding box of the transformed rectangle
    AffineTransform concat(const AffineTransform& parent) const; // this, then parent
    AffineTransform inverted() const;
};

} // namespace engine
