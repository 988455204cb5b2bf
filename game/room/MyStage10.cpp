#include "game/room/MyStage10.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

namespace {

// The angles add up to 0, so a camera is back at its starting direction after both records and can
// repeat them without drifting. At 3 s a record, a cycle takes 6 s.
const MyRoomBuilder::CameraScript kSweep = {{2.0f, 90, 1.0f}, {2.0f, -90, 1.0f}};

} // namespace

MyStage10* MyStage10::create(const StageFrame& frame)
{
    return createStage<MyStage10>(frame);
}

bool MyStage10::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 3}, {2, 3}, {2, 5}},
        {{2, 0}, {2, 2}, {4, 2}, {4, 5}},
    });
    // The first turn takes the second record's angle with the first record's times.
    room.camera(4, 0, 0, kSweep);     // between up and left
    room.camera(0, 5, 180, kSweep);   // between down and right

    cellBackground->setVisible(true);
    return true;
}
