/*
 * Maps a room number to the function that builds the room. A constant array holds the game's own
 * functions in number order, and a vector made from it is what the count and create read, so its
 * contents decide which numbers are valid. A Replacement swaps another list into that vector and
 * swaps the former one back when it is destroyed.
 */
#include "game/room/MyStageCatalogue.h"

#include <iterator>
#include <utility>

#include "game/room/MyStage00.h"
#include "game/room/MyStage01.h"
#include "game/room/MyStage02.h"
#include "game/room/MyStage03.h"
#include "game/room/MyStage04.h"
#include "game/room/MyStage05.h"
#include "game/room/MyStage06.h"
#include "game/room/MyStage07.h"
#include "game/room/MyStage08.h"
#include "game/room/MyStage09.h"
#include "game/room/MyStage10.h"
#include "game/room/MyStage11.h"
#include "game/room/MyStage12.h"
#include "game/room/MyStage13.h"
#include "game/room/MyStage14.h"
#include "game/room/MyStage15.h"

namespace {

// Gives every room's create the one signature the table holds; the derived pointer becomes a base
// pointer in the return.
template <class Room>
MyAbstractStageLayer* createRoom(const StageFrame& frame)
{
    return Room::create(frame);
}

constexpr MyStageCatalogue::Create kGameRooms[] = {
    createRoom<MyStage00>, createRoom<MyStage01>, createRoom<MyStage02>, createRoom<MyStage03>,
    createRoom<MyStage04>, createRoom<MyStage05>, createRoom<MyStage06>, createRoom<MyStage07>,
    createRoom<MyStage08>, createRoom<MyStage09>, createRoom<MyStage10>, createRoom<MyStage11>,
    createRoom<MyStage12>, createRoom<MyStage13>, createRoom<MyStage14>, createRoom<MyStage15>,
};
static_assert(std::size(kGameRooms) == MyStageCatalogue::kStageCount, "one create per room the game is built with");

std::vector<MyStageCatalogue::Create>& rooms()
{
    static std::vector<MyStageCatalogue::Create> catalogue(std::begin(kGameRooms), std::end(kGameRooms));
    return catalogue;
}

} // namespace

int MyStageCatalogue::getStageCount()
{
    return static_cast<int>(rooms().size());
}

MyAbstractStageLayer* MyStageCatalogue::create(int stageNo, const StageFrame& frame)
{
    // With 16 rooms, 0 to 15 pass while -1 and 16 give null. The test comes before the cast, which
    // would turn a negative number into a huge index.
    if (stageNo < 0 || stageNo >= getStageCount())
        return nullptr;
    return rooms()[static_cast<std::size_t>(stageNo)](frame);
}

MyStageCatalogue::Replacement::Replacement(std::vector<Create> others) : replaced(std::move(others))
{
    rooms().swap(replaced);
}

// Nested replacements must end in the reverse order of their making, as local objects do, or the
// wrong list is put back.
MyStageCatalogue::Replacement::~Replacement()
{
    rooms().swap(replaced);
}
