#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/stage/MyTablePosition.h"

// The bookkeeping of a room's board: where each cell lies, which cell a touch falls in, and which cells
// hold an object. The object map is what the room placed; the touch map is the working copy of one
// attempt, from which a cell is removed the first time it is touched.
class MyCellManager {
public:
    enum Object : std::int32_t {
        OBJECT_NONE = 0,
        OBJECT_JEWEL = 1,
    };

    // A member of any engine object taking a cell index; see iterateTouchMap.
    using IterateFunction = void (engine::Ref::*)(int);

    MyCellManager(int columns, int rows);

    // Every object of the room becomes touchable again (start of an attempt).
    void initialize();
    void clear();

    bool setObject(int column, int row, Object object);
    Object getObject(int column, int row) const;
    bool getPoint(int column, int row, engine::Point& point) const;

    static void convertPositionToCR(const engine::Point& point, MyTablePosition& position);
    // The object of the touched cell, removed from the touch map; OBJECT_NONE for a point off the board,
    // an empty cell or a cell already touched in this attempt. `position` is always written.
    Object touch(const engine::Point& point, MyTablePosition& position);

    int getTouchSize() const { return static_cast<int>(touchMap.size()); }
    int getObjectSize() const { return static_cast<int>(objectMap.size()); }

    // Calls target->*function(cell index) for each untouched object in ascending cell index.
    bool iterateTouchMap(engine::Ref* target, IterateFunction function) const;
    template <class T>
    bool iterateTouchMap(T* target, void (T::*function)(int)) const
    {
        return iterateTouchMap(static_cast<engine::Ref*>(target), static_cast<IterateFunction>(function));
    }

private:
    int cellIndex(int column, int row) const { return row * columns + column; }

    std::map<std::int32_t, Object> objectMap;
    std::map<std::int32_t, Object> touchMap;
    std::int32_t columns;
    std::int32_t rows;
};
