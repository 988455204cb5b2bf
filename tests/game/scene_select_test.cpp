/*
 * Drives the room select of the running game through a harness and checks which tiles open, what
 * they show and where a touch leads. A test first stores results, then goes from the title into
 * the select, since the tiles are read against the records stored by then. The helpers read a tile
 * from outside: its tag tells open from locked, and its child nodes give the number and the stars.
 * Tests that need another catalogue or an empty store replace the fixture's game with a new
 * harness, and the catalogue replacement is made before that harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/room/MyStage15.h"
#include "game/room/MyStageCatalogue.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "tests/game/scene_fixture.h"

namespace scenetest {
namespace {

// The effect expected when an open tile is touched. Counting it also shows that a second touch
// started nothing.
const char* const kOpenRoom = "sound/open51.ogg";

class SelectTest : public SceneTest {
protected:
    // Enters the room select from the title with the results stored now.
    SceneSelect* enterSelect()
    {
        // Works only while the title is the current scene. A fatal assertion cannot stand in a
        // function that returns a value, so a failed wait is recorded and the run goes on; callers
        // that use the pointer further check it themselves.
        game->tap(game->sceneAs<SceneTitle>()->getStartItem());
        EXPECT_TRUE(game->waitForScene(SCENE_INDEX_SELECT));
        return game->sceneAs<SceneSelect>();
    }

    static const engine::LabelAtlas* numberOf(const engine::MenuItemImage* tile)
    {
        // Looks at direct children only and takes the first label found. A locked tile has no such
        // child, so null here means locked rather than an error.
        for (const engine::Node* child : tile->getChildren())
            if (auto* label = dynamic_cast<const engine::LabelAtlas*>(child))
                return label;
        return nullptr;
    }
    // The lit stars of an open tile; -1 for a tile without stars.
    static int starsOf(const engine::MenuItemImage* tile)
    {
        for (const engine::Node* child : tile->getChildren())
            if (auto* bar = dynamic_cast<const AUIRatingHorizontalBar*>(child))
                return litStars(bar);
        return -1;
    }
};

// Each tile depends on the record of the room before it alone.
TEST_F(SelectTest, TilesOpenAfterAClearedRoomAndShowTheStoredStars)
{
    // The state doubles as the number of stars expected on the tile: 0 is a failed attempt, while
    // 1 to 3 count as cleared and open the next room.
    struct Record {
        int state, score;
    };
    struct Case {
        const char* name;
        std::map<int, Record> store;
        std::vector<int> open;
        std::map<int, int> stars;
    };
    // In the last case room 5 has a two-star record, yet its tile stays locked and shows no stars
    // because room 4 has no record. Room 6 still opens, since it looks at room 5 only, and room 1
    // opens through room 0.
    const Case cases[] = {
        {"empty store", {}, {0}, {{0, 0}}},
        {"room 0 time over with points", {{0, {1, 300}}}, {0, 1}, {{0, 1}, {1, 0}}},
        {"room 3 played and failed", {{0, {3, 900}}, {1, {2, 700}}, {2, {3, 500}}, {3, {0, 200}}},
         {0, 1, 2, 3},
         {{0, 3}, {1, 2}, {2, 3}, {3, 0}}},
        {"room 5 cleared, room 4 never", {{0, {3, 900}}, {5, {2, 800}}}, {0, 1, 6}, {{0, 3}, {1, 0}, {6, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store: the last one expects rooms 2 and 3 to be locked, and
        // records left from the case before it would open them.
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launchToTitle());
        for (const auto& [room, record] : c.store)
            storeResult(room, record.state, record.score);

        const SceneSelect* const select = enterSelect();
        ASSERT_NE(select, nullptr);
        for (int room = 0; room < 16; ++room) {
            SCOPED_TRACE(room);
            const engine::MenuItemImage* const tile = select->getTile(room);
            ASSERT_NE(tile, nullptr);
            const bool open = std::find(c.open.begin(), c.open.end(), room) != c.open.end();
            // A locked tile carries kLockedTag in place of its room number, so the tag alone tells
            // whether a touch can start a room.
            EXPECT_EQ(tile->getTag(), open ? room : SceneSelect::kLockedTag);
            if (open) {
                ASSERT_NE(numberOf(tile), nullptr);
                EXPECT_EQ(numberOf(tile)->getString(), std::to_string(room));
                // The lookup throws for a room that is not in the table, so a new case must give a
                // star count for each room it lists as open, even when that count is 0.
                EXPECT_EQ(starsOf(tile), c.stars.at(room));
            } else {
                EXPECT_EQ(numberOf(tile), nullptr);
                EXPECT_EQ(starsOf(tile), -1);
            }
        }
    }
}

TEST_F(SelectTest, TheTileOfRoomSixStartsRoomSixInThePlayScene)
{
    // One star is enough to open the next room, and rooms 0 to 4 need no record for it.
    storeResult(5, 1, 100);
    const SceneSelect* const select = enterSelect();
    const engine::Point center(427.5f, 526.5f);
    // The computed centre, the node's own position and the harness's centre must name one point,
    // because the tap below goes to the bare coordinates and would otherwise miss the tile.
    EXPECT_EQ(SceneSelect::tileCenter(6, 16, engine::Size(720, 960)), center);
    EXPECT_EQ(select->getTile(6)->getPosition(), center);
    EXPECT_EQ(GameHarness::centerOf(select->getTile(6)), center);

    // Drops what was played on the way here, so the list compared next holds the sound of this tap
    // alone.
    game->audio().clearCalls();
    game->tap(center);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{kOpenRoom});
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
    EXPECT_EQ(game->sceneAs<SceneMain>()->getStageNo(), 6);
    EXPECT_TRUE(game->sceneAs<SceneMain>()->isFirstStage()) << "entered from the room select";
}

// The select shows every room the catalogue holds: a longer one gets more rows of smaller tiles, each
// on the screen, apart from the others and from the home button, and each starting its own room.
TEST_F(SelectTest, ALongerCatalogueShowsEveryRoomInTheSameSpace)
{
    // Static, so the lambda can count without a capture.
    static int roomsBuilt = 0;
    const MyStageCatalogue::Create room = [](const StageFrame& frame) -> MyAbstractStageLayer* {
        ++roomsBuilt;
        return MyStage15::create(frame);
    };
    // 16 is the full grid of four rows of four, 17 starts a fifth row with a single tile, 22 ends
    // in a partly filled sixth row and 40 fills ten rows.
    for (const int count : {16, 17, 22, 40}) {
        SCOPED_TRACE(std::to_string(count) + " rooms");
        const MyStageCatalogue::Replacement longer(std::vector<MyStageCatalogue::Create>(count, room));
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launchToTitle());
        for (int cleared = 0; cleared < MyStageCatalogue::kStageCount; ++cleared)
            storeResult(cleared, 3, 1000);
        SceneSelect* const select = enterSelect();
        ASSERT_NE(select, nullptr);

        // Tiles are numbered from 0, so count is the first index past the end and must give null.
        EXPECT_EQ(select->getTile(count), nullptr);
        const float side = SceneSelect::tileSide(count);
        // The integer division rounds the rows up: 17 rooms give 20 / 4 = 5 rows and a side of
        // four fifths, 22 give 25 / 4 = 6 rows, and 40 give 10 rows and a side of two fifths.
        EXPECT_FLOAT_EQ(side, count <= 16 ? SceneSelect::kTileSize : SceneSelect::kTileSize * 4 / ((count + 3) / 4));
        const engine::Rect home = select->getHomeItem()->getBoundingBox();
        std::vector<engine::Rect> shown;
        for (int each = 0; each < count; ++each) {
            SCOPED_TRACE("room " + std::to_string(each));
            const engine::MenuItemImage* const tile = select->getTile(each);
            ASSERT_NE(tile, nullptr);
            const engine::Rect box = tile->getBoundingBox();
            EXPECT_NEAR(box.size.width, side, 0.01f);
            EXPECT_GE(box.getMinX(), 0);
            EXPECT_LE(box.getMaxX(), 720);
            // The y axis points up, so the grid's top edge is the screen height less kGridTop,
            // with a little room for rounding. The lowest tiles must end at or above the top of
            // the home button.
            EXPECT_LE(box.getMaxY(), 960 - SceneSelect::kGridTop + 0.01f);
            EXPECT_GE(box.getMinY(), home.getMaxY());
            // Comparing with the boxes before it covers each pair once. The box is shrunk by one
            // point on each side, so neighbours that merely share an edge do not count as
            // overlapping.
            for (const engine::Rect& other : shown)
                EXPECT_FALSE(other.intersectsRect(engine::Rect(box.origin.x + 1, box.origin.y + 1, box.size.width - 2,
                                                               box.size.height - 2)));
            shown.push_back(box);
        }

        // Room 16, the first past the game's own, opens once room 15 is cleared and is played.
        if (count > 16) {
            EXPECT_EQ(select->getTile(16)->getTag(), 16);
            // Counts from the tap on, so the 1 expected below means that entering the play scene
            // built the room exactly once.
            roomsBuilt = 0;
            game->tap(select->getTile(16));
            ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
            EXPECT_EQ(game->sceneAs<SceneMain>()->getStageNo(), 16);
            EXPECT_EQ(roomsBuilt, 1);
        }
        // The fixture's game would outlive the replacement, which ends with this loop body. Taking
        // it down here ends its scenes while the longer catalogue is still in place.
        game.reset();
    }
}

// A room past the game's own keeps its result like the others: written by the store, read again
// by the next run, and shown on its tile, which opens the room after it.
TEST_F(SelectTest, AResultOfARoomPastTheGamesOwnIsKeptAndShownAfterARestart)
{
    const MyStageCatalogue::Create room = [](const StageFrame& frame) -> MyAbstractStageLayer* {
        return MyStage15::create(frame);
    };
    const MyStageCatalogue::Replacement longer(std::vector<MyStageCatalogue::Create>(20, room));
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->launchToTitle());
    for (int cleared = 0; cleared < 16; ++cleared)
        storeResult(cleared, 3, 1000);
    ASSERT_TRUE(MyResultManager::sharedManager()->keepBetter(16, 2, 700));
    // A failed attempt is kept as well: its 50 points enter the total, but state 0 does not open
    // room 18.
    ASSERT_TRUE(MyResultManager::sharedManager()->keepBetter(17, 0, 50));

    game->restart();
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
    // Fetched anew after the restart, so the records checked are the ones the new run has loaded.
    MyResultManager* const results = MyResultManager::sharedManager();
    ASSERT_TRUE(results->isLoaded());
    EXPECT_EQ(stored(16).getState(), 2);
    EXPECT_EQ(stored(16).getScore(), 700);
    EXPECT_EQ(results->getTotalScoreAtQuarter1(), 16 * 1000 + 700 + 50);

    const SceneSelect* const select = enterSelect();
    ASSERT_NE(select, nullptr);
    // Room 17 is open through the two stars of room 16 but shows none of its own. Room 18 is
    // locked because 17 was failed, and 19 because 18 has no record.
    const struct {
        int room;
        bool open;
        int stars;
    } tiles[] = {{15, true, 3}, {16, true, 2}, {17, true, 0}, {18, false, -1}, {19, false, -1}};
    for (const auto& t : tiles) {
        SCOPED_TRACE("room " + std::to_string(t.room));
        const engine::MenuItemImage* const tile = select->getTile(t.room);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTag(), t.open ? t.room : SceneSelect::kLockedTag);
        EXPECT_EQ(starsOf(tile), t.stars);
    }
}

TEST_F(SelectTest, ALockedTileDoesNothingAndIsSilent)
{
    const SceneSelect* const select = enterSelect();
    game->audio().clearCalls();
    game->tap(select->getTile(1));
    // Half a minute's worth of haste is not needed: thirty frames let a mode change that had only
    // been asked for come to light before the checks.
    game->step(30);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_SELECT);
    EXPECT_EQ(game->transition(), nullptr);
}

TEST_F(SelectTest, TouchingAnOpenTileTwiceStartsTheRoomOnce)
{
    SceneSelect* const select = enterSelect();
    engine::MenuItemImage* const tile = select->getTile(0);
    game->audio().clearCalls();

    // Twice within one frame: the second press sees the mode change the first one asked for.
    select->onMenuSelect(tile);
    select->onMenuSelect(tile);
    ASSERT_NE(game->transition(), nullptr);
    // The scene's address serves as its identity: if a later touch built another play scene, the
    // transition or the final current scene would hold a different pointer.
    const engine::Scene* const incoming = game->transition()->getInScene();
    // And once more by touch while the fade runs.
    game->tap(GameHarness::centerOf(tile));
    EXPECT_EQ(game->transition()->getInScene(), incoming);
    EXPECT_EQ(countOf(playedEffects(), kOpenRoom), 1);
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
    EXPECT_EQ(game->currentScene(), incoming);
}

TEST_F(SelectTest, TheHomeButtonAndTheBackKeyLeadToTheTitle)
{
    struct Case {
        const char* name;
        bool backKey;
        std::vector<std::string> sounds;
    };
    // Only the button clicks; the back key leaves by the same way in silence.
    const Case cases[] = {
        {"home button", false, {"sound/cursor33.ogg"}},
        {"back key", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SceneSelect* const select = enterSelect();
        game->audio().clearCalls();
        if (c.backKey)
            game->pressBack();
        else
            game->tap(select->getHomeItem());
        EXPECT_EQ(playedEffects(), c.sounds);
        // The index already names the title while the fade is running, so the scene coming in has
        // to be taken from the transition.
        EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
        const engine::Scene* const incoming = game->transition()->getInScene();
        game->pressBack();   // a second back key during the fade builds no second title
        EXPECT_EQ(game->transition()->getInScene(), incoming);
        // Waiting for the title also prepares the next case, whose enterSelect taps the title's
        // start button.
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
    }
}

} // namespace
} // namespace scenetest
