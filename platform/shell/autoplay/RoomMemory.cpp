/*
 * Turns the jewel sprites drawn in the lit room into a list of cells, colours and taken flags, and
 * keeps a second list of touched cells. study() starts both lists afresh for an attempt; the
 * marking methods then update them as touches are made. The counts and the choice of colour are
 * worked out from the flags on each call, so no stored total can go stale.
 */
#include "platform/shell/autoplay/RoomMemory.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyJewelLayer.h"
#include "platform/shell/GameView.h"

namespace autoplay {

void RoomMemory::study(const MyJewelLayer& layer)
{
    // Must come first: jewels left from the last attempt would make hasJewelAt() reject new ones
    // in the same cells.
    forget();
    const engine::Layer* const holder = layer.getJewelHolder();
    for (const engine::Sprite* sprite : layer.getJewelSprites()) {
        if (!sprite->getParent() || !GameView::isShown(sprite) || sprite->getOpacity() == 0)
            continue;
        // Where the sprite is drawn, read back as a cell of the board.
        const engine::Point onBoard =
            holder->convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
        // floor, not a bare cast: a sprite 0.3 of a cell left of the board gives -1 and is refused
        // below, where truncation would give column 0.
        const int column = static_cast<int>(std::floor((onBoard.x - board::kLeft) / board::kCellSize));
        const int row = static_cast<int>(std::floor((onBoard.y - board::kBottom) / board::kCellSize));
        // The first sprite found in a cell wins, so a cell has at most one entry.
        if (column < 0 || column >= board::kColumns || row < 0 || row >= board::kRows || hasJewelAt(column, row))
            continue;
        jewels.push_back(RememberedJewel{column, row, sprite->getTag(), false});
    }
}

bool RoomMemory::hasJewelAt(int column, int row) const
{
    return std::any_of(jewels.begin(), jewels.end(),
                       [&](const RememberedJewel& jewel) { return jewel.column == column && jewel.row == row; });
}

int RoomMemory::untaken() const
{
    return static_cast<int>(
        std::count_if(jewels.begin(), jewels.end(), [](const RememberedJewel& jewel) { return !jewel.taken; }));
}

int RoomMemory::untaken(int colour) const
{
    return static_cast<int>(std::count_if(jewels.begin(), jewels.end(), [&](const RememberedJewel& jewel) {
        return !jewel.taken && jewel.colour == colour;
    }));
}

int RoomMemory::bestColour() const
{
    int best = 0;
    int bestCount = 0;
    for (const RememberedJewel& jewel : jewels) {
        const int count = untaken(jewel.colour);
        // With three jewels left of tag 5 and three of tag 2, the result is 2 in whichever order
        // they are listed.
        if (count > bestCount || (count == bestCount && count > 0 && jewel.colour < best)) {
            best = jewel.colour;
            bestCount = count;
        }
    }
    return best;
}

// Does nothing for a cell with no remembered jewel.
void RoomMemory::markTaken(int column, int row)
{
    for (RememberedJewel& jewel : jewels) {
        if (jewel.column == column && jewel.row == row)
            jewel.taken = true;
    }
}

void RoomMemory::markTouched(int column, int row)
{
    if (!wasTouched(column, row))
        touched.push_back(board::cellIndex(column, row));
}

bool RoomMemory::wasTouched(int column, int row) const
{
    return std::find(touched.begin(), touched.end(), board::cellIndex(column, row)) != touched.end();
}

} // namespace autoplay
