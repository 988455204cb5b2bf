/*
 * Drives the shared connector against the fixture's host fake and compares the text lines the fake
 * recorded with the expected ones. One test runs a table of requests, each under its own game
 * center setting, and checks both the returned answer and what was forwarded. The other follows an
 * exit answer into a test scene, whose journal shows in which frame it arrived.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app_frame_fixture.h"

namespace appframe {
namespace {

using AppConnectorTest = AppFrameTest;

// What each request sends to the host after the connector's checks.
TEST_F(AppConnectorTest, ChecksEachRequestBeforeForwardingIt)
{
    AConnector* connector = AConnector::sharedConnector();
    struct Case {
        const char* name;
        bool gameCenter;
        std::function<bool()> request;   // answers what the request answered (true for void requests)
        bool answer;
        std::vector<std::string> expected;
    };
    // Wraps a void request to fit the bool signature. Its answer is true even when the connector
    // drops the request, so for these rows only the expected lines tell the two outcomes apart.
    auto done = [](auto call) { return [call] { call(); return true; }; };
    // Building the table sends nothing: each row holds a closure that runs in the loop below,
    // after the row's setting is in place.
    const Case cases[] = {
        {"tweet without message", false, [=] { return connector->postTweet(nullptr, "link", "tag"); }, false, {}},
        {"tweet without link and tag", false, [=] { return connector->postTweet("hi", nullptr, nullptr); }, true,
         {"onPostTweet hi <null> <null>"}},
        {"facebook", true, [=] { return connector->postFacebook("hi", "link", "tag"); }, false, {}},
        {"score before game center", false, done([=] { connector->postScore("board", 10); }), true, {}},
        {"score after game center", true, done([=] { connector->postScore("board", 10); }), true,
         {"onPostScore 10 board"}},
        {"float score before game center", false, done([=] { connector->postScore("board", 1.5f, 2); }), true, {}},
        {"float score with format 0", true, done([=] { connector->postScore("board", 1.5f, 0); }), true, {}},
        {"float score with format 2", true, done([=] { connector->postScore("board", 1.5f, 2); }), true,
         {"onPostScoreFloat 2 board"}},
        {"dialog without title", false,
         done([=] { connector->showAlertDialog(0, 7, nullptr, "message", "yes", "no"); }), true, {}},
        {"dialog without labels", false,
         done([=] { connector->showAlertDialog(0, 7, "title", "message", nullptr, nullptr); }), true,
         {"onShowAlertDialog 0 7 title message <null> <null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is shared and outlives a row, so every row sets it, false included.
        AppSetting::sharedSetting()->setEnableGameCenter(c.gameCenter);
        host->clear();
        EXPECT_EQ(c.request(), c.answer);
        EXPECT_EQ(host->lines(), c.expected);
    }
    // The float post carries its score.
    AppSetting::sharedSetting()->setEnableGameCenter(true);
    // The recorded line holds only the format and the board, "onPostScoreFloat 2 board", so the
    // score is read from the entry's value. Clearing first keeps the table's own float post from
    // being found instead.
    host->clear();
    connector->postScore("board", 1.5f, 2);
    ASSERT_NE(host->last("onPostScoreFloat"), nullptr);
    EXPECT_FLOAT_EQ(host->last("onPostScoreFloat")->value, 1.5f);
}

TEST_F(AppConnectorTest, ExitAnswerReachesTheCurrentSceneOnTheNextFrame)
{
    // Mode 4 differs from the recipe's default of -1, so the 4 in the journal line shows that the
    // scene's own mode came with the answer.
    SceneRecipe inModeFour;
    inModeFour.modeOnCreate = 4;
    useScenes({{0, inModeFour}});
    ASceneManager::sharedManager()->changeScene(0);
    step();

    // False arrives as onExitCancel. Looking before and after the step shows that the call itself
    // only leaves the answer pending.
    AConnector::sharedConnector()->exitProcessed(false);
    EXPECT_FALSE(journal.contains("scene0 onExitCancel 4"));
    step();
    EXPECT_TRUE(journal.contains("scene0 onExitCancel 4"));
    EXPECT_FALSE(journal.contains("scene0 onExitDone 4"));
}

} // namespace
} // namespace appframe
