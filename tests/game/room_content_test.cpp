// Every room as built: its base, speech pages, cell guide, jewels in the order of its table with
// their colours, the random draws its colours take, and its traps in order with their kind, tag,
// place and script. Scripts are checked by watching each moving trap through one cycle: halfway
// through every wait it stands where its records say, halfway through every move it is halfway.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "game/trap/MyCamaraSprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyMovingLaserHorizontalSprite.h"
#include "game/trap/MyMovingLaserVerticalSprite.h"
#include "game/trap/MyTrapSprite.h"
#include "room_fixture.h"

namespace {

using Cells = std::vector<MyTablePosition>;
using engine::Point;

// Zero is free for this marker because a cell without a jewel reads as 0 in the tag grid, so no
// real jewel colour may use it.
constexpr int kDrawn = 0;   // a jewel colour the room draws at random
constexpr int kGreen = MyJewelLayer::JEWEL_TAG_GREEN;
constexpr int kRed = MyJewelLayer::JEWEL_TAG_RED;
constexpr int kCyan = MyJewelLayer::JEWEL_TAG_CYAN;
constexpr int kPurple = MyJewelLayer::JEWEL_TAG_PURPLE;

// Cells that share one colour. Their order, and the order of the groups, is the order in which the
// room must create its jewel sprites. The tests read the colour from cells[0], so a group needs at
// least one cell.
struct JewelGroup {
    int tag;
    Cells cells;
};

// Fixed and moving lasers share texture, tag and place rules; they differ in the class the room
// must create for them.
enum class Kind { FixedVertical, FixedHorizontal, MovingVertical, MovingHorizontal, Camera, Robot };

// One script record in the order the rooms are written: a laser's (duration, line, wait), a
// camera's (duration, angle, wait), a robot's ((column, row), duration, wait).
struct Record {
    // Both times are in seconds. Which record supplies the times of a given move depends on the
    // kind of trap, see checkpoints().
    float duration;
    // A line is an absolute column or row number, while a turn is relative and is added to the
    // rotation reached so far.
    float value;   // the line of a laser, the turn of a camera
    float wait;
    MyTablePosition cell;   // the target of a robot
};

// One expected trap. Fixed lasers have an empty script, which makes checkpoints() return nothing
// for them. A vertical laser leaves row at 0 and a horizontal one leaves column at 0, and the
// tests do not read those values.
struct TrapCase {
    Kind kind;
    int column;
    int row;
    float rotation;
    std::vector<Record> script;
};

TrapCase fixedVertical(int column) { return {Kind::FixedVertical, column, 0, 0, {}}; }
TrapCase fixedHorizontal(int row) { return {Kind::FixedHorizontal, 0, row, 0, {}}; }

TrapCase movingVertical(int column, std::vector<Record> script)
{
    return {Kind::MovingVertical, column, 0, 0, std::move(script)};
}

TrapCase movingHorizontal(int row, std::vector<Record> script)
{
    return {Kind::MovingHorizontal, 0, row, 0, std::move(script)};
}

// The rotation is the angle before the first turn; the turns of the script add to it.
TrapCase camera(int column, int row, float rotation, std::vector<Record> script)
{
    return {Kind::Camera, column, row, rotation, std::move(script)};
}

// Two builders for the same struct: record() leaves the cell at its default for lasers and
// cameras, and leg() leaves the value at 0 for robots.
Record record(float duration, float value, float wait) { return {duration, value, wait, {}}; }
Record leg(int column, int row, float duration, float wait) { return {duration, 0, wait, {column, row}}; }

// The starting cell repeats the cell of the first leg, because the robot begins on record 0 and
// walks to record 1 first.
TrapCase robot(int column, int row, std::vector<Record> route)
{
    return {Kind::Robot, column, row, 0, std::move(route)};
}

// Everything expected of one room. The jewels and traps are ordered lists, so moving an entry
// changes what the tests demand.
struct RoomCase {
    int pages;        // speech pages; 0 for a room without speech
    bool guide;       // cell guide shown
    // Each drawn group costs one number, so room 13 with three groups needs 3. Draws made later,
    // while an attempt is prepared, do not count.
    int draws;        // random numbers drawn while the room is built
    std::vector<JewelGroup> jewels;
    // Equals the number of cells listed above, except in rooms 09 and 11, whose table is empty
    // until an attempt deals 12 jewels.
    int jewelsInPlay;   // jewels counted once an attempt is prepared
    std::vector<TrapCase> traps;
};

// The first turn uses record 1, so a camera starting at 0 goes to -90, back to 0, and so on. These
// sweeps are defined ahead of kRooms because its initializer copies them, and objects in one
// source file are initialized in order.
const std::vector<Record> kRoom10Sweep = {record(2.0f, 90, 1.0f), record(2.0f, -90, 1.0f)};
// Starting with record 1, the turns are -90, +90, +90, -90: from 0 the camera passes -90, 0, 90
// and returns to 0, so it swings to both sides. Reading from record 0 would give a different path.
const std::vector<Record> kRoom13Sweep = {record(2.0f, -90, 1.0f), record(2.0f, -90, 1.0f), record(2.0f, 90, 1.0f),
                                          record(2.0f, 90, 1.0f)};

// The position in the array is the room number, which the test parameter uses as the index. A new
// room has to be inserted at its own number.
const RoomCase kRooms[] = {
    // 00
    {5, true, 0, {{kGreen, {{2, 4}}}, {kRed, {{2, 1}}}}, 2, {fixedVertical(0), fixedVertical(4)}},
    // 01
    {1, true, 0, {{kRed, {{1, 1}, {1, 4}, {3, 1}, {3, 4}}}}, 4, {fixedHorizontal(0), fixedHorizontal(5)}},
    // 02
    {1, false, 0, {{kGreen, {{0, 3}, {2, 3}, {4, 3}}}, {kRed, {{0, 2}, {2, 2}, {4, 2}}}}, 6,
     {fixedVertical(1), fixedVertical(3)}},
    // 03
    {2, true, 0,
     {{kCyan, {{1, 5}, {2, 5}, {3, 5}}}, {kGreen, {{1, 3}, {2, 3}, {3, 3}}}, {kRed, {{1, 2}, {2, 2}, {3, 2}}},
      {kPurple, {{1, 0}, {2, 0}, {3, 0}}}},
     12, {movingHorizontal(5, {record(3.0f, 5, 1.0f), record(3.0f, 0, 1.0f)})}},
    // 04
    {2, true, 1, {{kDrawn, {{0, 0}, {0, 5}, {4, 0}, {4, 5}}}}, 4,
     {robot(4, 5, {leg(4, 5, 2.0f, 0.8f), leg(4, 0, 2.4f, 0.8f), leg(0, 0, 2.0f, 0.8f), leg(0, 5, 2.4f, 0.8f)})}},
    // 05
    {0, true, 2, {{kDrawn, {{0, 0}, {0, 5}, {4, 0}, {4, 5}}}, {kDrawn, {{2, 0}, {2, 2}, {2, 3}, {2, 5}}}}, 8,
     {robot(0, 0, {leg(0, 0, 1.2f, 0.8f), leg(0, 5, 2.4f, 0.8f), leg(2, 5, 1.2f, 0.8f), leg(2, 0, 2.4f, 0.8f)}),
      robot(4, 5, {leg(4, 5, 1.2f, 0.8f), leg(4, 0, 2.4f, 0.8f), leg(2, 0, 1.2f, 0.8f), leg(2, 5, 2.4f, 0.8f)})}},
    // 06
    {2, true, 1, {{kDrawn, {{2, 0}, {0, 2}, {2, 4}, {4, 2}}}}, 4, {camera(2, 2, 0, {record(1.0f, 90, 1.0f)})}},
    // 07
    {0, true, 2, {{kDrawn, {{0, 2}, {0, 3}, {0, 5}, {2, 5}}}, {kDrawn, {{2, 0}, {2, 2}, {2, 3}, {4, 0}}}}, 8,
     {movingHorizontal(5, {record(2.0f, 5, 1.0f), record(2.0f, 0, 1.0f)}),
      movingVertical(0, {record(2.0f, 0, 1.0f), record(2.0f, 4, 1.0f)})}},
    // 08
    {0, false, 2, {{kDrawn, {{0, 1}, {2, 4}, {4, 1}}}, {kDrawn, {{0, 4}, {2, 1}, {4, 4}}}}, 6,
     {fixedVertical(1), fixedVertical(3), fixedHorizontal(0), fixedHorizontal(2), fixedHorizontal(3),
      fixedHorizontal(5)}},
    // 09: the jewels are dealt by every attempt
    {0, false, 0, {}, 12, {fixedVertical(0), fixedVertical(4), fixedHorizontal(0), fixedHorizontal(5)}},
    // 10
    {0, true, 2, {{kDrawn, {{0, 0}, {0, 3}, {2, 3}, {2, 5}}}, {kDrawn, {{2, 0}, {2, 2}, {4, 2}, {4, 5}}}}, 8,
     {camera(4, 0, 0, kRoom10Sweep), camera(0, 5, 180, kRoom10Sweep)}},
    // 11: the jewels are dealt by every attempt
    {0, false, 0, {}, 12, {fixedVertical(1), fixedVertical(3), fixedHorizontal(0), fixedHorizontal(5)}},
    // 12
    {0, false, 2, {{kDrawn, {{0, 1}, {0, 3}, {0, 5}, {2, 5}}}, {kDrawn, {{2, 1}, {4, 1}, {4, 3}, {4, 5}}}}, 8,
     {camera(2, 3, 180, {record(2.0f, -90, 1.0f)}),
      robot(4, 5, {leg(4, 5, 2.0f, 0.8f), leg(4, 1, 2.4f, 0.8f), leg(0, 1, 2.0f, 0.8f), leg(0, 5, 2.4f, 0.8f)})}},
    // 13
    {0, false, 3,
     {{kDrawn, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
      {kDrawn, {{2, 5}, {3, 5}, {4, 3}, {4, 4}, {4, 5}}},
      {kDrawn, {{0, 3}, {0, 4}, {0, 5}, {1, 5}, {3, 0}, {4, 0}, {4, 1}, {4, 2}}}},
     18, {camera(2, 3, 0, kRoom13Sweep), camera(2, 2, 180, kRoom13Sweep)}},
    // 14
    {0, true, 3,
     {{kDrawn, {{0, 0}, {0, 5}, {1, 0}, {1, 5}}},
      {kDrawn, {{3, 0}, {3, 5}, {4, 5}, {4, 0}}},
      {kDrawn, {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 0}, {2, 2}, {2, 3}, {2, 5}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}}},
     20,
     {movingHorizontal(5, {record(2.0f, 5, 1.0f), record(2.0f, 2, 1.0f)}),
      movingHorizontal(0, {record(2.0f, 0, 1.0f), record(2.0f, 3, 1.0f)})}},
    // 15
    {0, false, 5,
     {{kDrawn, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
      {kDrawn, {{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}}},
      {kDrawn, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {kDrawn, {{3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}}},
      {kDrawn, {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}}}},
     30, {movingHorizontal(5, {record(2.0f, 5, 1.0f), record(2.0f, 0, 1.0f)})}},
};

// The suites run over kStageCount, so a shorter table would be read past its end; this stops the
// build instead.
static_assert(sizeof kRooms / sizeof kRooms[0] == MyStageCatalogue::kStageCount, "one case per room");

// The trap test compares textures by pointer, which relies on the cache handing out one object per
// image name.
engine::Texture2D* texture(const char* image) { return engine::TextureCache::getInstance()->addImage(image); }

// Where a trap is (or looks) at a moment of its script.
struct Checkpoint {
    // Seconds since the attempt started. The trap field is an index into the room's trap list,
    // kept because the checkpoints of several traps are mixed and sorted by time.
    float time;
    std::size_t trap;
    float x, y, rotation;
};

// Line numbers travel as floats because they share a field with angles; they are whole numbers, so
// the cast loses nothing.
float lineX(float column) { return board::columnCenterX(static_cast<int>(column)); }
float lineY(float row) { return board::rowCenterY(static_cast<int>(row)); }

// Checkpoints of a moving trap from its records, halfway through every wait and every move of a
// whole cycle and back to the start. Move j goes to record (1 + j) mod n. A laser's or a camera's
// first move takes its wait and duration from record 0 and every later one from its target; a
// robot's walks all take theirs from the target. Moves run at constant speed, so halfway through a
// move the trap is halfway between its ends.
std::vector<Checkpoint> checkpoints(const TrapCase& trap, std::size_t index)
{
    const std::vector<Record>& records = trap.script;
    const std::size_t n = records.size();
    std::vector<Checkpoint> out;
    if (n < 1)
        return out;

    // A robot starts on the cell of record 0 and a laser on the line of record 0. A camera never
    // leaves its own cell, so only its rotation changes below.
    Point at = trap.kind == Kind::Robot ? board::cellCenter(records[0].cell.column, records[0].cell.row)
               : trap.kind == Kind::MovingVertical ? Point(lineX(records[0].value), board::kMiddleY)
               : trap.kind == Kind::MovingHorizontal ? Point(board::kMiddleX, lineY(records[0].value))
               : board::cellCenter(trap.column, trap.row);
    float rotation = trap.rotation;
    float time = 0;
    // One move more than there are records shows that the script wraps round instead of stopping.
    // The minimum of 5 lets short scripts repeat: a camera with a single record of 90 makes five
    // turns in a row.
    const std::size_t moves = std::max<std::size_t>(n + 1, 5);
    for (std::size_t j = 0; j < moves; ++j) {
        // With four records the targets are 1, 2, 3, 0, 1; with a single record it is 0 every
        // time.
        const Record& target = records[(1 + j) % n];
        // The distinction shows in room 04: the robot's first walk goes to (4, 0) and lasts the
        // 2.4 s of record 1, not the 2.0 s of record 0.
        const Record& times = (j == 0 && trap.kind != Kind::Robot) ? records[0] : target;
        // The middle of a wait is the moment farthest from both neighbouring moves, so a small
        // timing difference cannot catch the trap in motion.
        out.push_back({time + times.wait / 2, index, at.x, at.y, rotation});
        time += times.wait;

        Point next = at;
        // The angle accumulates without wrapping at 360. The camera of room 06 starts its fifth
        // turn at 360 and is expected at 405 halfway through, so the node's rotation must keep
        // counting as well.
        float nextRotation = rotation;
        switch (trap.kind) {
        case Kind::MovingVertical: next = Point(lineX(target.value), board::kMiddleY); break;
        case Kind::MovingHorizontal: next = Point(board::kMiddleX, lineY(target.value)); break;
        case Kind::Camera: nextRotation += target.value; break;
        case Kind::Robot: next = board::cellCenter(target.cell.column, target.cell.row); break;
        default: break;
        }
        // In room 03 the laser waits 1 s on row 5 and then needs 3 s to reach row 0, so this
        // checkpoint falls at 2.5 s, midway between the two rows.
        out.push_back({time + times.duration / 2, index, (at.x + next.x) / 2, (at.y + next.y) / 2,
                       (rotation + nextRotation) / 2});
        time += times.duration;
        at = next;
        rotation = nextRotation;
    }
    return out;
}

// Runs each test once per room number. expected() and buildRoom() take the same parameter, which
// keeps the built room and its table entry together.
class RoomContentTest : public RoomFixture, public ::testing::WithParamInterface<int> {
protected:
    const RoomCase& expected() const { return kRooms[GetParam()]; }
};

TEST_P(RoomContentTest, BaseSpeechAndCellGuide)
{
    MyAbstractStageLayer* room = buildRoom(GetParam());
    ASSERT_NE(room, nullptr);

    // Having speech is a matter of the room's type, so a count of 0 pages requires that the cast
    // fails rather than that the page list is empty.
    auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(room);
    EXPECT_EQ(speaking != nullptr, expected().pages > 0);
    if (speaking) {
        EXPECT_EQ(static_cast<int>(speaking->getSpeakLayer()->getPages().size()), expected().pages);
    }
    EXPECT_EQ(room->getCellBackground()->isVisible(), expected().guide);
}

TEST_P(RoomContentTest, JewelsInTheOrderOfTheTableWithTheirColours)
{
    // The counter is reset right before the build and read right after it. Reading it after
    // initialize() would include the deals of rooms 09 and 11.
    engine::resetGenrandDrawCount();
    MyAbstractStageLayer* room = buildRoom(GetParam());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(engine::genrandDrawCount(), static_cast<std::uint64_t>(expected().draws));

    const std::vector<int> tags = jewelTagsByCell(room);
    const std::vector<engine::Sprite*>& sprites = room->getJewelLayer()->getJewelSprites();
    std::size_t order = 0;
    // Collects the distinct colours of the drawn groups. If two groups share a colour, the set
    // ends up smaller than drawnGroups.
    std::set<int> drawnTags;
    int drawnGroups = 0;
    for (const JewelGroup& group : expected().jewels) {
        // The first cell stands for the whole group; the loop below holds the remaining cells to
        // the same tag.
        const int tag = tags[board::cellIndex(group.cells[0].column, group.cells[0].row)];
        EXPECT_NE(tag, 0);
        if (group.tag != kDrawn) {
            EXPECT_EQ(tag, group.tag);
        } else {
            drawnTags.insert(tag);
            ++drawnGroups;
        }
        for (const MyTablePosition& cell : group.cells) {
            SCOPED_TRACE("cell " + std::to_string(cell.column) + "," + std::to_string(cell.row));
            EXPECT_EQ(tags[board::cellIndex(cell.column, cell.row)], tag);
            // Stops the test when the room made too few sprites, before the next line indexes the
            // list.
            ASSERT_LT(order, sprites.size());
            // Sprites are matched by position in creation order, so the right jewels added in
            // another order fail here.
            EXPECT_EQ(sprites[order]->getPosition(), board::cellCenter(cell.column, cell.row));
            ++order;
        }
    }
    EXPECT_EQ(static_cast<int>(drawnTags.size()), drawnGroups) << "each group drawn at random has its own colour";

    // Every listed cell has been checked by now, so an equal total proves that no other cell holds
    // a jewel. The sprite list and the cell manager must agree on that number.
    const int jewels = static_cast<int>(std::count_if(tags.begin(), tags.end(), [](int tag) { return tag != 0; }));
    EXPECT_EQ(static_cast<std::size_t>(jewels), order) << "no jewel outside the table";
    EXPECT_EQ(sprites.size(), order);
    EXPECT_EQ(room->getJewelLayer()->getCellManager().getObjectSize(), jewels);

    // Comes after all checks of the built state, because preparing an attempt is what deals the
    // jewels of rooms 09 and 11. Those rooms then show 12/12 although their table lists none.
    room->initialize();
    const std::string count = std::to_string(expected().jewelsInPlay);
    EXPECT_EQ(room->getJewelCountLabel()->getString(), count + "/" + count);
}

TEST_P(RoomContentTest, TrapsInOrderWithKindTagPlaceAndAnchor)
{
    MyAbstractStageLayer* room = buildRoom(GetParam());
    ASSERT_NE(room, nullptr);
    const std::vector<MyTrapProtocol*>& traps = room->getJewelLayer()->getTrapList();
    // An equal count is required to go on, since the loop uses one index for both lists.
    ASSERT_EQ(traps.size(), expected().traps.size());

    engine::Texture2D* vertical = texture("image/main_infrared_laser_vertical.png");
    engine::Texture2D* horizontal = texture("image/main_infrared_laser_horizontal.png");
    for (std::size_t i = 0; i < traps.size(); ++i) {
        SCOPED_TRACE("trap " + std::to_string(i));
        const TrapCase& want = expected().traps[i];
        engine::Node* node = MyTrapProtocol::toNode(traps[i]);
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        switch (want.kind) {
        case Kind::FixedVertical:
        case Kind::MovingVertical:
            // Both sides are compared as booleans, so a fixed laser of the moving class fails just
            // as a moving laser of the plain class does.
            EXPECT_EQ(dynamic_cast<MyMovingLaserVerticalSprite*>(node) != nullptr,
                      want.kind == Kind::MovingVertical);
            ASSERT_NE(dynamic_cast<MyTrapSprite*>(node), nullptr);
            EXPECT_EQ(sprite->getTexture(), vertical);
            EXPECT_EQ(node->getTag(), MyJewelLayer::TRAP_TAG_LASER);
            // The room has not been initialized, so this is the place given at construction. A
            // vertical laser takes its x from the column and has its centre at a fixed height.
            EXPECT_EQ(node->getPosition(), Point(board::columnCenterX(want.column), 408));
            break;
        case Kind::FixedHorizontal:
        case Kind::MovingHorizontal:
            EXPECT_EQ(dynamic_cast<MyMovingLaserHorizontalSprite*>(node) != nullptr,
                      want.kind == Kind::MovingHorizontal);
            ASSERT_NE(dynamic_cast<MyTrapSprite*>(node), nullptr);
            EXPECT_EQ(sprite->getTexture(), horizontal);
            EXPECT_EQ(node->getTag(), MyJewelLayer::TRAP_TAG_LASER);
            EXPECT_EQ(node->getPosition(), Point(360, board::rowCenterY(want.row)));
            break;
        case Kind::Camera:
        case Kind::Robot: {
            if (want.kind == Kind::Camera) {
                auto* camera = dynamic_cast<MyCamaraSprite*>(node);
                ASSERT_NE(camera, nullptr);
                // Reads the angle the camera was configured with, which is 0 or 180 in the table,
                // rather than its current rotation.
                EXPECT_EQ(camera->getDefaultRotation(), want.rotation);
            } else {
                ASSERT_NE(dynamic_cast<MyGuardRobot*>(node), nullptr);
            }
            EXPECT_EQ(node->getTag(), MyJewelLayer::TRAP_TAG_WATCHER);
            EXPECT_EQ(node->getPosition(), board::cellCenter(want.column, want.row));
            // The anchor is a fraction of the height, so it is converted to a distance: the pivot
            // lies 50 units above the bottom edge whatever the image size. The product can carry a
            // rounding error, hence the float comparison.
            EXPECT_FLOAT_EQ(node->getAnchorPoint().y * node->getContentSize().height, 50);
            break;
        }
        }
    }
}

// The colours a room's drawn groups get from a generator seeded with `seed`, drawn as the rooms do
// it, on the reference generator: one group takes one colour out of the five, several groups take
// distinct colours out of a shrinking pool. The colours in the order of the jewel layer's adders.
std::vector<int> referenceColours(std::uint32_t seed, int groups)
{
    // A drawn number is an index into this order, so swapping two entries changes the expected
    // colours for every seed.
    constexpr int kTagsInAdderOrder[5] = {MyJewelLayer::JEWEL_TAG_CYAN, MyJewelLayer::JEWEL_TAG_GREEN,
                                          MyJewelLayer::JEWEL_TAG_PURPLE, MyJewelLayer::JEWEL_TAG_RED,
                                          MyJewelLayer::JEWEL_TAG_YELLOW};
    std::mt19937 generator(seed);
    std::vector<int> pool(std::begin(kTagsInAdderOrder), std::end(kTagsInAdderOrder));
    std::vector<int> colours;
    // There can be at most five groups. Room 15 uses exactly five and empties the pool with its
    // last draw; a sixth would divide by a pool size of zero.
    for (int g = 0; g < groups; ++g) {
        // Dropping the lowest bit leaves a 31-bit number, which is then reduced to the current
        // pool size. If the first draw gives index 1, green is taken and the pool becomes cyan,
        // purple, red, yellow, so index 1 in the second draw means purple.
        const std::uint32_t r = (generator() >> 1) % static_cast<std::uint32_t>(pool.size());
        colours.push_back(pool[r]);
        if (groups > 1)
            pool.erase(pool.begin() + r);
    }
    return colours;
}

// The rooms that draw some of their colours.
class RoomDrawnColourTest : public RoomContentTest {};

TEST_P(RoomDrawnColourTest, DrawnColoursFollowTheGeneratorState)
{
    // Keeps the table order, because the n-th drawn group has to receive the n-th colour of the
    // sequence. Groups with a fixed colour are left out since they consume no number.
    std::vector<const JewelGroup*> drawn;
    for (const JewelGroup& group : expected().jewels) {
        if (group.tag == kDrawn)
            drawn.push_back(&group);
    }
    ASSERT_FALSE(drawn.empty());

    for (const std::uint32_t seed : {1u, 2012u, 4242u, 987654321u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding comes directly before the build: a number drawn in between would shift every
        // colour that follows.
        engine::init_genrand(seed);
        MyAbstractStageLayer* room = buildRoom(GetParam());
        ASSERT_NE(room, nullptr);
        const std::vector<int> tags = jewelTagsByCell(room);
        const std::vector<int> colours = referenceColours(seed, static_cast<int>(drawn.size()));
        for (std::size_t g = 0; g < drawn.size(); ++g) {
            // One cell per group is enough here, as the jewel test already checks that a group has
            // a single colour.
            const MyTablePosition& first = drawn[g]->cells[0];
            EXPECT_EQ(tags[board::cellIndex(first.column, first.row)], colours[g]) << "group " << g;
        }
    }
}

// The script entries of the two laser classes name their line differently, column or row. The
// shared times are compared here and the line is left to the caller.
template <class Laser>
void expectLaserScript(const Laser* laser, const std::vector<Record>& script)
{
    const auto& actions = laser->getScript().actions;
    ASSERT_EQ(actions.size(), script.size());
    for (std::size_t k = 0; k < script.size(); ++k) {
        EXPECT_EQ(actions[k].duration, script[k].duration);
        EXPECT_EQ(actions[k].wait, script[k].wait);
    }
}

// Compares the stored laser scripts first, then plays the room and checks all moving traps on one
// clock. Cameras and robots are judged by their movement alone.
TEST_P(RoomContentTest, MovingTrapsFollowTheirScripts)
{
    MyAbstractStageLayer* room = buildRoom(GetParam());
    ASSERT_NE(room, nullptr);
    const std::vector<MyTrapProtocol*>& traps = room->getJewelLayer()->getTrapList();
    ASSERT_EQ(traps.size(), expected().traps.size());

    std::vector<Checkpoint> moments;
    for (std::size_t i = 0; i < traps.size(); ++i) {
        const TrapCase& want = expected().traps[i];
        engine::Node* node = MyTrapProtocol::toNode(traps[i]);
        if (want.kind == Kind::MovingVertical) {
            const auto* laser = dynamic_cast<MyMovingLaserVerticalSprite*>(node);
            ASSERT_NE(laser, nullptr);
            expectLaserScript(laser, want.script);
            for (std::size_t k = 0; k < want.script.size(); ++k)
                EXPECT_EQ(laser->getScript().actions[k].column, static_cast<int>(want.script[k].value));
        }
        if (want.kind == Kind::MovingHorizontal) {
            const auto* laser = dynamic_cast<MyMovingLaserHorizontalSprite*>(node);
            ASSERT_NE(laser, nullptr);
            expectLaserScript(laser, want.script);
            for (std::size_t k = 0; k < want.script.size(); ++k)
                EXPECT_EQ(laser->getScript().actions[k].row, static_cast<int>(want.script[k].value));
        }
        // Fixed lasers contribute no checkpoints, so a room that has no other traps ends without
        // stepping a frame.
        const std::vector<Checkpoint> own = checkpoints(want, i);
        moments.insert(moments.end(), own.begin(), own.end());
    }
    // The clock runs forward only, so the timelines of all traps are merged by time. In room 05
    // both robots reach their checkpoints at the same moments.
    std::sort(moments.begin(), moments.end(),
              [](const Checkpoint& a, const Checkpoint& b) { return a.time < b.time; });

    // Starts the attempt, so frame 0 corresponds to time 0 of every script.
    room->initialize();
    int frame = 0;
    for (const Checkpoint& moment : moments) {
        // The frame is rounded from the absolute time, not from the gap since the previous
        // checkpoint, so rounding errors do not add up. Checkpoints that share a frame give a step
        // of 0.
        const int due = static_cast<int>(std::lround(moment.time / kStep));
        step(due - frame);
        frame = due;
        SCOPED_TRACE("trap " + std::to_string(moment.trap) + " at " + std::to_string(moment.time) + " s");
        engine::Node* node = MyTrapProtocol::toNode(traps[moment.trap]);
        // The tolerances absorb the rounding to whole frames, which can sample a moving trap
        // slightly before or after its exact midpoint.
        EXPECT_NEAR(node->getPosition().x, moment.x, 1.0);
        EXPECT_NEAR(node->getPosition().y, moment.y, 1.0);
        EXPECT_NEAR(node->getRotation(), moment.rotation, 0.5);
    }
}

// Pads the number to two digits, giving Room04 and Room12, so that the names sort in room order
// and match the headings of the table.
std::string roomName(const ::testing::TestParamInfo<int>& info)
{
    return "Room" + std::string(info.param < 10 ? "0" : "") + std::to_string(info.param);
}

// The end of Range is exclusive, so the last room is kStageCount - 1.
INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomContentTest, ::testing::Range(0, MyStageCatalogue::kStageCount), roomName);
// Lists the rooms with at least one kDrawn group and has to be kept in step with the table: a room
// without such a group fails the test's check for an empty list. Rooms 00 to 03 have fixed
// colours, and 09 and 11 draw nothing while being built.
INSTANTIATE_TEST_SUITE_P(RoomsDrawingColours, RoomDrawnColourTest,
                         ::testing::Values(4, 5, 6, 7, 8, 10, 12, 13, 14, 15), roomName);

} // namespace
