// Rooms 09 and 11 deal new jewels at every attempt: a fixed block of cells, all filled, with an
// equal number of jewels of each of a few distinct colours, drawn from the program's generator.
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/SpriteBatchNode.h"
#include "room_fixture.h"

namespace {

// The product of colours and perColour has to equal the number of cells, because a deal fills the
// whole block. The order of the cells matters too: a drawn number is an index into this list, so
// another order would put the same draws on other cells.
struct DealCase {
    int stageNo;
    int colours;
    int perColour;
    std::vector<MyTablePosition> cells;   // in the order the room draws from them
};

// Lists the cells with the outer values changing slowest. With columnsOuter false, outer {1, 2}
// and inner {1, 2, 3} give row 1 with columns 1, 2, 3, then row 2 with the same columns.
std::vector<MyTablePosition> block(std::initializer_list<int> outer, std::initializer_list<int> inner,
                                   bool columnsOuter)
{
    std::vector<MyTablePosition> cells;
    for (const int a : outer) {
        for (const int b : inner)
            cells.push_back(columnsOuter ? MyTablePosition(a, b) : MyTablePosition(b, a));
    }
    return cells;
}

// Both blocks have 12 cells: 3 colours of 4 jewels in room 09, 2 colours of 6 in room 11.
const DealCase kDeals[] = {
    {9, 3, 4, block({1, 2, 3, 4}, {1, 2, 3}, false)},   // rows 1 to 4, columns 1 to 3 in each
    {11, 2, 6, block({0, 2, 4}, {1, 2, 3, 4}, true)},   // columns 0, 2, 4, rows 1 to 4 in each
};

// The deal from a generator seeded with `seed`, by the rule the rooms follow, on the reference
// generator: the colours first, then for each colour in turn its jewels on cells drawn from the list.
std::vector<int> referenceDeal(std::uint32_t seed, const DealCase& deal)
{
    // A draw picks a colour by its place in this array, so the order must agree with the one the
    // rooms draw from.
    constexpr int kTagsInAdderOrder[5] = {MyJewelLayer::JEWEL_TAG_CYAN, MyJewelLayer::JEWEL_TAG_GREEN,
                                          MyJewelLayer::JEWEL_TAG_PURPLE, MyJewelLayer::JEWEL_TAG_RED,
                                          MyJewelLayer::JEWEL_TAG_YELLOW};
    std::mt19937 generator(seed);
    // Uses one generator output per draw: the lowest bit is dropped and the rest reduced to the
    // range. An output of 11 with below = 3 becomes 5, then 2.
    const auto draw = [&generator](std::size_t below) {
        return (generator() >> 1) % static_cast<std::uint32_t>(below);
    };

    std::vector<int> pool(std::begin(kTagsInAdderOrder), std::end(kTagsInAdderOrder));
    std::vector<int> colours;
    // Erasing the drawn colour keeps the colours distinct and moves the later ones down. If the
    // first draw is 1 it takes green, and a second draw of 1 then takes purple.
    for (int c = 0; c < deal.colours; ++c) {
        const std::uint32_t r = draw(pool.size());
        colours.push_back(pool[r]);
        pool.erase(pool.begin() + r);
    }

    std::vector<int> tags(board::kColumns * board::kRows, 0);
    // A copy, since the loop uses it up while the deal is needed again for the next seed.
    std::vector<MyTablePosition> free = deal.cells;
    for (const int colour : colours) {
        for (int k = 0; k < deal.perColour; ++k) {
            // The range shrinks from 12 to 1. The last draw can only give 0, yet it still uses up
            // a generator output and so counts as a draw.
            const std::uint32_t r = draw(free.size());
            tags[board::cellIndex(free[r].column, free[r].row)] = colour;
            free.erase(free.begin() + r);
        }
    }
    return tags;
}

// Counts the sprites hanging in the batches instead of asking the board, so jewels left over from
// an earlier deal show up even when no cell refers to them.
int jewelsInBatches(MyAbstractStageLayer* room)
{
    int count = 0;
    for (engine::Node* batch : room->getJewelLayer()->getJewelHolder()->getChildren())
        count += static_cast<int>(batch->getChildren().size());
    return count;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the namespace of DealCase.
void PrintTo(const DealCase& deal, std::ostream* out) { *out << "room " << deal.stageNo; }

class RoomRedealTest : public RoomFixture, public ::testing::WithParamInterface<DealCase> {};

// Deals 200 times on one and the same room, so every deal also has to clear away the one before
// it.
TEST_P(RoomRedealTest, EveryDealFillsTheBlockWithEqualColours)
{
    const DealCase& deal = GetParam();
    MyAbstractStageLayer* room = buildRoom(deal.stageNo);
    ASSERT_NE(room, nullptr);
    std::set<int> block;
    for (const MyTablePosition& cell : deal.cells)
        block.insert(board::cellIndex(cell.column, cell.row));
    const int total = deal.colours * deal.perColour;

    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::init_genrand(seed);
        room->initialize();

        const std::vector<int> tags = jewelTagsByCell(room);
        std::map<int, int> perColour;
        for (int cell = 0; cell < static_cast<int>(tags.size()); ++cell) {
            // Checks both directions: a cell of the block without a jewel fails, and so does a
            // jewel outside the block.
            EXPECT_EQ(tags[cell] != 0, block.count(cell) == 1) << "cell index " << cell;
            if (tags[cell] != 0)
                ++perColour[tags[cell]];
        }
        // A colour drawn twice would merge into one entry here and make the map too small.
        ASSERT_EQ(static_cast<int>(perColour.size()), deal.colours);
        for (const auto& colour : perColour)
            EXPECT_EQ(colour.second, deal.perColour);

        EXPECT_EQ(room->getJewelLayer()->getCellManager().getTouchSize(), total);
        EXPECT_EQ(room->getJewelCountLabel()->getString(), std::to_string(total) + "/" + std::to_string(total));
        // Jewels left behind would give 24 instead of 12 at the second deal. The assertion stops
        // there, since the surplus would spoil each later count.
        ASSERT_EQ(jewelsInBatches(room), total) << "the jewels of the last deal are gone";
    }
}

TEST_P(RoomRedealTest, TheSameGeneratorStateDealsTheSameJewels)
{
    const DealCase& deal = GetParam();
    MyAbstractStageLayer* room = buildRoom(deal.stageNo);
    ASSERT_NE(room, nullptr);

    for (const std::uint32_t seed : {7u, 2012u, 31337u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::init_genrand(seed);
        // Reset after seeding and right before the deal, so that only the draws made by
        // initialize() are counted.
        engine::resetGenrandDrawCount();
        room->initialize();
        // One draw for each colour and one for each cell: 3 + 12 = 15 in room 09 and 2 + 12 = 14
        // in room 11.
        EXPECT_EQ(engine::genrandDrawCount(), static_cast<std::uint64_t>(deal.colours + deal.cells.size()));
        const std::vector<int> first = jewelTagsByCell(room);
        EXPECT_EQ(first, referenceDeal(seed, deal));

        engine::init_genrand(seed);
        room->initialize();
        EXPECT_EQ(jewelTagsByCell(room), first);
    }
}

TEST_P(RoomRedealTest, ARetryDealsAnew)
{
    const DealCase& deal = GetParam();
    MyAbstractStageLayer* room = buildRoom(deal.stageNo);
    ASSERT_NE(room, nullptr);
    // The fixed seed makes the outcome repeatable; with a changing one, two deals in a row could
    // be equal by chance. The second initialize() is not seeded again, so it draws on from where
    // the first one stopped.
    engine::init_genrand(5489);
    room->initialize();
    const std::vector<int> first = jewelTagsByCell(room);

    room->initialize();
    EXPECT_NE(jewelTagsByCell(room), first);
}

INSTANTIATE_TEST_SUITE_P(Rooms09And11, RoomRedealTest, ::testing::ValuesIn(kDeals),
                         [](const ::testing::TestParamInfo<DealCase>& testInfo) {
                             return "Room" + std::to_string(testInfo.param.stageNo);
                         });

// The other rooms keep the colours they drew when built: a retry changes nothing.
TEST_F(RoomFixture, OtherRoomsKeepTheirJewelsOnRetry)
{
    for (const int stageNo : {4, 5, 15}) {
        SCOPED_TRACE("room " + std::to_string(stageNo));
        MyAbstractStageLayer* room = startRoom(stageNo);
        ASSERT_NE(room, nullptr);
        const std::vector<int> first = jewelTagsByCell(room);
        // The count starts after the room was built and started, so 0 means that the retry alone
        // drew nothing.
        engine::resetGenrandDrawCount();
        room->initialize();
        EXPECT_EQ(engine::genrandDrawCount(), 0u);
        EXPECT_EQ(jewelTagsByCell(room), first);
    }
}

} // namespace
