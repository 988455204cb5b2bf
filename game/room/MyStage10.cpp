/*
 * Builds a room of two colour groups of four jewels, watched by two cameras that share one sweep
 * script, so a change to the script alters both.
 */
#include "game/room/MyStage10.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

namespace {

// The angles add up to 0, so a camera is back at its starting direction after both records and can
// repeat them without drifting. At 3 s a record, a cycle takes 6 s.
const MyRoomBuilder::CameraScript kSweep = {{2.0f, 90, 1.0f}, {2.0f, -90, 1.0f}};

} // namespace

MyStage10* MyStage10::create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize)
{
    return createStage<MyStage10>(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize);
}

bool MyStage10::init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
                     const engine::Point& visibleOrigin, const engine::Size& visibleSize)
{
    if (!MyAbstractStageLayer::init(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 3}, {2, 3}, {2, 5}},
        {{2, 0}, {2, 2}, {4, 2}, {4, 5}},
    });
    // The first turn takes the second record's angle with the first record's times.
    room.camera(4, 0, 0, kSweep);     // between up and left
    // 180 - 90 = 90, so this camera turns from down to right while the other turns from 0 to -90,
    // up to left.
    room.camera(0, 5, 180, kSweep);   // between down and right

    cellBackground->setVisible(true);
    return true;
}
