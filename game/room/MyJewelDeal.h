#pragma once

#include <vector>

#include "game/stage/MyTablePosition.h"

class MyJewelLayer;

// Deals jewels of `colourCount` distinct random colours onto free cells, `jewelsPerColour` of each:
// first the colours are drawn (one draw each), then, colour by colour, each jewel takes the free cell
// at index genrand_int31() mod (cells left), which then leaves the list while the other cells keep
// their order. Dealing stops early when no free cell is left. The same generator state and the same
// list deal the same jewels.
void dealJewels(MyJewelLayer* jewelLayer, int colourCount, int jewelsPerColour,
                std::vector<MyTablePosition> freeCells);
