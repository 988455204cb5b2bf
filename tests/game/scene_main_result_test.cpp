/*
 * Ends attempts with chosen outcomes and checks what the play scene makes of them: the result
 * screen, the stored record, the Next button and the score posted to the leaderboard. A table of
 * outcomes feeds MainResultTest, which compares the sheet told to listeners, the numbers on screen
 * and the record with the same expected row. Earlier results have to be stored before the attempt
 * ends, since they decide the best score shown and whether a record is beaten. The MainNextTest
 * cases then follow the result screen into the next room or a retry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "game/result/ResultSheet.h"
#include "game/scene/MyGameLinks.h"
#include "game/stage/GameEvents.h"
#include "tests/game/scene_main_fixture.h"

namespace scenetest {
namespace {

// With `any` false nothing is stored beforehand, and the two numbers are ignored.
struct Stored {
    bool any;
    int state, score;
};

// The total adds the score, one point for each whole second left and 100 for each life: 1500
// points, 23.7 s and 3 lives give 1500 + 23 + 300 = 1823. A failed attempt gets no time bonus, so
// 800 points with 31.2 s left stay 800, and a time slightly below zero gives 0 rather than a
// negative bonus.
struct ResultCase {
    const char* name;
    Stored before;
    ClearState state;
    int score, lives;
    float secondsLeft;
    // shown
    const char* timeBonus;
    const char* lifeBonus;
    const char* total;
    // The best from before this attempt, so a first record still shows 0 next to its total.
    const char* best;
    int stars;
    bool success;   // the good background and a pulsing banner, else the bad one and a wobble
    // True where the total beats the earlier best: 1110 against 900 blinks, 4000 against 5000 does
    // not.
    bool totalBlinks;
    // stored afterwards
    int storedState, storedScore;
};

// State and score are kept separately, each at its higher value. A perfect 4000 against (1, 5000)
// leaves (3, 5000), and a complete 1110 against (3, 900) leaves (3, 1110).
const ResultCase kResults[] = {
    {"perfect with 23.7 s left, no record", {false, 0, 0}, CLEAR_STATE_PERFECT, 1500, 3, 23.7f,
     "23", "300", "1823", "0", 3, true, true, 3, 1823},
    {"caught on the last life against (2, 2000)", {true, 2, 2000}, CLEAR_STATE_NONE, 800, 0, 31.2f,
     "0", "0", "800", "2000", 0, false, false, 2, 2000},
    {"time over with points", {false, 0, 0}, CLEAR_STATE_TIME_OVER, 500, 2, -0.01f,
     "0", "200", "700", "0", 1, true, true, 1, 700},
    {"a better state but no better score than (1, 5000)", {true, 1, 5000}, CLEAR_STATE_PERFECT, 3650, 3, 50.5f,
     "50", "300", "4000", "5000", 3, true, false, 3, 5000},
    {"a better score but no better state than (3, 900)", {true, 3, 900}, CLEAR_STATE_COMPLETE, 1000, 1, 10.9f,
     "10", "100", "1110", "900", 2, true, true, 3, 1110},
};

// The result sheets the game tells of, with the room, the state and the best before each.
struct ToldResults : IGameEventListener {
    struct Told {
        int room, state;
        ResultSheet sheet;
        int best;
    };
    // Listening lasts as long as the object does, so it has to exist before the attempt ends or
    // the sheet is missed.
    ToldResults() { GameEvents::shared().addListener(this); }
    ~ToldResults() override { GameEvents::shared().removeListener(this); }
    void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best) override
    {
        // Told holds the sheet by value, so it can still be read after the callback has returned.
        told.push_back({stageNo, clearState, sheet, best});
    }
    std::vector<Told> told;
};

class MainResultTest : public MainSceneTest, public ::testing::WithParamInterface<ResultCase> {
protected:
    engine::Sprite* bannerFor(ClearState state) const
    {
        switch (state) {
        case CLEAR_STATE_TIME_OVER: return scene->getTimeOverBanner();
        case CLEAR_STATE_COMPLETE: return scene->getClearBanner();
        case CLEAR_STATE_PERFECT: return scene->getPerfectBanner();
        // CLEAR_STATE_NONE ends up here, as the failed attempt.
        default: return scene->getIncompleteBanner();
        }
    }
};

TEST_P(MainResultTest, TheResultScreenScoresTheAttemptAndKeepsTheBetterRecord)
{
    const ResultCase& c = GetParam();
    SCOPED_TRACE(c.name);
    if (c.before.any)
        storeResult(3, c.before.state, c.before.score);
    enterRoom(3);
    EXPECT_FALSE(scene->getResultLayer()->isVisible());

    const ToldResults results;
    finish(c.state, c.score, c.lives, c.secondsLeft);
    EXPECT_TRUE(scene->getResultLayer()->isVisible());
    // The game tells the sheet it shows.
    ASSERT_EQ(results.told.size(), 1u);
    const ToldResults::Told& told = results.told[0];
    EXPECT_EQ(told.room, 3);
    EXPECT_EQ(told.state, c.state);
    EXPECT_EQ(std::to_string(told.sheet.score), scene->getScoreNumber()->getString());
    EXPECT_EQ(std::to_string(told.sheet.timeBonus), c.timeBonus);
    EXPECT_EQ(std::to_string(told.sheet.lifeBonus), c.lifeBonus);
    EXPECT_EQ(std::to_string(told.sheet.total), c.total);
    EXPECT_EQ(std::to_string(told.best), c.best);
    EXPECT_EQ(told.sheet.stars, c.stars);
    EXPECT_FALSE(room->isVisible()) << "the room is hidden behind the result";
    EXPECT_TRUE(scene->getShareMenu()->isVisible());
    EXPECT_FALSE(scene->getNavigationMenu()->isVisible()) << "the buttons wait for the fade";

    EXPECT_EQ(scene->getScoreNumber()->getString(), std::to_string(c.score));
    EXPECT_EQ(scene->getTimeBonusNumber()->getString(), c.timeBonus);
    EXPECT_EQ(scene->getLifeBonusNumber()->getString(), c.lifeBonus);
    EXPECT_EQ(scene->getTotalNumber()->getString(), c.total);
    EXPECT_EQ(scene->getBestNumber()->getString(), c.best);
    EXPECT_EQ(litStars(scene->getStarBar()), c.stars);

    EXPECT_EQ(scene->getGoodBackground()->isVisible(), c.success);
    EXPECT_EQ(scene->getBadBackground()->isVisible(), !c.success);
    // Goes through all four banners, so a second banner left visible fails as well as a missing
    // one.
    for (const ClearState shown : {CLEAR_STATE_NONE, CLEAR_STATE_TIME_OVER, CLEAR_STATE_COMPLETE, CLEAR_STATE_PERFECT})
        EXPECT_EQ(bannerFor(shown)->isVisible(), shown == c.state) << "banner of state " << shown;

    const MyResultManager::Result record = stored(3);
    EXPECT_EQ(record.getState(), c.storedState);
    EXPECT_EQ(record.getScore(), c.storedScore);
    MyResultManager::purgeSharedManager();   // and in the file, as the next start reads it
    EXPECT_EQ(stored(3).getState(), c.storedState);
    EXPECT_EQ(stored(3).getScore(), c.storedScore);

    // A success pulses between 0.95 and 1.05, a failure wobbles between -10 and 10 degrees.
    engine::Sprite* const banner = bannerFor(c.state);
    // The first 0.3 s reach one end of the swing and the next 0.3 s the other, so both ends are
    // checked.
    game->stepSeconds(0.3f);
    if (c.success) {
        EXPECT_NEAR(banner->getScale(), 0.95f, 0.002f);
        EXPECT_FLOAT_EQ(banner->getRotation(), 0);
    } else {
        EXPECT_NEAR(banner->getRotation(), -10, 0.05f);
        EXPECT_FLOAT_EQ(banner->getScale(), 1);
    }
    game->stepSeconds(0.3f);
    if (c.success)
        EXPECT_NEAR(banner->getScale(), 1.05f, 0.002f);
    else
        EXPECT_NEAR(banner->getRotation(), 10, 0.05f);

    // A new best blinks: out over 0.4 s, in over the next 0.4 s (0.6 s have passed).
    const int opacity = scene->getTotalNumber()->getOpacity();
    if (c.totalBlinks)
        EXPECT_NEAR(opacity, 128, 2);
    else
        EXPECT_EQ(opacity, 255);
}

// Test names allow no spaces, so the index stands in for the row's name, which SCOPED_TRACE prints
// on a failure.
INSTANTIATE_TEST_SUITE_P(Outcomes, MainResultTest, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<ResultCase>& testInfo) {
                             return "case" + std::to_string(testInfo.index);
                         });

class MainNextTest : public MainSceneTest {};

TEST_F(MainNextTest, NextIsOfferedOnceTheRoomHasBeenClearedAndNeverAfterTheLastRoom)
{
    struct Case {
        const char* name;
        int room;
        Stored before;
        ClearState state;
        bool next;
    };
    // Next needs a clear, from this attempt or an earlier one, and a room after this one. A
    // failure on room 2 with (1, 100) stored still offers it, while a perfect result on room 15
    // does not.
    const Case cases[] = {
        {"failing a room never cleared", 2, {false, 0, 0}, CLEAR_STATE_NONE, false},
        {"failing a room cleared before", 2, {true, 1, 100}, CLEAR_STATE_NONE, true},
        {"time over with points", 2, {false, 0, 0}, CLEAR_STATE_TIME_OVER, true},
        {"perfect on the last room", 15, {false, 0, 0}, CLEAR_STATE_PERFECT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp launches one game for the whole test, but enterRoom starts from the title, so each
        // case launches its own.
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launchToTitle());
        if (c.before.any)
            storeResult(c.room, c.before.state, c.before.score);
        enterRoom(c.room);
        finishToButtons(c.state, 300, 1, 5);
        EXPECT_TRUE(navigationShown());
        EXPECT_EQ(scene->getNextItem()->isVisible(), c.next);
        EXPECT_TRUE(scene->getRetryItem()->isVisible());
        EXPECT_TRUE(scene->getTitleItem()->isVisible());
        EXPECT_TRUE(scene->getSelectItem()->isVisible());
    }
}

TEST_F(MainNextTest, NextOnRoomFourteenBuildsRoomFifteenAndGoesNoFurther)
{
    enterRoom(14);
    finishToButtons(CLEAR_STATE_COMPLETE, 900, 2, 12);
    const MyAbstractStageLayer* const before = scene->getRoomLayer();
    game->tap(scene->getNextItem());
    EXPECT_EQ(scene->getStageNo(), 15);
    EXPECT_NE(scene->getRoomLayer(), before);
    EXPECT_EQ(scene->getRoomLayer()->getRoomNumberLabel()->getString(), "15");
    EXPECT_FALSE(scene->isFirstStage());
    ASSERT_TRUE(waitForMode(SceneMain::MODE_PLAYING));
    EXPECT_TRUE(scene->getRoomLayer()->isVisible());
    EXPECT_FALSE(scene->getResultLayer()->isVisible());

    // Room 15 ended: Next is not offered, and even its handler keeps the last room.
    room = ScriptedRoom::create(scene);
    scene->setRoomLayer(room);
    // The scene is already in play here, so the test prepares the attempt itself; enterRoom
    // instead puts the scripted room in place before the scene starts it.
    room->initialize();
    finishToButtons(CLEAR_STATE_PERFECT, 900, 3, 12);
    EXPECT_FALSE(scene->getNextItem()->isVisible());
    // The hidden item cannot be reached by a tap, so the handler is called directly to check its
    // own limit.
    scene->onMenuNext(nullptr);
    EXPECT_EQ(scene->getStageNo(), 15);
}

TEST_F(MainNextTest, TheTotalOfAllRoomsGoesToTheLeaderboardAfterEveryAttempt)
{
    storeResult(0, 3, 1200);
    storeResult(1, 2, 800);
    enterRoom(2);
    // 400 points, nothing for half a second and 100 for one life make 500; with the stored 1200
    // and 800 the sum is 2500.
    finish(CLEAR_STATE_COMPLETE, 400, 1, 0.5f);   // total 500
    EXPECT_TRUE(game->host().contains(std::string("onPostScore 2500 ") + MyGameLinks::kLeaderboardTotalScore));

    ASSERT_TRUE(waitForMode(SceneMain::MODE_RESULT_WAIT));
    game->tap(scene->getRetryItem());
    ASSERT_TRUE(waitForMode(SceneMain::MODE_PLAYING));
    // This uses the same `room` pointer again, so it relies on Retry restarting the layer rather
    // than building another. The attempt is worth 100, below the 500 on record, so the sum stays
    // 2500.
    finish(CLEAR_STATE_NONE, 100, 0, 20);   // no better record: the same total again
    // The space after the number keeps a longer score such as 25000 from being counted.
    EXPECT_EQ(game->host().findLines("onPostScore 2500 ").size(), 2u);
}

} // namespace
} // namespace scenetest
