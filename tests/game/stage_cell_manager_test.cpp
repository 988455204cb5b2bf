/*
 * Checks the grid behind the board: how points become cells, where cell centres lie, and which
 * jewels can still be taken. Objects are placed first, and `initialize` then fills a separate
 * touch map from them. A successful touch removes an entry from that map but not from the objects,
 * so a further `initialize` starts a new attempt with every jewel back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "game/stage/MyCellManager.h"

namespace {

// A point with the cell expected for it, used for points on the board and off it.
struct ConversionCase {
    engine::Point point;
    int column;
    int row;
};

TEST(StageCellManager, ConvertsPointsToCellsTruncatingThenSteppingBelowTheEdge)
{
    // The board's lower left corner is (110, 108) and a cell is 100 points wide and high. For x =
    // 109.9 the quotient is -0.001, which truncates to 0, and the extra step gives -1. Without
    // that step a point just left of the board would count as column 0. For x = 10 the quotient is
    // exactly -1, which becomes -2.
    const ConversionCase cases[] = {
        {{109.9f, 500}, -1, 3},     // just left of the board
        {{10, 500}, -2, 3},         // truncation, then one less
        {{110, 108}, 0, 0},         // the lower left corner belongs to cell (0, 0)
        {{609.9f, 707.9f}, 4, 5},   // just inside the upper right corner
        {{610, 300}, 5, 1},         // right edge: column 5, off the board
        {{360, 107.9f}, 2, -1},
    };
    for (const ConversionCase& c : cases) {
        MyTablePosition position;
        MyCellManager::convertPositionToCR(c.point, position);
        EXPECT_EQ(position.column, c.column) << c.point.x << "," << c.point.y;
        EXPECT_EQ(position.row, c.row) << c.point.x << "," << c.point.y;
    }
}

TEST(StageCellManager, CellCentresFollowTheBoard)
{
    MyCellManager cells(5, 6);
    engine::Point centre;
    ASSERT_TRUE(cells.getPoint(0, 0, centre));
    // A centre is the corner plus half a cell: 110 + 50 and 108 + 50. Cell (4, 5) adds 400 and 500
    // to that.
    EXPECT_EQ(centre, engine::Point(160, 158));
    ASSERT_TRUE(cells.getPoint(4, 5, centre));
    EXPECT_EQ(centre, engine::Point(560, 658));
}

TEST(StageCellManager, PointsOffTheBoardAreRejectedButStillReported)
{
    MyCellManager cells(5, 6);
    // The jewels stand on the edge cells next to two of the points below. If a point off the board
    // were pulled back to the nearest cell, it would take one of them and the test would fail.
    cells.setObject(0, 3, MyCellManager::OBJECT_JEWEL);
    cells.setObject(4, 1, MyCellManager::OBJECT_JEWEL);
    cells.initialize();

    const ConversionCase offBoard[] = {
        {{109.9f, 450}, -1, 3}, {{10, 450}, -2, 3}, {{610, 250}, 5, 1}, {{200, 708}, 0, 6}, {{200, 20}, 0, -1},
    };
    for (const ConversionCase& c : offBoard) {
        // 99 is no result of these cases, so the checks show that the position is written even
        // when the touch is rejected.
        MyTablePosition position(99, 99);
        EXPECT_EQ(cells.touch(c.point, position), MyCellManager::OBJECT_NONE);
        EXPECT_EQ(position.column, c.column);
        EXPECT_EQ(position.row, c.row);
    }
    EXPECT_EQ(cells.getTouchSize(), 2);
}

TEST(StageCellManager, EachJewelIsTouchableOncePerAttempt)
{
    MyCellManager cells(5, 6);
    cells.setObject(2, 4, MyCellManager::OBJECT_JEWEL);
    cells.setObject(2, 1, MyCellManager::OBJECT_JEWEL);
    cells.initialize();
    ASSERT_EQ(cells.getTouchSize(), cells.getObjectSize());

    MyTablePosition position;
    const engine::Point jewel(360, 558);   // centre of cell (2, 4)
    EXPECT_EQ(cells.touch(jewel, position), MyCellManager::OBJECT_JEWEL);
    EXPECT_EQ(position.column, 2);
    EXPECT_EQ(position.row, 4);
    EXPECT_EQ(cells.getTouchSize(), 1);
    // The first touch removed the entry, so the same point now finds nothing and the count does
    // not drop again.
    EXPECT_EQ(cells.touch(jewel, position), MyCellManager::OBJECT_NONE);
    EXPECT_EQ(cells.getTouchSize(), 1);

    // An empty cell on the board changes nothing.
    EXPECT_EQ(cells.touch(engine::Point(160, 158), position), MyCellManager::OBJECT_NONE);
    EXPECT_EQ(cells.getTouchSize(), 1);
    EXPECT_EQ(cells.getObjectSize(), 2);

    // The touch map is refilled from the placed objects, which the touches left at 2.
    cells.initialize();
    EXPECT_EQ(cells.getTouchSize(), 2);
    EXPECT_EQ(cells.touch(jewel, position), MyCellManager::OBJECT_JEWEL);
}

TEST(StageCellManager, SetObjectTwiceKeepsOneEntryWithTheLastValue)
{
    MyCellManager cells(5, 6);
    cells.setObject(3, 2, MyCellManager::OBJECT_JEWEL);
    cells.setObject(3, 2, MyCellManager::OBJECT_NONE);
    // A cell set to OBJECT_NONE keeps its entry, so the size counts cells that were set and not
    // jewels.
    EXPECT_EQ(cells.getObjectSize(), 1);
    EXPECT_EQ(cells.getObject(3, 2), MyCellManager::OBJECT_NONE);
    cells.setObject(3, 2, MyCellManager::OBJECT_JEWEL);
    EXPECT_EQ(cells.getObject(3, 2), MyCellManager::OBJECT_JEWEL);
    EXPECT_EQ(cells.getObject(0, 0), MyCellManager::OBJECT_NONE);

    cells.initialize();
    cells.clear();
    EXPECT_EQ(cells.getObjectSize(), 0);
    EXPECT_EQ(cells.getTouchSize(), 0);
}

// Records the cells it is called with.
class CellRecorder : public engine::Ref {
public:
    // Has the form that `iterateTouchMap` calls: a member function that takes the cell index.
    void visit(int cellIndex) { visited.push_back(cellIndex); }
    std::vector<int> visited;
};

TEST(StageCellManager, IteratesTheTouchMapInAscendingCellIndex)
{
    MyCellManager cells(5, 6);
    // The index is row * 5 + column, so (2, 1) gives 7 and (4, 5) gives 29. Placing cell 7 before
    // cell 2 makes the order of insertion differ from the expected order.
    cells.setObject(2, 1, MyCellManager::OBJECT_JEWEL);   // cell 7, placed first
    cells.setObject(2, 0, MyCellManager::OBJECT_JEWEL);   // cell 2
    cells.setObject(4, 5, MyCellManager::OBJECT_JEWEL);   // cell 29
    cells.initialize();
    MyTablePosition taken;
    cells.touch(engine::Point(560, 658), taken);          // cell 29 is taken

    CellRecorder* recorder = new CellRecorder();
    EXPECT_TRUE(cells.iterateTouchMap(recorder, &CellRecorder::visit));
    EXPECT_EQ(recorder->visited, (std::vector<int>{2, 7}));

    // A missing target or function makes the call return false. The casts give the null pointers a
    // type, which a bare nullptr lacks.
    EXPECT_FALSE(cells.iterateTouchMap(static_cast<CellRecorder*>(nullptr), &CellRecorder::visit));
    EXPECT_FALSE(cells.iterateTouchMap(recorder, static_cast<void (CellRecorder::*)(int)>(nullptr)));

    cells.clear();
    recorder->visited.clear();
    // An empty map still counts as success; it just leads to no visits.
    EXPECT_TRUE(cells.iterateTouchMap(recorder, &CellRecorder::visit));
    EXPECT_TRUE(recorder->visited.empty());
    // Gives back the reference that the test has held since `new`.
    recorder->release();
}

} // namespace
