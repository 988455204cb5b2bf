#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// Keeps a list of shapes in node space and draws them as triangles: filled polygons with an outline,
// dots and segments.
class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // Convex (or star-shaped around its first vertex) polygon. The outline reaches borderWidth to both
    // sides of each edge (none when 0). Segments are bands of 2 × radius.
    void drawPolygon(const Point* vertices, unsigned count, const ColorRGBAF& fill, float borderWidth,
                     const ColorRGBAF& borderColor);
    void drawDot(const Point& centre, float radius, const ColorRGBAF& dotColor);
    void drawSegment(const Point& from, const Point& to, float radius, const ColorRGBAF& segmentColor);
    void clear();

    struct Shape {
        std::vector<Point> vertices;  // polygon, or segment end points, or the dot's centre
        ColorRGBAF fill, border;
        float borderWidth = 0;
        float radius = 0;
        enum class Kind { Polygon, Dot, Segment } kind = Kind::Polygon;
    };
    const std::vector<Shape>& getShapes() const { return shapes; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    std::vector<Shape> shapes;
};

} // namespace engine
