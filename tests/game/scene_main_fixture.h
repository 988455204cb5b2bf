#pragma once

// The play scene inside the running game, with a room whose attempts end as the test says.

#include <gtest/gtest.h>

#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "tests/game/scene_fixture.h"

namespace scenetest {

// A real stage layer (screen, breaker, jewel layer) without jewels, whose attempt the test ends with
// the clear state, score, lives and time left it chooses, as a played room reports them.
class ScriptedRoom : public MyAbstractStageLayer {
public:
    static ScriptedRoom* create(SceneMain* scene)
    {
        return createStage<ScriptedRoom>(StageFrame{scene, scene->getValidGameContentOrigin(),
                                                    scene->getValidGameContentSize(),
                                                    AppSetting::sharedSetting()->getVisibleOrigin(),
                                                    AppSetting::sharedSetting()->getVisibleSize()});
    }
    ScriptedRoom() = default;

    void onInitialize() override { ++initializations; }

    // Ends the attempt: the room reports to the scene, which shows the result on its next frame.
    void finish(ClearState state, int finalScore, int lives, float secondsLeft)
    {
        clearState = state;
        score = finalScore;
        life = lives;
        elapsedTime = timeLimit - secondsLeft;
        mode = MODE_FINISHED;
        scene->onMissionFinished();
    }

    int initializations = 0;
};

class MainSceneTest : public SceneTest {
protected:
    // Straight from the title into room `roomNumber` (the previous scene is the title), with a scripted
    // room in place before the first attempt starts; answers once the room is being played.
    void enterRoom(int roomNumber)
    {
        game->host().setEventAnswer(SceneMain::EVENT_START, HostAnswer::never());
        ASceneManager::sharedManager()->editSceneParameter(
            [roomNumber](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, roomNumber); });
        ASceneManager::sharedManager()->changeScene(SCENE_INDEX_MAIN);
        startScripted();
    }
    // Through the room select, touching the tile of room 0.
    void enterRoomZeroFromSelect()
    {
        game->host().setEventAnswer(SceneMain::EVENT_START, HostAnswer::never());
        game->tap(game->sceneAs<SceneTitle>()->getStartItem());
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_SELECT));
        game->tap(game->sceneAs<SceneSelect>()->getTile(0));
        startScripted();
    }

    void startScripted()
    {
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_MAIN));
        scene = game->sceneAs<SceneMain>();
        ASSERT_NE(scene, nullptr);
        room = ScriptedRoom::create(scene);
        ASSERT_NE(room, nullptr);
        scene->setRoomLayer(room);
        game->host().clearEventAnswers();
        ASSERT_TRUE(game->host().answerLastEvent(SceneMain::EVENT_START));
        ASSERT_TRUE(waitForMode(SceneMain::MODE_PLAYING));
    }

    bool waitForMode(int mode, int maxFrames = 600)
    {
        return game->stepUntil([&] { return scene->getCurrentMode() == mode; }, maxFrames);
    }

    // Ends the attempt and runs the frame that shows the result.
    void finish(ClearState state, int score, int lives, float secondsLeft)
    {
        room->finish(state, score, lives, secondsLeft);
        game->step();
        ASSERT_EQ(scene->getCurrentMode(), SceneMain::MODE_RESULT);
    }
    // Ends the attempt and waits for the result screen's buttons.
    void finishToButtons(ClearState state, int score, int lives, float secondsLeft)
    {
        finish(state, score, lives, secondsLeft);
        ASSERT_TRUE(waitForMode(SceneMain::MODE_RESULT_WAIT));
    }

    bool navigationShown() const
    {
        return scene->getResultLayer()->isVisible() && scene->getNavigationMenu()->isVisible();
    }

    SceneMain* scene = nullptr;
    ScriptedRoom* room = nullptr;
};

} // namespace scenetest
