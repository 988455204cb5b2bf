#pragma once

#include <vector>

#include "engine/core/Geometry.h"

class MyAbstractStageLayer;

namespace autoplay {

// Which points of a room's board a trap covers at this moment, asked of the traps themselves
// through their collide, in the jewel layer's order. Points are in design points of the screen.
//
// A touch travels as a frame pixel and back, so a point counts as safe only when a small ring
// around it is safe as well: the rounding cannot carry it into a beam's edge.
class TrapSight {
public:
    explicit TrapSight(const MyAbstractStageLayer& room);

    // Whether some trap would catch a touch at `point` now.
    bool covers(const engine::Point& point) const;
    // Whether neither the point nor the ring around it is covered.
    bool isSafe(const engine::Point& point) const;
    // A safe point inside cell (column, row), trying the middle first; false when the whole cell is
    // covered now.
    bool safePointIn(int column, int row, engine::Point& point) const;
    // Points inside the board's cells that some trap covers now, on a coarse grid.
    std::vector<engine::Point> coveredPoints() const;

    // The middle of cell (column, row) on the screen.
    engine::Point cellCentre(int column, int row) const;

private:
    const MyAbstractStageLayer& room;
};

} // namespace autoplay
