// Every room can be played through: to mission complete by touching its jewel cells only when no
// trap covers them, to capture by walking into its traps, and to time over. Plus the two rooms whose
// board has a rule of its own: room 04's robot guards the jewels it stands on, room 15 is all jewels.
#include <string>

#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyTrapProtocol.h"
#include "room_fixture.h"

namespace {

using engine::Point;

// The parameter is the room number, so each test below runs once for every room and builds its own
// copy through startRoom().
class RoomPlayTest : public RoomFixture, public ::testing::WithParamInterface<int> {};

// The room starts with 3 lives, so finding 3 at the end proves that no touch landed on a trap. The
// clear state is perfect only with every jewel taken.
TEST_P(RoomPlayTest, PlayedToMissionCompleteWithoutLosingALife)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());

    ASSERT_TRUE(player.takeAllJewels());
    EXPECT_EQ(room->getClearState(), CLEAR_STATE_PERFECT);
    EXPECT_EQ(room->getLife(), 3);
    EXPECT_GT(room->getScore(), 0);
    EXPECT_GT(room->getRemainTime(), 0);
}

TEST_P(RoomPlayTest, CaughtByItsTrapsThreeTimes)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());

    // Each pass has to cost one life, 3 to 2 to 1 to 0. The mode is read straight after the third
    // hit, because the room moves on by itself from MODE_CAUGHT to MODE_FINISHED.
    for (int hit = 1; hit <= 3; ++hit)
        ASSERT_TRUE(player.touchTrap()) << "hit " << hit;
    EXPECT_EQ(room->getMode(), MyAbstractStageLayer::MODE_CAUGHT);
    ASSERT_TRUE(player.waitForMode(MyAbstractStageLayer::MODE_FINISHED, 5));
    EXPECT_EQ(room->getClearState(), CLEAR_STATE_NONE);
    EXPECT_EQ(room->getLife(), 0);
}

TEST_P(RoomPlayTest, RunsOutOfTimeAfterOneJewel)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());

    // One jewel is taken, so the attempt is under way but cannot complete. It is worth 100 points,
    // and the score staying at exactly 100 shows that time over adds no bonus.
    ASSERT_TRUE(player.takeJewel(player.remainingJewels().front()));
    ASSERT_TRUE(player.waitForMode(MyAbstractStageLayer::MODE_FINISHED, 70));
    EXPECT_EQ(room->getClearState(), CLEAR_STATE_TIME_OVER);
    EXPECT_EQ(room->getScore(), 100);
    // The remaining time may end a little below zero, so the check is not for exactly 0.
    EXPECT_LE(room->getRemainTime(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomPlayTest, ::testing::Range(0, MyStageCatalogue::kStageCount),
                         [](const ::testing::TestParamInfo<int>& roomInfo) {
                             // Numbers below 10 get a leading zero, as in Room04 beside Room15,
                             // which keeps the names in room order when sorted.
                             return "Room" + std::string(roomInfo.param < 10 ? "0" : "") + std::to_string(roomInfo.param);
                         });

TEST_F(RoomFixture, Room04RobotStandingOnAJewelCatchesTheTouch)
{
    MyAbstractStageLayer* room = startRoom(4);
    ASSERT_NE(room, nullptr);
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());

    // The trap list holds protocol pointers, so the trap is turned into its node first and then
    // cast. The cast gives null if the first trap is not the guard robot.
    auto* robot = dynamic_cast<MyGuardRobot*>(MyTrapProtocol::toNode(room->getJewelLayer()->getTrapList().at(0)));
    ASSERT_NE(robot, nullptr);
    MyCellManager& cells = room->getJewelLayer()->getCellManager();
    // Waits for a frame in which the robot is exactly on a cell centre and that cell still holds a
    // jewel. Being merely inside the cell is not enough, since the tap below has to hit robot and
    // jewel at the same point.
    const bool standsOnJewel = player.waitUntil(
        [&] {
            const Point at = robot->getPosition();
            MyTablePosition cell;
            MyCellManager::convertPositionToCR(at, cell);
            return room->isPlayMode() && at == board::cellCenter(cell.column, cell.row) &&
                   cells.getObject(cell.column, cell.row) == MyCellManager::OBJECT_JEWEL;
        },
        15);
    ASSERT_TRUE(standsOnJewel);

    const Point cellCentre = robot->getPosition();
    player.tap(cellCentre);
    EXPECT_EQ(room->getLife(), 2);
    EXPECT_EQ(room->getCombo(), 0);
    // The touch size counts the jewels left to take, so 4 is the full number for this room.
    EXPECT_EQ(cells.getTouchSize(), 4) << "the jewel under the robot was not taken";
    EXPECT_TRUE(robot->isAnimateCaughtInTrap());
}

TEST_F(RoomFixture, Room15HasAJewelOnEveryCell)
{
    MyAbstractStageLayer* room = startRoom(15);
    ASSERT_NE(room, nullptr);
    MyCellManager& cells = room->getJewelLayer()->getCellManager();
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column)
            EXPECT_EQ(cells.getObject(column, row), MyCellManager::OBJECT_JEWEL) << column << "," << row;
    }
    // One jewel for each cell makes 30, which is also the size of the board.
    EXPECT_EQ(cells.getTouchSize(), 30);

    // A touch on the board misses only on a cell whose jewel was taken before.
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());
    const MyTablePosition first = player.remainingJewels().front();
    ASSERT_TRUE(player.takeJewel(first));
    EXPECT_EQ(room->getCombo(), 1);
    Point again;
    // The emptied cell may be covered by a trap at this moment. Waiting for a free point keeps the
    // second touch a plain miss, which resets the combo but costs no life.
    ASSERT_TRUE(player.waitUntil([&] { return player.findSafePoint(first, again); }, 5));
    player.tap(again);
    EXPECT_EQ(room->getCombo(), 0) << "the second touch is a miss";
    EXPECT_EQ(cells.getTouchSize(), 29);
    EXPECT_EQ(room->getLife(), 3);
}

} // namespace
