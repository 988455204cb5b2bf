#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scene/GameApplication.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/stage/ClearState.h"
#include "tests/desktop/autoplay_support.h"

namespace autoplaytest {
namespace {

using autoplay::AttemptResult;
using autoplay::AutoplayOptions;

// About ten minutes of play: far more than the attempts of these tests need.
constexpr unsigned long kFrameBudget = 40000;

std::string describe(const AttemptResult& result)
{
    return "room " + std::to_string(result.room) + " state " + std::to_string(result.clearState) + " score " +
           std::to_string(result.score) + " total " + std::to_string(result.total) + " life " +
           std::to_string(result.life) + " frame " + std::to_string(result.frame);
}

std::vector<std::string> describeAll(const std::vector<AttemptResult>& results)
{
    std::vector<std::string> lines;
    for (const AttemptResult& result : results)
        lines.push_back(describe(result));
    return lines;
}

class AutoplayWithoutMistakes : public testing::TestWithParam<std::uint32_t> {};

// From the title through the room select into room 00, its speech, the breaker and both jewels
// between the lasers: a perfect clear, stored; then through Next into each room it opened, every one
// cleared perfectly, and from the last room round again to room 00.
TEST_P(AutoplayWithoutMistakes, ClearsEveryRoomPerfectlyInTurn)
{
    AutoplayOptions options;
    options.attempts = 17;
    options.seed = GetParam();
    AutoplayRun run(options, GetParam() + 100);
    ASSERT_TRUE(run.play(kFrameBudget)) << run.player.problem();

    const std::vector<AttemptResult>& results = run.player.results();
    ASSERT_EQ(results.size(), 17u);
    for (std::size_t attempt = 0; attempt < results.size(); ++attempt) {
        const AttemptResult& result = results[attempt];
        SCOPED_TRACE(describe(result));
        EXPECT_EQ(result.room, static_cast<int>(attempt % 16)) << "each cleared room opens the next";
        EXPECT_EQ(result.clearState, CLEAR_STATE_PERFECT);
        EXPECT_EQ(result.life, 3);
        EXPECT_FALSE(result.caught);
    }
    for (int room = 0; room < 16; ++room) {
        const MyResultManager::Result stored = MyResultManager::sharedManager()->getValue(room);
        EXPECT_EQ(stored.getState(), CLEAR_STATE_PERFECT) << "room " << room;
        EXPECT_GE(stored.getScore(), results[static_cast<std::size_t>(room)].total) << "room " << room;
    }
    EXPECT_EQ(results[0].score, 200) << "room 00: one green, one red";
    EXPECT_EQ(run.player.touches().misses, 0);
    EXPECT_EQ(run.player.touches().traps, 0);
    EXPECT_EQ(run.player.touches().guesses, 0) << "it saw every jewel while the room was lit";
    EXPECT_EQ(run.game.host().count("onShowAlertDialog"), 0u) << "it never pressed pause or back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayWithoutMistakes, testing::Values(1u, 77u));

// The player's choices come from its own generator: the same seeds give the same run, frame for
// frame, and another player seed gives another run of the same game.
TEST(Autoplay, TheSameSeedsRepeatARunExactly)
{
    const auto runWith = [](std::uint32_t playerSeed) {
        AutoplayOptions options;
        options.attempts = 3;
        options.mistakes = 0.4;
        options.seed = playerSeed;
        AutoplayRun run(options, 5);
        EXPECT_TRUE(run.play(kFrameBudget)) << run.player.problem();
        std::vector<std::string> lines = describeAll(run.player.results());
        for (const testsupport::HostRequest& request : run.game.host().requests())
            lines.push_back(std::to_string(request.frame) + " " + request.line());
        return lines;
    };
    const std::vector<std::string> first = runWith(11);
    EXPECT_EQ(runWith(11), first);
    EXPECT_NE(runWith(12), first);
}

// A minimised window pauses the game; the player waits with it, however long, and goes on after.
TEST(Autoplay, StandsStillWhileTheGameIsInTheBackground)
{
    AutoplayOptions options;
    options.attempts = 1;
    AutoplayRun run(options, 3);
    ASSERT_TRUE(run.game.waitForScene(SCENE_INDEX_TITLE));
    run.game.step(30);   // the title's menu takes touches
    run.game.application()->applicationDidEnterBackground();
    const unsigned long frames = run.player.framesPlayed();
    for (int frame = 0; frame < 600; ++frame) {
        run.player.beforeFrame();
        run.game.step();
    }
    EXPECT_EQ(run.touchesSent, 0);
    EXPECT_EQ(run.player.framesPlayed(), frames);

    run.game.application()->applicationWillEnterForeground();
    ASSERT_TRUE(run.play(kFrameBudget)) << run.player.problem();
    EXPECT_EQ(run.player.results().front().clearState, CLEAR_STATE_PERFECT);
}

// Every way an attempt can end happens when half the touches are mistakes; the store keeps the
// best of each room.
TEST(Autoplay, HalfTheTouchesMistakenGiveEveryEnding)
{
    AutoplayOptions options;
    options.attempts = 40;
    options.mistakes = 0.5;
    options.seed = 2024;
    AutoplayRun run(options, 9);
    ASSERT_TRUE(run.play(40 * kFrameBudget)) << run.player.problem();

    std::map<std::string, int> endings;
    std::map<int, int> bestState, bestTotal;
    for (const AttemptResult& result : run.player.results()) {
        SCOPED_TRACE(describe(result));
        if (result.caught) {
            EXPECT_EQ(result.clearState, CLEAR_STATE_NONE);
            EXPECT_EQ(result.life, 0);
            ++endings["caught"];
        } else if (result.clearState == CLEAR_STATE_PERFECT) {
            EXPECT_EQ(result.life, 3);
            ++endings["perfect"];
        } else if (result.clearState == CLEAR_STATE_COMPLETE) {
            EXPECT_GT(result.life, 0);
            EXPECT_LT(result.life, 3);
            ++endings["complete"];
        } else {
            EXPECT_EQ(result.clearState == CLEAR_STATE_TIME_OVER, result.score > 0);
            ++endings[result.score > 0 ? "time over" : "time over without points"];
        }
        bestState[result.room] = std::max(bestState[result.room], result.clearState);
        bestTotal[result.room] = std::max(bestTotal[result.room], result.total);
    }
    for (const char* ending : {"perfect", "complete", "caught", "time over"})
        EXPECT_GT(endings[ending], 0) << ending;
    EXPECT_GT(run.player.touches().misses, 0);
    EXPECT_GT(run.player.touches().traps, 0);

    for (const auto& [room, state] : bestState) {
        const MyResultManager::Result stored = MyResultManager::sharedManager()->getValue(room);
        EXPECT_EQ(stored.getState(), state) << "room " << room;
        EXPECT_EQ(stored.getScore(), bestTotal[room]) << "room " << room;
    }
}

} // namespace
} // namespace autoplaytest
