/*
 * Plays whole attempts in the play scene and checks the requests it sends to the host, the modes
 * it passes through, and the sounds, music volume and scenes that follow. enterRoom puts a
 * scripted room in place while the start request is still unanswered, then answers it, so each
 * test decides how its attempt ends. From there finish stops in the first result frame, while
 * finishToButtons runs on until the buttons can be used. Tests that loop over cases build a fresh
 * GameHarness for each one. The scene and room pointers refer to the previous game until an enter
 * method sets them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/LayerColor.h"
#include "game/scene/MyGameLinks.h"
#include "tests/game/scene_main_fixture.h"

namespace scenetest {
namespace {

const char* const kClick = "sound/cursor33.ogg";

class MainPlayTest : public MainSceneTest {};

// Follows one visit from entry to exit and looks for the request lines in the host's record after
// each step. The record is not cleared in between, so the count of onGC also shows that a single
// attempt has not asked for it twice.
TEST_F(MainPlayTest, TheSceneAsksTheHostAtItsStartAtEveryAttemptAtTheResultAndWhenLeft)
{
    enterRoom(4);
    EXPECT_TRUE(game->host().contains("onRequestEvent 3 0 1 4"));
    EXPECT_TRUE(game->host().contains("onRequestEvent 3 2 5 6"));
    EXPECT_EQ(game->host().count("onGC"), 1u) << "once per attempt";
    EXPECT_EQ(room->initializations, 1);

    // finish returns after one frame, still in MODE_RESULT, so the result request must already
    // have gone out by then and not only when the buttons appear.
    finish(CLEAR_STATE_COMPLETE, 600, 2, 30);
    EXPECT_TRUE(game->host().contains("onRequestEvent 3 1 8 9"));
    ASSERT_TRUE(waitForMode(SceneMain::MODE_RESULT_WAIT));

    // The title button comes last because it leaves the scene, while this one stays on the result
    // screen.
    game->tap(scene->getGameFeatItem());
    EXPECT_TRUE(game->host().contains("sendGAEvent 0 Game Feat Scene Main Click"));
    EXPECT_TRUE(game->host().contains("onRequestEvent 3 4 -1 -1"));

    game->tap(scene->getTitleItem());
    EXPECT_TRUE(game->host().contains("onRequestEvent 3 3 -1 -1"));
    EXPECT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
}

// Only an answer with result 1 to the request the scene waits for moves it on.
TEST_F(MainPlayTest, TheSceneWaitsWhileTheHostAnswersOtherwise)
{
    // enterRoom is not used here because it answers the start request itself and waits for play.
    // The scene keeps its own room, and the host answers after one frame with result 0.
    game->host().setEventAnswer(SceneMain::EVENT_START, HostAnswer::after(1, 0));
    ASceneManager::sharedManager()->editSceneParameter(
        [](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, 1); });
    ASceneManager::sharedManager()->changeScene(SCENE_INDEX_MAIN);
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
    scene = game->sceneAs<SceneMain>();
    // Ten frames are well past the one-frame delay, so the answer 0 has arrived and been turned
    // down.
    game->step(10);
    EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_WAIT_START) << "result 0";

    game->host().response(SCENE_INDEX_MAIN, 2, 5, 6, 1);   // an answer for another wait
    game->step(2);
    EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_WAIT_START);

    // The same request is answered a second time, now with 1. That it works shows that neither the
    // 0 nor the answer to another wait used up the pending one.
    game->host().answerLastEvent(SceneMain::EVENT_START, 1);
    ASSERT_TRUE(waitForMode(SceneMain::MODE_PLAYING, 10));
}

// Retry must behave alike whichever way the room was entered. The routes differ in isFirstStage,
// true from the room select and false from the title, and after Retry it is false for both.
TEST_F(MainPlayTest, RetryStartsTheSameRoomAgainAndEndsTheFirstAttempt)
{
    struct Case {
        const char* name;
        bool viaSelect;
        bool firstStage;
    };
    for (const Case c : {Case{"from the room select", true, true}, Case{"from the title", false, false}}) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launchToTitle());
        if (c.viaSelect)
            enterRoomZeroFromSelect();
        else
            enterRoom(0);
        EXPECT_EQ(scene->isFirstStage(), c.firstStage);

        // The buttons appear only after the fade, so the music is silent at this point and the
        // volume check at the end of the loop proves that Retry restored it.
        finishToButtons(CLEAR_STATE_COMPLETE, 500, 1, 3);
        // Drops the calls recorded so far, so that the list below holds just the sound of the tap.
        game->audio().clearCalls();
        game->tap(scene->getRetryItem());
        EXPECT_EQ(playedEffects(), std::vector<std::string>{kClick});
        EXPECT_FALSE(scene->isFirstStage());
        EXPECT_EQ(scene->getRoomLayer(), room) << "the same room object";
        EXPECT_EQ(scene->getStageNo(), 0);
        ASSERT_TRUE(waitForMode(SceneMain::MODE_PLAYING));
        // The counter lives in the room object, which Retry keeps: 1 from the first attempt, 2
        // after the second has started.
        EXPECT_EQ(room->initializations, 2);
        EXPECT_TRUE(room->isVisible());
        EXPECT_FALSE(scene->getResultLayer()->isVisible());
        EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), scene->getSavedMusicVolume())
            << "the music volume is back for the new attempt";
    }
}

// Leaving during play needs an answer from the player, and the room stands still until it comes.
// Answer 2 is the second button, which resumes, and answer 1 is the first, which leaves for the
// title.
TEST_F(MainPlayTest, TheBackKeyDuringPlayAsksAndPausesAndTheSecondButtonResumes)
{
    enterRoom(5);
    game->pressBack();
    EXPECT_EQ(scene->getNextMode(), SceneMain::MODE_LEAVE_DIALOG);
    EXPECT_EQ(room->getMode(), MyAbstractStageLayer::MODE_PAUSED);
    EXPECT_TRUE(game->host().contains("onShowAlertDialog 3 6 Confirm Go back title? <null> <null>"));

    game->pressBack();   // the question is already open
    EXPECT_EQ(game->host().count("onShowAlertDialog"), 1u);

    game->step();
    ASSERT_TRUE(game->host().answerLastDialog(2));
    game->step();
    EXPECT_EQ(scene->getNextMode(), SceneMain::MODE_PLAYING);
    EXPECT_EQ(room->getMode(), MyAbstractStageLayer::MODE_READY) << "the mode it had before the pause";

    // The pause button asks the same question; the first button leaves for the title.
    game->tap(room->getPauseItem());
    // One question came from the first back key and one from the pause button; the back key
    // pressed while the question was open added none.
    EXPECT_EQ(game->host().count("onShowAlertDialog"), 2u);
    game->step();
    game->host().answerLastDialog(1);
    game->step();
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
}

// The back key has three meanings around a result: it asks during play, is ignored between the
// result frame and the buttons, and leaves without asking once the buttons are there.
TEST_F(MainPlayTest, TheBackKeyLeavesTheResultScreenAtOnceAndDoesNothingInBetween)
{
    enterRoom(5);
    finish(CLEAR_STATE_COMPLETE, 500, 1, 3);
    game->step();
    // Either fade mode will do, since the test needs only a moment after the result frame and
    // before the buttons.
    ASSERT_TRUE(scene->getCurrentMode() == SceneMain::MODE_FADE_WAIT ||
                scene->getCurrentMode() == SceneMain::MODE_FADE_ANSWERED);
    game->pressBack();
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_MAIN) << "nothing while the music fades";
    EXPECT_EQ(game->host().count("onShowAlertDialog"), 0u);

    ASSERT_TRUE(waitForMode(SceneMain::MODE_RESULT_WAIT));
    game->audio().clearCalls();
    game->pressBack();
    // currentIndex names the title as soon as the change is under way, while the transition still
    // runs; waitForScene at the end covers the actual arrival.
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
    EXPECT_TRUE(playedEffects().empty()) << "no click for the back key";
    // The incoming scene is remembered by address, because a second title would be another object
    // with the same scene index.
    const engine::Scene* const incoming = game->transition()->getInScene();
    game->pressBack();
    EXPECT_EQ(game->transition()->getInScene(), incoming) << "a second back key builds no second title";
    EXPECT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
}

// The music fades from the saved volume to silence over one second after the result opens; the
// buttons appear once the fade is over and the host has answered.
TEST_F(MainPlayTest, TheButtonsWaitForTheFadeAndForTheHost)
{
    struct Case {
        const char* name;
        int answerFrames;
        int firstFrame, lastFrame;   // frames after the result frame in which the buttons may appear
    };
    // The later of the two events decides. At 60 frames a second the fade takes about 60 frames,
    // so an answer after 12 leaves the buttons to the fade, in frames 60 to 62. An answer after
    // 180 frames comes long after the fade, and the buttons follow in frame 181.
    const Case cases[] = {
        {"answered in 0.2 s", 12, 60, 62},
        {"answered after 3 s", 180, 181, 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launchToTitle());
        enterRoom(1);
        // This has to stand between the two calls around it: enterRoom clears the scripted
        // answers, and finish sends the request that this answer is for.
        game->host().setEventAnswer(SceneMain::EVENT_RESULT, HostAnswer::after(c.answerFrames));
        const float saved = scene->getSavedMusicVolume();
        ASSERT_FLOAT_EQ(saved, 0.8f);

        finish(CLEAR_STATE_PERFECT, 800, 3, 40);
        int frames = 0;
        // The limit of 400 keeps the loop from running forever if the buttons never appear; the
        // check against lastFrame then fails.
        while (!navigationShown() && frames < 400) {
            game->step();
            ++frames;
            // Frame 30 is half of the one-second fade, so 0.8 has fallen to 0.4. One frame changes
            // the volume by about 0.013, so the tolerance is tighter than a single frame. The
            // host's answer time makes no difference here.
            if (frames == 30) {
                EXPECT_NEAR(game->audio().getBackgroundMusicVolume(), saved * 0.5f, 0.01f);
            }
        }
        EXPECT_GE(frames, c.firstFrame);
        EXPECT_LE(frames, c.lastFrame);
        EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), 0);
        EXPECT_FALSE(game->audio().isBackgroundMusicPlaying());

        // Leaving puts the player's volume back for the next scene.
        game->tap(scene->getSelectItem());
        EXPECT_EQ(game->currentIndex(), SCENE_INDEX_SELECT);
        EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), saved);
    }
}

// The text carries the score of the room without the bonuses. In the perfect case 1500 points with
// 1 life and 20 seconds left would make a total of 1620 on the result screen, yet the message says
// 1500.
TEST_F(MainPlayTest, TheSharedResultNamesTheOutcomeTheRoomsOwnScoreAndTheRoomNumber)
{
    struct Case {
        engine::LanguageType language;
        int room;
        ClearState state;
        int score;
        std::string text;
    };
    // Time over gets the same jewel wording as a success; CLEAR_STATE_NONE gets the wording for
    // being caught, even with points scored.
    const Case cases[] = {
        {engine::LanguageType::English, 0, CLEAR_STATE_NONE, 300,
         "In Jail. Score:300 at Stage0[Free game]Quibo the phantom thief #Quibo"},
        {engine::LanguageType::English, 12, CLEAR_STATE_TIME_OVER, 2100,
         "Get jewels! Score:2100 at Stage12[Free game]Quibo the phantom thief #Quibo"},
        {engine::LanguageType::Japanese, 3, CLEAR_STATE_PERFECT, 1500,
         "宝石ゲット!! スコア:1500 atステージ3【無料ゲーム】怪盗クイボ #クイボ"},
        {engine::LanguageType::Japanese, 7, CLEAR_STATE_NONE, 0,
         "捕まっちゃった(>_<) スコア:0 atステージ7【無料ゲーム】怪盗クイボ #クイボ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameHarnessOptions options;
        options.language = c.language;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launchToTitle());
        enterRoom(c.room);
        finish(c.state, c.score, 1, 20);
        EXPECT_EQ(scene->createPostMessage(), c.text);

        game->tap(scene->getTwitterItem());   // usable while the music fades
        const HostRequest* const tweet = game->host().last("onPostTweet");
        ASSERT_NE(tweet, nullptr);
        EXPECT_EQ(tweet->text(0), c.text);
        EXPECT_EQ(tweet->text(1), MyGameLinks::kStorePage);
        EXPECT_EQ(tweet->text(2), "Scene Main");
        EXPECT_TRUE(game->host().contains("sendGAEvent 0 Twitter Scene Main Click"));
    }
}

TEST_F(MainPlayTest, OnlyGameFeatAndTwitterAreOfferedForSharing)
{
    enterRoom(2);
    EXPECT_EQ(scene->getShareMenu()->getChildrenCount(), 2u);
    const engine::Size visible = AppSetting::sharedSetting()->getVisibleSize();
    const float top = scene->getValidGameContentOrigin().y + scene->getValidGameContentSize().height;
    const engine::Size twitter = scene->getTwitterItem()->getContentSize();
    // Positions are the centres of the items, hence the half sizes. Both items keep 10 units from
    // their side of the screen and 10 below the top of the content area, which starts under the
    // banner band.
    EXPECT_EQ(scene->getTwitterItem()->getPosition(),
              engine::Point(visible.width - 10 - twitter.width / 2, top - 10 - twitter.height / 2));
    const engine::Size feat = scene->getGameFeatItem()->getContentSize();
    EXPECT_EQ(scene->getGameFeatItem()->getPosition(), engine::Point(feat.width / 2 + 10, top - 10 - feat.height / 2));
}

// The band behind the top ad banner carries the maker's logo; without a banner there is no band to
// carry it.
TEST_F(MainPlayTest, TheHeaderBandCoversTheTopBannerAndHoldsTheLogoOnlyWhenThereIsOne)
{
    struct Case {
        float bannerPixels;
        float bandHeight;
        bool logo;
    };
    // A banner of 100 pixels gives a band of 100 units on the 960 high screen: its lower edge and
    // the height left for the game are both 860. Without a banner the game gets all 960.
    for (const Case c : {Case{100, 100, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.bannerPixels);
        GameHarnessOptions options;
        options.adBannerHeightPixels = c.bannerPixels;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launchToTitle());
        enterRoom(0);
        const engine::LayerColor* const band = scene->getHeaderBand();
        EXPECT_FLOAT_EQ(band->getContentSize().height, c.bandHeight);
        EXPECT_FLOAT_EQ(band->getPositionY(), 960 - c.bandHeight);
        EXPECT_FLOAT_EQ(scene->getValidGameContentSize().height, 960 - c.bandHeight);
        // The logo node exists in both cases and is merely hidden without a banner. When shown it
        // sits at the middle of the band, half of 720 by half of 100.
        ASSERT_EQ(band->getChildrenCount(), 1u);
        const engine::Node* const logo = band->getChildren()[0];
        EXPECT_EQ(logo->isVisible(), c.logo);
        if (c.logo) {
            EXPECT_EQ(logo->getPosition(), engine::Point(360, 50));
        }
    }
}

} // namespace
} // namespace scenetest
