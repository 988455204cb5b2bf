// The game in the background (a minimised window, a phone's home button): the room's clock and traps
// stand still, the music and the effects are paused, and nothing the player or the host does meanwhile
// is played on a game the player cannot see. The host's answers are kept and take effect on return;
// touches and keys are dropped.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Node.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/SceneLogo.h"
#include "game/scene/GameApplication.h"
#include "game/scene/MySounds.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/trap/MyTrapProtocol.h"
#include "support/RoomPlayer.h"
#include "tests/game/scene_fixture.h"

namespace {

using scenetest::SceneTest;

// Room 05: two guard robots walk while the clock runs.
constexpr int kRoomWithRobots = 5;

struct TrapPose {
    engine::Point position;
    float rotation;
    bool operator==(const TrapPose& other) const
    {
        return position == other.position && rotation == other.rotation;
    }
};

class AppBackground : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASceneManager::sharedManager()->editSceneParameter(
            [](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, kRoomWithRobots); });
        ASceneManager::sharedManager()->changeScene(SCENE_INDEX_MAIN);
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
        scene = game->sceneAs<SceneMain>();
        room = scene->getRoomLayer();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(RoomPlayer(game->backend(), room).startPlay()) << "the lights go out and the clock runs";
        game->step(30);
    }

    void toBackground() { game->application()->applicationDidEnterBackground(); }
    void toForeground() { game->application()->applicationWillEnterForeground(); }

    std::vector<TrapPose> trapPoses() const
    {
        std::vector<TrapPose> poses;
        for (MyTrapProtocol* trap : room->getJewelLayer()->getTrapList()) {
            const auto* node = dynamic_cast<const engine::Node*>(trap);
            poses.push_back(node ? TrapPose{node->getPosition(), node->getRotation()} : TrapPose{});
        }
        return poses;
    }

    SceneMain* scene = nullptr;
    MyAbstractStageLayer* room = nullptr;
};

} // namespace

TEST_F(AppBackground, TheClockTheTrapsAndTheEffectsStandStillUntilTheGameComesBack)
{
    engine::RecordingAudioEngine& audio = game->audio();
    const float timeLeft = room->getRemainTime();
    const std::vector<TrapPose> poses = trapPoses();
    ASSERT_FALSE(poses.empty());

    toBackground();
    EXPECT_TRUE(audio.areEffectsPaused());
    game->step(600);   // ten seconds
    EXPECT_FLOAT_EQ(room->getRemainTime(), timeLeft);
    EXPECT_EQ(trapPoses(), poses) << "the robots stand where they were";
    EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_PLAYING);

    toForeground();
    EXPECT_FALSE(audio.areEffectsPaused());
    game->step(60);
    EXPECT_NEAR(room->getRemainTime(), timeLeft - 1, 0.05f) << "one second later, not eleven";
    EXPECT_NE(trapPoses(), poses) << "the robots walk on";
}

// The title plays the music while its options are open; away, it pauses, and it goes on on return.
TEST(AppBackgroundOnTheTitle, TheMusicPausesAndGoesOn)
{
    testsupport::GameHarness game;
    ASSERT_TRUE(game.launchToTitle());
    game.tap(game.sceneAs<SceneTitle>()->getOptionItem());
    engine::RecordingAudioEngine& audio = game.audio();
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(audio.currentMusic(), MySounds::kMusic);

    game.application()->applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_TRUE(audio.areEffectsPaused());
    game.step(60);
    EXPECT_TRUE(audio.isMusicPaused());

    game.application()->applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.areEffectsPaused());
    EXPECT_EQ(audio.currentMusic(), MySounds::kMusic) << "the same music goes on";
}

TEST_F(AppBackground, TouchesAndKeysInTheBackgroundAreDropped)
{
    RoomPlayer player(game->backend(), room);
    const std::vector<MyTablePosition> jewels = player.remainingJewels();
    ASSERT_FALSE(jewels.empty());
    engine::Point safe;
    ASSERT_TRUE(player.findSafePoint(jewels.front(), safe));
    game->host().clear();

    toBackground();
    game->tap(safe);
    game->pressBack();
    game->step(5);
    toForeground();
    game->step(5);

    EXPECT_EQ(player.remainingJewels().size(), jewels.size()) << "the jewel touched in the background is still there";
    EXPECT_EQ(room->getScore(), 0);
    EXPECT_EQ(game->host().count("onShowAlertDialog"), 0u) << "the back key in the background asked nothing";
    EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_PLAYING);
}

// The leave-room question answered while the game is away: the answer waits and is played on return,
// for either button.
TEST_F(AppBackground, ADialogAnsweredInTheBackgroundTakesEffectOnReturn)
{
    const struct {
        const char* name;
        int button;
        int sceneAfter;
    } cases[] = {{"leave the room", 1, SCENE_INDEX_TITLE}, {"stay in the room", 2, SCENE_INDEX_MAIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {   // each case in a room of its own
            TearDown();
            SetUp();
        }
        game->pressBack();
        ASSERT_EQ(game->host().count("onShowAlertDialog"), 1u);
        const float timeLeft = room->getRemainTime();

        toBackground();
        ASSERT_TRUE(game->host().answerLastDialog(c.button));
        game->step(120);
        EXPECT_EQ(game->currentIndex(), SCENE_INDEX_MAIN) << "nothing happens while the game is away";
        EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_LEAVE_DIALOG);

        toForeground();
        game->step(2);   // the answer, then the mode it sets
        EXPECT_TRUE(game->waitForScene(c.sceneAfter));
        if (c.sceneAfter == SCENE_INDEX_MAIN) {
            EXPECT_EQ(scene->getCurrentMode(), SceneMain::MODE_PLAYING);
            game->step(60);
            EXPECT_LT(room->getRemainTime(), timeLeft) << "the clock runs again";
        }
    }
}

// The logo's question to the host answered while the game is away: the logo goes on once it is back.
TEST(AppBackgroundAtStart, TheLogoGoesOnWithAnAnswerThatCameInTheBackground)
{
    testsupport::GameHarness game;
    game.host().setEventAnswer(testsupport::HostAnswer::never());
    game.launch();
    game.step(5);
    ASSERT_EQ(game.host().events(0).size(), 1u) << "the logo asked whether it may go on";

    game.application()->applicationDidEnterBackground();
    game.host().answerEvent(game.host().events(0).front());
    game.step(300);
    EXPECT_EQ(game.currentIndex(), -1) << "the logo waits while the game is away";
    const SceneLogo* logo = game.sceneAs<SceneLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getNextMode(), 1) << "the answer has not reached it yet";

    game.application()->applicationWillEnterForeground();
    EXPECT_TRUE(game.waitForScene(SCENE_INDEX_TITLE)) << "the answer was kept, not lost";
}
