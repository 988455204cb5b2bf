#include "game/room/MyStage13.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

namespace {

// A quarter to one side and back, a quarter to the other side and back; 1 s still, 2 s turning.
const MyRoomBuilder::CameraScript kToAndFro = {
    {2.0f, -90, 1.0f}, {2.0f, -90, 1.0f}, {2.0f, 90, 1.0f}, {2.0f, 90, 1.0f}};

} // namespace

MyStage13* MyStage13::create(const StageFrame& frame)
{
    return createStage<MyStage13>(frame);
}

bool MyStage13::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}},
        {{2, 5}, {3, 5}, {4, 3}, {4, 4}, {4, 5}},
        {{0, 3}, {0, 4}, {0, 5}, {1, 5}, {3, 0}, {4, 0}, {4, 1}, {4, 2}},
    });
    room.camera(2, 3, 0, kToAndFro);     // up, left, up, right, ...
    room.camera(2, 2, 180, kToAndFro);   // down, right, down, left, ...

    cellBackground->setVisible(false);
    return true;
}
