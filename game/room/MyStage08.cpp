/*
 * Sets up a room of fixed lasers where the cells they leave free, columns 0, 2 and 4 in rows 1 and
 * 4, each hold a jewel.
 */
#include "game/room/MyStage08.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage08* MyStage08::create(const StageFrame& frame)
{
    return createStage<MyStage08>(frame);
}

bool MyStage08::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    // The two colours alternate along each row.
    room.jewelsOfRandomColours({
        {{0, 1}, {2, 4}, {4, 1}},
        {{0, 4}, {2, 1}, {4, 4}},
    });
    room.lasersVertical({1, 3});
    room.lasersHorizontal({0, 2, 3, 5});

    cellBackground->setVisible(false);
    return true;
}
