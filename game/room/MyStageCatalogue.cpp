/*
 * Turns a stage number into a room by way of a table of functions. A number is checked against the
 * table's size, then used directly as the index, and the function found there calls the create of
 * its own room class. A new room needs its include, its entry in the table and a higher
 * kStageCount.
 */
#include "game/room/MyStageCatalogue.h"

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

using Create = MyAbstractStageLayer* (*)(IStageLayerListener*, const engine::Point&, const engine::Size&,
                                         const engine::Point&, const engine::Size&);

// The room classes' create functions return their own pointer types, and such function pointers do
// not convert to Create. This wrapper gives them one signature, converting the result to the base
// class on return.
template <class Room>
MyAbstractStageLayer* createRoom(IStageLayerListener* scene, const engine::Point& gameOrigin,
                                 const engine::Size& gameSize, const engine::Point& visibleOrigin,
                                 const engine::Size& visibleSize)
{
    return Room::create(scene, gameOrigin, gameSize, visibleOrigin, visibleSize);
}

// The position is the stage number, so the order must not change: entry 9 builds MyStage09. Too
// many entries would not compile, but too few would leave null pointers at the end.
constexpr Create kRooms[MyStageCatalogue::kStageCount] = {
    createRoom<MyStage00>, createRoom<MyStage01>, createRoom<MyStage02>, createRoom<MyStage03>,
    createRoom<MyStage04>, createRoom<MyStage05>, createRoom<MyStage06>, createRoom<MyStage07>,
    createRoom<MyStage08>, createRoom<MyStage09>, createRoom<MyStage10>, createRoom<MyStage11>,
    createRoom<MyStage12>, createRoom<MyStage13>, createRoom<MyStage14>, createRoom<MyStage15>,
};

} // namespace

MyAbstractStageLayer* MyStageCatalogue::create(int stageNo, IStageLayerListener* scene, const engine::Point& gameOrigin,
                                               const engine::Size& gameSize, const engine::Point& visibleOrigin,
                                               const engine::Size& visibleSize)
{
    // Guards the array access: -1 and 16 give null, 0 and 15 are the outermost valid numbers.
    if (stageNo < 0 || stageNo >= kStageCount)
        return nullptr;
    return kRooms[stageNo](scene, gameOrigin, gameSize, visibleOrigin, visibleSize);
}
