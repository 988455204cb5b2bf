#include "platform/shell/autoplay/TrapSight.h"

#include "engine/scene/Layer.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/trap/MyTrapProtocol.h"

namespace autoplay {

namespace {

using engine::Point;

// How far the rounding of a touch to a frame pixel can move it, with room to spare (a 540-pixel
// frame shows 720 design points, one pixel is 1.33 points).
constexpr float kRing = 3;
constexpr Point kRingOffsets[] = {{kRing, 0}, {-kRing, 0}, {0, kRing}, {0, -kRing}};

// Where the player tries inside a cell: the middle, then a grid well inside the cell's edges (a
// beam or a camera's field may cover the middle but not the whole cell).
constexpr float kInner = 36;
constexpr float kStep = 18;

// Covered points are looked for on this grid, kept clear of the cell edges.
constexpr float kSearchStep = 20;
constexpr float kSearchMargin = 10;

} // namespace

TrapSight::TrapSight(const MyAbstractStageLayer& room_) : room(room_) {}

bool TrapSight::covers(const Point& point) const
{
    MyJewelLayer* const jewels = room.getJewelLayer();
    const Point inTraps = jewels->getTrapHolder()->convertToNodeSpace(point);
    for (MyTrapProtocol* trap : jewels->getTrapList()) {
        if (trap->collide(inTraps))
            return true;
    }
    return false;
}

bool TrapSight::isSafe(const Point& point) const
{
    if (covers(point))
        return false;
    for (const Point& offset : kRingOffsets) {
        if (covers(point + offset))
            return false;
    }
    return true;
}

Point TrapSight::cellCentre(int column, int row) const
{
    return room.getJewelLayer()->getJewelHolder()->convertToWorldSpace(board::cellCenter(column, row));
}

bool TrapSight::safePointIn(int column, int row, Point& point) const
{
    const Point centre = cellCentre(column, row);
    if (isSafe(centre)) {
        point = centre;
        return true;
    }
    for (float dy = -kInner; dy <= kInner; dy += kStep) {
        for (float dx = -kInner; dx <= kInner; dx += kStep) {
            const Point candidate = centre + Point(dx, dy);
            if (isSafe(candidate)) {
                point = candidate;
                return true;
            }
        }
    }
    return false;
}

std::vector<Point> TrapSight::coveredPoints() const
{
    const engine::Layer* const holder = room.getJewelLayer()->getJewelHolder();
    std::vector<Point> points;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            const float left = board::kLeft + column * board::kCellSize;
            const float bottom = board::kBottom + row * board::kCellSize;
            for (float y = bottom + kSearchMargin; y <= bottom + board::kCellSize - kSearchMargin; y += kSearchStep) {
                for (float x = left + kSearchMargin; x <= left + board::kCellSize - kSearchMargin; x += kSearchStep) {
                    const Point candidate = holder->convertToWorldSpace(Point(x, y));
                    // The whole ring covered, so the touch lands in the trap whatever the rounding.
                    bool whole = covers(candidate);
                    for (const Point& offset : kRingOffsets)
                        whole = whole && covers(candidate + offset);
                    if (whole)
                        points.push_back(candidate);
                }
            }
        }
    }
    return points;
}

} // namespace autoplay
