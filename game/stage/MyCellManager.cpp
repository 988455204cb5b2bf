/*
 * Tracks a board's objects in two maps keyed by row * columns + column. setObject fills the object
 * map, initialize copies it to the touch map, and touch takes cells out of that copy. An object
 * placed after initialize therefore can't be touched until initialize runs again.
 */
#include "game/stage/MyCellManager.h"

#include "game/stage/BoardGeometry.h"

MyCellManager::MyCellManager(int columns_, int rows_) : columns(columns_), rows(rows_) {}

void MyCellManager::initialize()
{
    touchMap = objectMap;
}

void MyCellManager::clear()
{
    touchMap.clear();
    objectMap.clear();
}

bool MyCellManager::setObject(int column, int row, Object object)
{
    // The cell must lie on the board, as nothing is checked here: with 6 columns, column 6 of row
    // 0 gets index 6, which is column 0 of row 1.
    objectMap[cellIndex(column, row)] = object;
    return true;
}

MyCellManager::Object MyCellManager::getObject(int column, int row) const
{
    const auto found = objectMap.find(cellIndex(column, row));
    return found == objectMap.end() ? OBJECT_NONE : found->second;
}

bool MyCellManager::getPoint(int column, int row, engine::Point& point) const
{
    point = board::cellCenter(column, row);
    return true;
}

namespace {

// Truncation towards zero, then one less for anything left of (or below) the board's edge, so that
// every such point lands on a negative cell.
int cellOf(float offset)
{
    // Half a cell left of the edge is -0.5, which truncates to 0 and would pass for column 0;
    // taking one off gives -1.
    const int cell = static_cast<int>(offset / board::kCellSize);
    return offset < 0 ? cell - 1 : cell;
}

} // namespace

void MyCellManager::convertPositionToCR(const engine::Point& point, MyTablePosition& position)
{
    position.column = cellOf(point.x - board::kLeft);
    position.row = cellOf(point.y - board::kBottom);
}

MyCellManager::Object MyCellManager::touch(const engine::Point& point, MyTablePosition& position)
{
    convertPositionToCR(point, position);
    // This has to precede the index, since column -1 of row 1 would otherwise match the last cell
    // of row 0.
    if (position.column < 0 || position.column >= columns || position.row < 0 || position.row >= rows)
        return OBJECT_NONE;

    const auto found = touchMap.find(cellIndex(position.column, position.row));
    if (found == touchMap.end())
        return OBJECT_NONE;

    const Object object = found->second;
    touchMap.erase(found);
    return object;
}

bool MyCellManager::iterateTouchMap(engine::Ref* target, IterateFunction function) const
{
    if (!target || !function)
        return false;
    // The called function must not change touchMap, because erasing the current entry would break
    // the loop.
    for (const auto& entry : touchMap)
        (target->*function)(entry.first);
    return true;
}
