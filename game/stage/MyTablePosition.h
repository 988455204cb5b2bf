#pragma once

#include <cstdint>

// Column and row of a cell of a room's board: column 0 is the left column, row 0 the bottom row.
struct MyTablePosition {
    std::int32_t column = 0;
    std::int32_t row = 0;

    MyTablePosition() = default;
    MyTablePosition(std::int32_t column_, std::int32_t row_) : column(column_), row(row_) {}
};
