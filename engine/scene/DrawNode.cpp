/*
 * Records shapes in node space and turns them into triangles whenever the node is drawn. The
 * drawing calls only append a Shape, which stays until clear(). draw() runs through the list and
 * has a TriangleWriter move each corner to world space, apply the node's colour and opacity, and
 * collect the result, which goes to the queue in a single call.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/RenderQueue.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Enough corners that a dot looks round at its size, few enough for many dots.
unsigned dotCorners(float radius)
{
    // One and a half corners per unit of radius, from 12 to 64: radius 4 gives 12, radius 20 gives
    // 30, and from about 43 up it stays 64. The radius is in node space, so the node's scale does
    // not count.
    return static_cast<unsigned>(std::clamp(radius * 1.5f, 12.0f, 64.0f));
}

// Collects the world-space triangles of one draw() call. It keeps a reference to the transform, so
// it must not outlive the one it was given.
class TriangleWriter {
public:
    TriangleWriter(const AffineTransform& toWorld_, std::uint8_t opacity_, const ColorRGB8& tint_)
        : toWorld(toWorld_), opacity(opacity_), tint(tint_) {}

    void triangle(const Point& a, const Point& b, const Point& c, const ColorRGBAF& color)
    {
        const ColorRGBA8 rgba = shade(color);
        for (const Point& p : {a, b, c}) {
            const Point w = toWorld.apply(p);
            vertices.push_back({w.x, w.y, rgba, 0, 0});
        }
    }

    // A fan around the first point: convex polygons and those star-shaped around their first vertex.
    void fan(const std::vector<Point>& points, const ColorRGBAF& color)
    {
        // n points give n - 2 triangles, and fewer than 3 give none. Comparing i + 1 avoids size()
        // - 1, which would wrap for an empty list.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            triangle(points[0], points[i], points[i + 1], color);
    }

    // A band of the given half width along from→to, stretched by `extend` past both ends.
    void band(const Point& from, const Point& to, float halfWidth, float extend, const ColorRGBAF& color)
    {
        const Point along = to - from;
        const float length = along.length();
        // Ends that coincide give no direction and would divide by zero below, so such a band is
        // dropped.
        if (length <= 0 || halfWidth <= 0)
            return;
        const Point unit = along / length;
        // The direction turned a quarter and scaled to half the width. From (0, 0) to (10, 0) with
        // half width 2 and extend 2, the corners are (-2, ±2) and (12, ±2), a 14 × 4 rectangle cut
        // into two triangles.
        const Point normal = Point(-unit.y, unit.x) * halfWidth;
        const Point a = from - unit * extend, b = to + unit * extend;
        triangle(a + normal, a - normal, b + normal, color);
        triangle(b + normal, a - normal, b - normal, color);
    }

    void flush(RenderQueue& queue)
    {
        if (!vertices.empty())
            queue.addTriangles(nullptr, BlendMode::Alpha, vertices.data(), vertices.size());
    }

private:
    ColorRGBA8 shade(const ColorRGBAF& color) const
    {
        // The products are taken as int, so 255 × 255 does not overflow, and the division rounds
        // down: red 200 under tint 128 gives 100.
        const ColorRGBA8 c = color.toRGBA8();
        return ColorRGBA8(static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
                          static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * opacity / 255));
    }

    const AffineTransform& toWorld;
    const std::uint8_t opacity;
    const ColorRGB8 tint;
    std::vector<Vertex> vertices;
};

} // namespace

DrawNode* DrawNode::create()
{
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init()
{
    return Node::init();
}

void DrawNode::drawPolygon(const Point* vertices, unsigned count, const ColorRGBAF& fill, float borderWidth,
                           const ColorRGBAF& borderColor)
{
    if (!vertices || count == 0)
        return;
    Shape shape;
    shape.kind = Shape::Kind::Polygon;
    shape.vertices.assign(vertices, vertices + count);
    shape.fill = fill;
    shape.border = borderColor;
    shape.borderWidth = std::max(borderWidth, 0.0f);
    shapes.push_back(std::move(shape));
}

void DrawNode::drawDot(const Point& centre, float radius, const ColorRGBAF& dotColor)
{
    Shape shape;
    shape.kind = Shape::Kind::Dot;
    shape.vertices = {centre};
    shape.fill = dotColor;
    // A negative radius becomes 0; such a dot stays in the list but draws nothing.
    shape.radius = std::max(radius, 0.0f);
    shapes.push_back(std::move(shape));
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const ColorRGBAF& segmentColor)
{
    Shape shape;
    shape.kind = Shape::Kind::Segment;
    shape.vertices = {from, to};
    shape.fill = segmentColor;
    shape.radius = std::max(radius, 0.0f);
    shapes.push_back(std::move(shape));
}

void DrawNode::clear()
{
    shapes.clear();
}

// All shapes go out as one run of untextured triangles, in the order they were drawn.
void DrawNode::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (shapes.empty() || displayedOpacity == 0)
        return;
    TriangleWriter out(nodeToWorld, displayedOpacity, displayedColor);
    for (const Shape& shape : shapes) {
        switch (shape.kind) {
        case Shape::Kind::Polygon: {
            if (shape.fill.a > 0)
                out.fan(shape.vertices, shape.fill);
            // The outline reaches borderWidth to both sides of each edge; each edge's band runs on
            // past its corners by the same amount, so square corners are closed.
            if (shape.borderWidth > 0 && shape.border.a > 0 && shape.vertices.size() >= 2) {
                const std::size_t n = shape.vertices.size();
                // Two points have a single edge; going round would lay the same band twice, and a
                // translucent border would come out too strong.
                const std::size_t edges = n == 2 ? 1 : n;
                for (std::size_t i = 0; i < edges; ++i)
                    out.band(shape.vertices[i], shape.vertices[(i + 1) % n], shape.borderWidth,
                             shape.borderWidth, shape.border);
            }
            break;
        }
        case Shape::Kind::Dot: {
            if (shape.radius <= 0)
                break;
            const unsigned corners = dotCorners(shape.radius);
            std::vector<Point> ring;
            ring.reserve(corners);
            for (unsigned i = 0; i < corners; ++i) {
                // The angles stop one step short of a full turn, as fan() needs no repeated first
                // corner: 12 corners stand 30° apart and make 10 triangles.
                const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
                ring.push_back(shape.vertices[0] + Point(std::cos(angle), std::sin(angle)) * shape.radius);
            }
            out.fan(ring, shape.fill);
            break;
        }
        case Shape::Kind::Segment:
            // No extension, so a segment ends flat at its two points.
            out.band(shape.vertices[0], shape.vertices[1], shape.radius, 0, shape.fill);
            break;
        }
    }
    out.flush(queue);
}

} // namespace engine
