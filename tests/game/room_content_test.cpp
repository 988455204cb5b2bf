// What every room of the catalogue must hold, checked on the rooms as built and played rather than
// against a second copy of their tables: jewels on distinct cells of the board, each one safe to touch
// at some moment; traps of a consistent kind and place whose scripts loop and stay on the board; the
// random colours drawn as the game always drew them; the counts the play and the store rely on in
// agreement. A few facts a player would notice come from a small table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "game/result/MyResultManager.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "game/trap/MyCamaraSprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyMovingLaserSprite.h"
#include "game/trap/MyTrapSprite.h"
#include "room_fixture.h"
#include "../framework/persistence_fixture.h"

namespace {

using engine::Point;

// No trap's script takes longer than this to come round (checked below); a jewel has its safe
// moment within it.
constexpr float kLongestCycle = 20;

constexpr int kJewelTags[] = {MyJewelLayer::JEWEL_TAG_GREEN, MyJewelLayer::JEWEL_TAG_RED, MyJewelLayer::JEWEL_TAG_CYAN,
                              MyJewelLayer::JEWEL_TAG_PURPLE, MyJewelLayer::JEWEL_TAG_YELLOW};

// Stated facts of a few rooms: what a player counts on the jewel label, the traps in the room, the
// pages of its speech, whether the cell guide is drawn, and how many of its jewel groups take a
// colour drawn at random.
struct RoomFact {
    int stageNo;
    int jewels;
    int traps;
    int pages;
    bool guide;
    int drawnGroups;
};

const RoomFact kFacts[] = {
    {0, 2, 2, 5, true, 0},     // the first tutorial: one green and one red jewel between two beams
    {3, 12, 1, 2, true, 0},    // four rows of three, in four fixed colours
    {5, 8, 2, 0, true, 2},     // two guard robots
    {9, 12, 4, 0, false, 0},   // jewels dealt anew by every attempt
    {13, 18, 2, 0, false, 3},  // two cameras back to back
    {15, 30, 1, 0, false, 5},  // a jewel on every cell
};

bool onBoard(const MyTablePosition& cell)
{
    return cell.column >= 0 && cell.column < board::kColumns && cell.row >= 0 && cell.row < board::kRows;
}

MyTablePosition cellOf(const Point& point)
{
    MyTablePosition cell;
    MyCellManager::convertPositionToCR(point, cell);
    return cell;
}

// Pads the number to two digits, giving Room04 and Room12, so that the names sort in room order
// and match the headings of the table.
std::string roomName(const ::testing::TestParamInfo<int>& info)
{
    return "Room" + std::string(info.param < 10 ? "0" : "") + std::to_string(info.param);
}

// The log lines written while it lives go to persistence_test::loggedLines().
struct LogToList {
    LogToList()
    {
        persistence_test::loggedLines().clear();
        engine::setLogSink(&persistence_test::captureLine);
    }
    ~LogToList() { engine::setLogSink(nullptr); }
};

class RoomContentTest : public RoomFixture, public ::testing::WithParamInterface<int> {};

// Every jewel, trap and script record a room asks for is placed: a refused one (a second jewel on a
// cell, a cell off the board, a move of no length) is told in the log, and a room must tell nothing.
TEST_P(RoomContentTest, EveryPlacementGoesThrough)
{
    const LogToList log;
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    room->initialize();   // a retry deals the rooms that deal anew
    EXPECT_EQ(persistence_test::loggedLines(), std::vector<std::string>{});
}

// After an attempt is prepared: every jewel stands on the centre of a board cell of its own, in one of
// the jewel colours, where the cell manager has it, and the label counts exactly these.
TEST_P(RoomContentTest, JewelsLieOnDistinctCellsOfTheBoardAndTheCountsAgree)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    MyJewelLayer* layer = room->getJewelLayer();
    const std::vector<engine::Sprite*>& jewels = layer->getJewelSprites();
    ASSERT_FALSE(jewels.empty());

    std::set<int> cells;
    for (const engine::Sprite* jewel : jewels) {
        const MyTablePosition cell = cellOf(jewel->getPosition());
        SCOPED_TRACE("jewel at " + std::to_string(cell.column) + "," + std::to_string(cell.row));
        ASSERT_TRUE(onBoard(cell));
        EXPECT_EQ(jewel->getPosition(), board::cellCenter(cell.column, cell.row));
        EXPECT_TRUE(cells.insert(board::cellIndex(cell.column, cell.row)).second) << "two jewels on one cell";
        EXPECT_NE(std::find(std::begin(kJewelTags), std::end(kJewelTags), jewel->getTag()), std::end(kJewelTags));
        EXPECT_EQ(layer->getJewel(cell.column, cell.row), jewel);
        EXPECT_EQ(layer->getCellManager().getObject(cell.column, cell.row), MyCellManager::OBJECT_JEWEL);
    }
    const std::vector<int> tags = jewelTagsByCell(room);
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(tags.begin(), tags.end(), [](int tag) { return tag != 0; })),
              jewels.size())
        << "a jewel the layer does not list";
    const int count = static_cast<int>(jewels.size());
    EXPECT_EQ(layer->getCellManager().getObjectSize(), count);
    EXPECT_EQ(layer->getCellManager().getTouchSize(), count);
    EXPECT_EQ(room->getJewelCountLabel()->getString(), std::to_string(count) + "/" + std::to_string(count));
}

// In play, every jewel's cell has a point no trap covers at some moment of the traps' cycle.
TEST_P(RoomContentTest, EveryJewelIsSafeToTouchAtSomeMoment)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    RoomPlayer player = playerFor(room);
    ASSERT_TRUE(player.startPlay());

    std::vector<MyTablePosition> waiting = player.remainingJewels();
    ASSERT_FALSE(waiting.empty());
    const bool allSafeOnce = player.waitUntil(
        [&] {
            Point point;
            const auto safe = [&](const MyTablePosition& cell) { return player.findSafePoint(cell, point); };
            if (room->isPlayMode())
                waiting.erase(std::remove_if(waiting.begin(), waiting.end(), safe), waiting.end());
            return waiting.empty();
        },
        kLongestCycle);
    for (const MyTablePosition& cell : waiting)
        ADD_FAILURE() << "the jewel at " << cell.column << "," << cell.row << " is always covered";
    EXPECT_TRUE(allSafeOnce);
}

bool isLaserTexture(const engine::Sprite* sprite)
{
    engine::TextureCache* const cache = engine::TextureCache::getInstance();
    return sprite->getTexture() == cache->addImage("image/main_infrared_laser_vertical.png") ||
           sprite->getTexture() == cache->addImage("image/main_infrared_laser_horizontal.png");
}

bool isColumnCentre(float x)
{
    for (int column = 0; column < board::kColumns; ++column)
        if (x == board::columnCenterX(column))
            return true;
    return false;
}

bool isRowCentre(float y)
{
    for (int row = 0; row < board::kRows; ++row)
        if (y == board::rowCenterY(row))
            return true;
    return false;
}

// As built: a laser (fixed or moving) is tagged a laser, draws a beam and spans the board through the
// centre of a column or a row; a camera or a robot is tagged a watcher, stands on a cell's centre and
// has its foot 50 points below its anchor.
TEST_P(RoomContentTest, EachTrapIsTaggedAndPlacedForItsKind)
{
    MyAbstractStageLayer* room = buildRoom(GetParam());
    ASSERT_NE(room, nullptr);
    const std::vector<MyTrapProtocol*>& traps = room->getJewelLayer()->getTrapList();
    for (std::size_t i = 0; i < traps.size(); ++i) {
        SCOPED_TRACE("trap " + std::to_string(i));
        engine::Node* node = MyTrapProtocol::toNode(traps[i]);
        ASSERT_NE(node, nullptr);
        const Point at = node->getPosition();
        const bool watcher = dynamic_cast<MyCamaraSprite*>(node) || dynamic_cast<MyGuardRobot*>(node);
        if (watcher) {
            EXPECT_EQ(node->getTag(), MyJewelLayer::TRAP_TAG_WATCHER);
            ASSERT_TRUE(onBoard(cellOf(at)));
            EXPECT_EQ(at, board::cellCenter(cellOf(at).column, cellOf(at).row));
            EXPECT_FLOAT_EQ(node->getAnchorPoint().y * node->getContentSize().height, 50);
            continue;
        }
        auto* laser = dynamic_cast<MyTrapSprite*>(node);
        ASSERT_NE(laser, nullptr) << "neither a laser, a camera nor a robot";
        EXPECT_EQ(node->getTag(), MyJewelLayer::TRAP_TAG_LASER);
        EXPECT_TRUE(isLaserTexture(laser));
        const bool vertical = at.y == board::kMiddleY && isColumnCentre(at.x);
        const bool horizontal = at.x == board::kMiddleX && isRowCentre(at.y);
        EXPECT_TRUE(vertical || horizontal) << "at " << at.x << "," << at.y;
    }
}

// Where a trap is and where it looks, in one frame.
struct Pose {
    float x, y, rotation;
};

bool samePose(const Pose& a, const Pose& b)
{
    // A frame's rounding may put a turn or a move one frame early or late: well under a cell or a
    // camera's opening.
    constexpr float kPlace = 12;
    constexpr float kTurn = 5;
    const float turn = std::fabs(std::remainder(a.rotation - b.rotation, 360.0f));
    return std::fabs(a.x - b.x) <= kPlace && std::fabs(a.y - b.y) <= kPlace && turn <= kTurn;
}

// The first lag, a second or more, after which the poses repeat over the whole record, having left the
// first pose in between; 0 when there is none in the first half of the record.
std::size_t cycleOf(const std::vector<Pose>& poses, std::size_t oneSecond)
{
    for (std::size_t lag = oneSecond; lag <= poses.size() / 2; ++lag) {
        bool repeats = true;
        for (std::size_t f = 0; repeats && f + lag < poses.size(); ++f)
            repeats = samePose(poses[f], poses[f + lag]);
        bool moved = false;
        for (std::size_t f = 1; !moved && f < lag; ++f)
            moved = !samePose(poses[f], poses[0]);
        if (repeats && moved)
            return lag;
    }
    return 0;
}

// Played for two of the longest cycles: every camera, robot and moving laser moves and comes back to
// where it started, looking where it looked, and goes round the same way again; every trap stays
// within the board's cell centres, a fixed one does not move, and whenever a trap stands still it
// stands on a column's or a row's centre (or the middle its beam spans).
TEST_P(RoomContentTest, MovingTrapsLoopTheirScriptsOnTheBoard)
{
    MyAbstractStageLayer* room = startRoom(GetParam());
    ASSERT_NE(room, nullptr);
    const std::vector<MyTrapProtocol*>& traps = room->getJewelLayer()->getTrapList();
    const int frames = static_cast<int>(std::lround(2 * kLongestCycle / kStep));

    std::vector<std::vector<Pose>> poses(traps.size());
    for (int frame = 0; frame <= frames; ++frame) {
        for (std::size_t i = 0; i < traps.size(); ++i) {
            const engine::Node* node = MyTrapProtocol::toNode(traps[i]);
            poses[i].push_back({node->getPosition().x, node->getPosition().y, node->getRotation()});
        }
        step();
    }

    for (std::size_t i = 0; i < traps.size(); ++i) {
        SCOPED_TRACE("trap " + std::to_string(i));
        engine::Node* node = MyTrapProtocol::toNode(traps[i]);
        const bool moving = dynamic_cast<MyMovingLaserSprite*>(node) || dynamic_cast<MyCamaraSprite*>(node) ||
                            dynamic_cast<MyGuardRobot*>(node);
        const std::vector<Pose>& track = poses[i];
        for (std::size_t f = 0; f < track.size(); ++f) {
            const Pose& p = track[f];
            ASSERT_TRUE(p.x >= board::columnCenterX(0) && p.x <= board::columnCenterX(board::kColumns - 1) &&
                        p.y >= board::rowCenterY(0) && p.y <= board::rowCenterY(board::kRows - 1))
                << "off the board at frame " << f << ": " << p.x << "," << p.y;
            if (f > 0 && p.x == track[f - 1].x && p.y == track[f - 1].y) {
                EXPECT_TRUE(isColumnCentre(p.x) || p.x == board::kMiddleX) << "standing at x " << p.x;
                EXPECT_TRUE(isRowCentre(p.y) || p.y == board::kMiddleY) << "standing at y " << p.y;
            }
        }
        if (!moving) {
            for (const Pose& p : track)
                ASSERT_TRUE(samePose(p, track.front())) << "a fixed trap moved";
            continue;
        }
        const std::size_t cycle = cycleOf(track, static_cast<std::size_t>(std::lround(1 / kStep)));
        EXPECT_GT(cycle, 0u) << "the trap stands still or does not come round within " << kLongestCycle << " s";
    }
}

// The colour groups of a room as built, told apart by the colours their jewels take under several
// generator states: jewels of one group always share a colour. A group drawn at random changes with
// the state. Groups in the order of their first jewel in the jewel layer, which is the order the room
// adds them and draws their colours.
struct ColourGroups {
    std::vector<std::vector<int>> colours;   // per group, its colour under each seed
    std::vector<bool> drawn;
};

ColourGroups colourGroups(const std::vector<std::vector<int>>& tagsPerSeed)
{
    ColourGroups groups;
    std::map<std::vector<int>, std::size_t> known;
    for (std::size_t jewel = 0; !tagsPerSeed.empty() && jewel < tagsPerSeed[0].size(); ++jewel) {
        std::vector<int> colours;
        for (const std::vector<int>& tags : tagsPerSeed)
            colours.push_back(tags[jewel]);
        if (known.emplace(colours, groups.colours.size()).second) {
            groups.drawn.push_back(std::any_of(colours.begin(), colours.end(), [&](int c) { return c != colours[0]; }));
            groups.colours.push_back(colours);
        }
    }
    return groups;
}

// The colours of `groups` groups drawn from a generator seeded with `seed` as the game has always
// drawn them, on the reference generator: one group takes one colour out of the five, several groups
// take distinct colours out of a shrinking pool, in the order of the jewel layer's adders.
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

const std::uint32_t kSeeds[] = {1u, 2012u, 4242u, 987654321u};

// Building a room draws one random number per group of random colour and nothing else, and the colours
// follow the generator's state exactly as the game has always drawn them.
TEST_P(RoomContentTest, DrawnColoursFollowTheGeneratorState)
{
    std::vector<std::vector<int>> tagsPerSeed;
    std::vector<std::uint64_t> draws;
    for (const std::uint32_t seed : kSeeds) {
        engine::init_genrand(seed);
        engine::resetGenrandDrawCount();
        MyAbstractStageLayer* room = buildRoom(GetParam());
        ASSERT_NE(room, nullptr);
        draws.push_back(engine::genrandDrawCount());
        std::vector<int> tags;
        for (const engine::Sprite* jewel : room->getJewelLayer()->getJewelSprites())
            tags.push_back(jewel->getTag());
        tagsPerSeed.push_back(tags);
        ASSERT_EQ(tags.size(), tagsPerSeed[0].size()) << "the same jewels whatever the seed";
    }
    const ColourGroups groups = colourGroups(tagsPerSeed);
    std::vector<std::size_t> drawn;
    for (std::size_t g = 0; g < groups.drawn.size(); ++g)
        if (groups.drawn[g])
            drawn.push_back(g);
    for (const std::uint64_t count : draws)
        EXPECT_EQ(count, drawn.size()) << "random numbers drawn while the room is built";

    for (std::size_t s = 0; s < std::size(kSeeds); ++s) {
        SCOPED_TRACE("seed " + std::to_string(kSeeds[s]));
        const std::vector<int> want = referenceColours(kSeeds[s], static_cast<int>(drawn.size()));
        for (std::size_t d = 0; d < drawn.size(); ++d)
            EXPECT_EQ(groups.colours[drawn[d]][s], want[d]) << "drawn group " << d;
    }
}

// A room that speaks has its pages in both languages, as many in each, none empty, each translated.
TEST_P(RoomContentTest, SpeechHasEveryPageInBothLanguages)
{
    std::vector<std::vector<std::string>> pages;
    for (const engine::LanguageType language : {engine::LanguageType::English, engine::LanguageType::Japanese}) {
        engine::Application::setCurrentLanguage(language);
        MyAbstractStageLayer* room = buildRoom(GetParam());
        ASSERT_NE(room, nullptr);
        if (auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(room))
            pages.push_back(speaking->getSpeakLayer()->getPages());
    }
    if (pages.empty())
        return;   // a room without speech
    ASSERT_EQ(pages.size(), 2u) << "speaks in one language only";
    ASSERT_FALSE(pages[0].empty());
    ASSERT_EQ(pages[0].size(), pages[1].size());
    for (std::size_t i = 0; i < pages[0].size(); ++i) {
        EXPECT_FALSE(pages[0][i].empty()) << "page " << i;
        EXPECT_FALSE(pages[1][i].empty()) << "page " << i;
        EXPECT_NE(pages[0][i], pages[1][i]) << "page " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomContentTest, ::testing::Range(0, MyStageCatalogue::kStageCount), roomName);

TEST_F(RoomFixture, StatedFactsOfSomeRooms)
{
    for (const RoomFact& fact : kFacts) {
        SCOPED_TRACE("room " + std::to_string(fact.stageNo));
        engine::init_genrand(2012);
        engine::resetGenrandDrawCount();
        MyAbstractStageLayer* room = buildRoom(fact.stageNo);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(engine::genrandDrawCount(), static_cast<std::uint64_t>(fact.drawnGroups));
        EXPECT_EQ(static_cast<int>(room->getJewelLayer()->getTrapList().size()), fact.traps);
        EXPECT_EQ(room->getCellBackground()->isVisible(), fact.guide);
        auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(room);
        EXPECT_EQ(speaking ? static_cast<int>(speaking->getSpeakLayer()->getPages().size()) : 0, fact.pages);
        room->initialize();
        const std::string jewels = std::to_string(fact.jewels);
        EXPECT_EQ(room->getJewelCountLabel()->getString(), jewels + "/" + jewels);
    }
}

// The play scene, the room select and the result store count the same rooms: the catalogue's, every
// one of which builds, and no more.
TEST_F(RoomFixture, TheCatalogueStoreAndRoomCountAgree)
{
    EXPECT_EQ(MyStageCatalogue::getStageCount(), kRoomCount);
    EXPECT_EQ(MyResultManager::getLastStageNo(), MyStageCatalogue::getLastStageNo());
    EXPECT_EQ(MyStageCatalogue::getLastStageNo(), kRoomCount - 1);
    for (int stageNo = 0; stageNo < kRoomCount; ++stageNo)
        EXPECT_NE(buildRoom(stageNo), nullptr) << "room " << stageNo;
    EXPECT_EQ(buildRoom(-1), nullptr);
    EXPECT_EQ(buildRoom(kRoomCount), nullptr);
}

} // namespace
