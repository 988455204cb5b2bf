/*
 * Drives the running game from screen to screen by tapping its items and stepping frames until the
 * expected scene or play mode appears. Each step first checks that the game stands where the step
 * begins and returns false if not, so steps can be chained with && and stop at the first failure.
 * play ends in MODE_RESULT_WAIT, the mode that retry, next, toTitle and backToSelect require
 * before they tap.
 */
#include "faults/GamePlayer.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "support/RoomPlayer.h"

namespace faults {

namespace {

constexpr int kSceneFrames = 900;     // a fade and a settled first frame, with room to spare
constexpr int kHostFrames = 1200;     // the host's answers and the result screen's music fade

} // namespace

GamePlayer::GamePlayer(testsupport::GameHarness& game_) : game(game_)
{
}

SceneMain* GamePlayer::playScene() const
{
    return game.sceneAs<SceneMain>();
}

int GamePlayer::highestOpenRoom()
{
    // Counts up from room 1 and stops at the first closed one: with rooms 1 to 3 open and 4 closed
    // it gives 3, and with room 1 closed it gives 0. An open room behind a closed one is not
    // counted.
    int room = 0;
    while (room < MyResultManager::getLastStageNo() && SceneSelect::isOpen(room + 1))
        ++room;
    return room;
}

bool GamePlayer::toSelect()
{
    auto* title = game.sceneAs<SceneTitle>();
    if (!title || !game.stepUntil([&] { return title->getCurrentMode() == SceneTitle::MODE_IDLE; }, kSceneFrames))
        return false;
    game.tap(title->getStartItem());
    return game.waitForScene(SCENE_INDEX_SELECT, kSceneFrames);
}

bool GamePlayer::enterRoom(int room)
{
    auto* select = game.sceneAs<SceneSelect>();
    if (!select || !select->getTile(room) || select->getTile(room)->getTag() != room)
        return false;
    game.tap(select->getTile(room));
    if (!game.waitForScene(SCENE_INDEX_MAIN, kSceneFrames))
        return false;
    return waitForAttempt();
}

bool GamePlayer::waitForPlayMode(int mode, int maxFrames)
{
    return game.stepUntil(
        [&] {
            // Looked up again at each check, as the scene can change while frames run; no play
            // scene yet just means keep waiting.
            const SceneMain* scene = playScene();
            return scene && scene->getCurrentMode() == mode;
        },
        maxFrames);
}

bool GamePlayer::waitForAttempt()
{
    return waitForPlayMode(SceneMain::MODE_PLAYING, kHostFrames);
}

bool GamePlayer::play(Ending ending, int trapsFirst)
{
    SceneMain* const scene = playScene();
    if (!scene || !scene->getRoomLayer())
        return false;
    // Bound to the current room layer, so each call to play makes its own.
    RoomPlayer player(game.backend(), scene->getRoomLayer());
    if (!player.startPlay())
        return false;
    if (ending == Ending::complete) {
        // trapsFirst counts only for this ending and must stay below kLives, the number of touches
        // that ends an attempt in the other branch.
        for (int hit = 0; hit < trapsFirst; ++hit)
            if (!player.touchTrap())
                return false;
        if (!player.takeAllJewels())
            return false;
    } else {
        if (ending == Ending::oneJewelThenCaught && !player.takeJewel(player.remainingJewels().front()))
            return false;
        for (int hit = 0; hit < MyAbstractStageLayer::kLives; ++hit)
            if (!player.touchTrap())
                return false;
    }
    return waitForPlayMode(SceneMain::MODE_RESULT_WAIT, kHostFrames);
}

bool GamePlayer::retry()
{
    SceneMain* const scene = playScene();
    if (!scene || scene->getCurrentMode() != SceneMain::MODE_RESULT_WAIT)
        return false;
    // The mode is still MODE_RESULT_WAIT at the tap, so MODE_PLAYING seen afterwards belongs to
    // the new attempt.
    game.tap(scene->getRetryItem());
    return waitForAttempt();
}

bool GamePlayer::next()
{
    SceneMain* const scene = playScene();
    if (!scene || scene->getCurrentMode() != SceneMain::MODE_RESULT_WAIT || !scene->getNextItem()->isVisible())
        return false;
    game.tap(scene->getNextItem());
    return waitForAttempt();
}

bool GamePlayer::toTitle()
{
    SceneMain* const scene = playScene();
    if (!scene || scene->getCurrentMode() != SceneMain::MODE_RESULT_WAIT)
        return false;
    game.tap(scene->getTitleItem());
    return game.waitForScene(SCENE_INDEX_TITLE, kSceneFrames);
}

bool GamePlayer::backToSelect()
{
    SceneMain* const scene = playScene();
    if (!scene || scene->getCurrentMode() != SceneMain::MODE_RESULT_WAIT)
        return false;
    game.tap(scene->getSelectItem());
    return game.waitForScene(SCENE_INDEX_SELECT, kSceneFrames);
}

bool GamePlayer::playFromTitle(int room, Ending ending)
{
    return toSelect() && enterRoom(room) && play(ending);
}

} // namespace faults
