// Host answers that are wrong in every way a host can get them wrong, one frame at a time through the
// running game: unknown event codes, scene indices of other scenes, wait modes the scene is not in,
// repeated answers and answers in the wrong order. Each is dropped or delivered exactly as the rules
// of the answer channel say: an answer reaches a scene only while it is current and waits in the
// answer's wait mode, and then the scene's own rule for its requests decides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "faults/GamePlayer.h"
#include "framework/host/AConnector.h"
#include "game/scene/MyOptionLayer.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "support/GameHarness.h"

namespace faults {
namespace {

using testsupport::GameHarness;
using testsupport::HostAnswer;

// The logo's modes: it asks in 0, waits for the answer in 1, then for its time in 2, and is done in 4.
constexpr int kLogoWaitsForAnswer = 1;
constexpr int kLogoWaitsForTime = 2;
constexpr int kLogoDone = 4;

struct Answer {
    int sceneIndex, eventCode, waitMode, nextMode, result;
};

std::string describe(const Answer& a)
{
    return "answer (" + std::to_string(a.sceneIndex) + ", " + std::to_string(a.eventCode) + ", " +
           std::to_string(a.waitMode) + ", " + std::to_string(a.nextMode) + ", " + std::to_string(a.result) + ")";
}

class HostAnswerRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameHarness>();
        game->host().setEventAnswer(HostAnswer::never());   // the test answers
        game->launch();
        player = std::make_unique<GamePlayer>(*game);
    }

    // Hands the answer to the connector as the host's entry point does, and runs the frame that
    // delivers it and the frame after, in which a mode it set takes effect.
    void answer(const Answer& a)
    {
        AConnector::sharedConnector()->responseEvent(a.sceneIndex, a.eventCode, a.waitMode, a.nextMode, a.result);
        game->step(2);
    }
    void answerDialog(int sceneIndex, int dialogId, int result)
    {
        AConnector::sharedConnector()->responseDialogEvent(sceneIndex, dialogId, result);
        game->step(2);
    }
    void answerExit(bool done)
    {
        AConnector::sharedConnector()->exitProcessed(done);
        game->step(2);
    }

    int mode() const { return game->currentScene()->getCurrentMode(); }

    // Through the logo, its request answered once it is made.
    void toTitle()
    {
        ASSERT_TRUE(game->stepUntil([&] { return game->host().events(0).size() == 1; }));
        ASSERT_TRUE(game->host().answerLastEvent(0));
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
    }

    // Into room 00 with the start request answered; the attempt request waits for its answer.
    void enterRoomWaitingForTheAttempt()
    {
        toTitle();
        ASSERT_TRUE(player->toSelect());
        game->tap(game->sceneAs<SceneSelect>()->getTile(0));
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
        ASSERT_TRUE(game->stepUntil([&] { return mode() == SceneMain::MODE_WAIT_START; }));
        answer({SCENE_INDEX_MAIN, SceneMain::EVENT_START, SceneMain::MODE_WAIT_START, SceneMain::MODE_ATTEMPT, 1});
        ASSERT_EQ(mode(), SceneMain::MODE_WAIT_ATTEMPT);
    }

    std::unique_ptr<GameHarness> game;
    std::unique_ptr<GamePlayer> player;
};

TEST_F(HostAnswerRulesTest, TheLogoTakesOnlyAnAnswerForItselfInItsWaitModeWhateverItsCodeAndResult)
{
    ASSERT_TRUE(game->stepUntil([&] { return mode() == kLogoWaitsForAnswer; }));
    const Answer dropped[] = {
        {SCENE_INDEX_TITLE, 0, kLogoWaitsForAnswer, kLogoWaitsForTime, 1},    // another scene's index
        {SCENE_INDEX_MAIN, 0, kLogoWaitsForAnswer, kLogoWaitsForTime, 1},
        {-2, 0, kLogoWaitsForAnswer, kLogoWaitsForTime, 1},                   // no scene's index
        {SCENE_INDEX_LOGO, 0, kLogoWaitsForTime, kLogoWaitsForTime, 1},       // a mode it is not in
        {SCENE_INDEX_LOGO, 0, 5, kLogoWaitsForTime, 1},
        {SCENE_INDEX_LOGO, 0, -1, kLogoWaitsForTime, 1},
    };
    for (const Answer& a : dropped) {
        answer(a);
        EXPECT_EQ(mode(), kLogoWaitsForAnswer) << describe(a) << " is dropped";
    }
    game->stepSeconds(2);
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_LOGO) << "the logo still waits for its answer";

    // An unknown code with result 0 in the right wait mode is the logo's answer: it goes on whatever
    // the result. Repeats of it find the logo no longer waiting, and the title comes once.
    answer({SCENE_INDEX_LOGO, 4711, kLogoWaitsForAnswer, kLogoWaitsForTime, 0});
    answer({SCENE_INDEX_LOGO, 0, kLogoWaitsForAnswer, kLogoDone, 1});
    answer({SCENE_INDEX_LOGO, 0, kLogoWaitsForAnswer, kLogoDone, 1});
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
    AScene* const title = game->currentScene();
    answer({SCENE_INDEX_LOGO, 0, kLogoWaitsForAnswer, kLogoWaitsForTime, 1});
    game->stepSeconds(2);
    EXPECT_EQ(game->currentScene(), title) << "late answers for the logo change nothing";
    EXPECT_EQ(game->host().events(0).size(), 1u);
}

TEST_F(HostAnswerRulesTest, ThePlaySceneTakesItsOwnAnswersInOrderAndDropsTheRest)
{
    ASSERT_NO_FATAL_FAILURE(enterRoomWaitingForTheAttempt());
    const Answer dropped[] = {
        {SCENE_INDEX_MAIN, SceneMain::EVENT_START, SceneMain::MODE_WAIT_START, SceneMain::MODE_ATTEMPT, 1},  // repeat
        {SCENE_INDEX_MAIN, SceneMain::EVENT_RESULT, SceneMain::MODE_FADE_WAIT, SceneMain::MODE_FADE_ANSWERED, 1},  // early
        {SCENE_INDEX_SELECT, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 1},
        {SCENE_INDEX_LOGO, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 1},
        {SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 0},
        {SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 2},
        {SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, -1},
    };
    for (const Answer& a : dropped) {
        answer(a);
        EXPECT_EQ(mode(), SceneMain::MODE_WAIT_ATTEMPT) << describe(a) << " leaves the scene waiting";
    }
    EXPECT_EQ(player->playScene()->getRoomLayer()->getMode(), MyAbstractStageLayer::MODE_READY);

    // The scene reads the wait mode, not the code: an unknown code in the waited mode moves it on.
    answer({SCENE_INDEX_MAIN, 99, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 1});
    EXPECT_EQ(mode(), SceneMain::MODE_PLAYING);
    for (const Answer& a : {Answer{SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT,
                                   SceneMain::MODE_PLAYING, 1},
                            Answer{SCENE_INDEX_MAIN, SceneMain::EVENT_START, SceneMain::MODE_WAIT_START,
                                   SceneMain::MODE_ATTEMPT, 1}}) {
        answer(a);
        EXPECT_EQ(mode(), SceneMain::MODE_PLAYING) << "the repeated " << describe(a) << " is dropped";
    }

    // The attempt and its result screen run on; every answer the host repeats meanwhile is dropped.
    game->host().setEventAnswer(HostAnswer::after(1));
    ASSERT_TRUE(player->play(Ending::complete));
    answer({SCENE_INDEX_MAIN, SceneMain::EVENT_RESULT, SceneMain::MODE_FADE_WAIT, SceneMain::MODE_FADE_ANSWERED, 1});
    answer({SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 1});
    EXPECT_EQ(mode(), SceneMain::MODE_RESULT_WAIT);
    EXPECT_TRUE(player->playScene()->getNavigationMenu()->isVisible());
}

TEST_F(HostAnswerRulesTest, TheLeaveQuestionTakesOnlyItsOwnDialogWhileItIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(enterRoomWaitingForTheAttempt());
    game->host().setEventAnswer(HostAnswer::after(1));
    answer({SCENE_INDEX_MAIN, SceneMain::EVENT_ATTEMPT, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_PLAYING, 1});
    ASSERT_EQ(mode(), SceneMain::MODE_PLAYING);

    answerDialog(SCENE_INDEX_MAIN, SceneMain::kDialogLeaveRoom, 1);
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_MAIN) << "no question is open: a 'yes' is dropped";
    answerExit(true);
    answerExit(false);
    EXPECT_EQ(mode(), SceneMain::MODE_PLAYING) << "exit answers mean nothing to the play scene";

    game->pressBack();
    game->step();
    ASSERT_EQ(mode(), SceneMain::MODE_LEAVE_DIALOG);
    answerDialog(SCENE_INDEX_MAIN, 99, 1);
    answerDialog(SCENE_INDEX_TITLE, SceneMain::kDialogLeaveRoom, 1);
    answerDialog(SCENE_INDEX_LOGO, SceneMain::kDialogLeaveRoom, 1);
    EXPECT_EQ(mode(), SceneMain::MODE_LEAVE_DIALOG) << "other dialogs and other scenes' answers are dropped";

    answerDialog(SCENE_INDEX_MAIN, SceneMain::kDialogLeaveRoom, 2);
    EXPECT_EQ(mode(), SceneMain::MODE_PLAYING) << "'no' resumes the room";
    answerDialog(SCENE_INDEX_MAIN, SceneMain::kDialogLeaveRoom, 1);
    game->stepSeconds(2);
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_MAIN) << "a 'yes' after the 'no' finds no question open";
    EXPECT_EQ(mode(), SceneMain::MODE_PLAYING);
}

// The title's exit question: an exit answer reaches whichever scene is current; the title only
// returns from its question when a question is open.
TEST_F(HostAnswerRulesTest, AnExitCancelWithoutAQuestionLeavesTheTitleAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(toTitle());
    SceneTitle* const title = game->sceneAs<SceneTitle>();
    ASSERT_TRUE(game->stepUntil([&] { return mode() == SceneTitle::MODE_IDLE; }));

    game->tap(title->getOptionItem());
    ASSERT_EQ(mode(), SceneTitle::MODE_OPTION);
    answerExit(false);
    answerExit(true);
    EXPECT_EQ(mode(), SceneTitle::MODE_OPTION) << "the options stay open";
    EXPECT_FALSE(title->getTitleMenu()->isEnabled()) << "the title's buttons stay asleep under the options";
    game->tap(title->getStartItem());
    game->stepSeconds(1);
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE) << "Start under the open options does nothing";

    // The real question, answered twice: the first cancel returns to the options, the repeat changes nothing.
    game->pressBack();   // closes the options
    ASSERT_TRUE(game->stepUntil([&] { return mode() == SceneTitle::MODE_IDLE; }));
    game->pressBack();
    game->step();
    ASSERT_EQ(mode(), SceneTitle::MODE_EXIT_QUESTION);
    answerExit(false);
    EXPECT_EQ(mode(), SceneTitle::MODE_IDLE);
    answerExit(false);
    EXPECT_EQ(mode(), SceneTitle::MODE_IDLE);
    EXPECT_EQ(game->host().count("onRequestExit"), 1u);
}

} // namespace
} // namespace faults
