/*
 * Draws an ellipse that fills a rectangle, approximated by a polygon with a fill and a border.
 * Both create overloads lead to initOval, which works out the points once and hands them to a draw
 * node it retains. After that, draw only forwards the node to the render queue, with no geometry
 * computed per frame.
 */
#include "framework/ui/AOval.h"

#include <cmath>
#include <vector>

#include "engine/scene/DrawNode.h"
#include "framework/app/A.h"

namespace {

// A full turn in single precision.
constexpr float kTwoPi = 6.2831855f;

} // namespace

AOval* AOval::create(const engine::Rect& rect, unsigned segments, const engine::ColorRGBAF& fillColor,
                     float borderWidth, const engine::ColorRGBAF& borderColor)
{
    return engine::createInitialised<AOval>(&AOval::initOval, rect, segments, fillColor, borderWidth, borderColor);
}

AOval* AOval::create(const engine::Rect& rect, const engine::ColorRGBAF& fillColor, float borderWidth,
                     const engine::ColorRGBAF& borderColor)
{
    return create(rect, kDefaultSegments, fillColor, borderWidth, borderColor);
}

AOval::~AOval()
{
    engine::releaseAndClear(ovalDrawNode);
}

bool AOval::initOval(const engine::Rect& rect, unsigned segments_, const engine::ColorRGBAF& fillColor,
                     float borderWidth, const engine::ColorRGBAF& borderColor)
{
    if (segments_ == 0 || !engine::Layer::init())
        return false;
    engine::DrawNode* node = engine::DrawNode::create();
    if (node == nullptr)
        return false;
    ovalRect = rect;
    segments = segments_;
    engine::assignRetained(ovalDrawNode, node);
    // The scale is read at this moment; draw does not compute the points again if it changes
    // later.
    drawOval(ovalDrawNode, ovalRect, segments, getScaleX(), getScaleY(), fillColor, borderWidth, borderColor);
    return true;
}

void AOval::drawOval(engine::DrawNode* drawNode, const engine::Rect& rect, unsigned segments, float scaleX,
                     float scaleY, const engine::ColorRGBAF& fillColor, float borderWidth,
                     const engine::ColorRGBAF& borderColor)
{
    engine::Point centre;
    // Zero segments must stop here, since step divides by the count.
    if (drawNode == nullptr || segments == 0 || !A::getCenterPointInRect(rect, centre))
        return;
    const float radiusX = rect.size.width / 2 * scaleX;
    const float radiusY = rect.size.height / 2 * scaleY;
    // With a 100 by 50 rect, scale 1 and 4 segments, the radii are 50 and 25 and the step is a
    // quarter turn, giving points at about (50, 0), (0, 25), (-50, 0) and (0, -25) from the
    // centre.
    const float step = kTwoPi / static_cast<float>(segments);
    std::vector<engine::Point> points;
    points.reserve(segments);
    // The last angle is one step short of a full turn, so the first point is not repeated.
    for (unsigned i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * step;
        points.emplace_back(centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle));
    }
    drawNode->drawPolygon(points.data(), segments, fillColor, borderWidth, borderColor);
}

void AOval::draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld)
{
    if (ovalDrawNode != nullptr)
        ovalDrawNode->draw(queue, nodeToWorld);
}
