#pragma once

#include "engine/core/Geometry.h"

// The fixed board of every room, in design points: 5 columns × 6 rows of 100-point cells whose lower
// left corner lies at (110, 108). The numbers do not follow the screen size.
namespace board {

constexpr int kColumns = 5;
constexpr int kRows = 6;
constexpr float kLeft = 110;
constexpr float kBottom = 108;
constexpr float kCellSize = 100;

// The middle of the board's height and width: where a beam spanning all rows or columns is centred.
constexpr float kMiddleY = kBottom + kRows * kCellSize / 2;    // 408
constexpr float kMiddleX = kLeft + kColumns * kCellSize / 2;   // 360

constexpr float columnCenterX(int column) { return column * kCellSize + kLeft + kCellSize / 2; }
constexpr float rowCenterY(int row) { return row * kCellSize + kBottom + kCellSize / 2; }
constexpr engine::Point cellCenter(int column, int row) { return {columnCenterX(column), rowCenterY(row)}; }
constexpr int cellIndex(int column, int row) { return row * kColumns + column; }

} // namespace board
