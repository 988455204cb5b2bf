/*
 * Plays one game through by tapping the items the scenes themselves hand out, and lets RoomPlayer
 * play the room. Each step starts from the screen the one before left behind, so the first that
 * fails records a failure and ends the tour with the later stops unvisited. Scene pointers are
 * fetched only after the wait for their scene has succeeded.
 */
#include "screen_tour.h"

#include <gtest/gtest.h>

#include "engine/input/TouchTargets.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "game/scene/MyOptionLayer.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "support/RoomPlayer.h"

namespace desktoptest {

namespace {

constexpr int kSettleFrames = 60;   // buttons fading or sliding in come to rest

engine::Rect boxOf(const engine::Node* node)
{
    // A null node gives a default Rect, the same value the stops without a main button pass.
    return node ? engine::worldBox(node) : engine::Rect();
}

} // namespace

bool tourTheScreens(testsupport::GameHarness& game, const std::function<void(const TourStop&)>& visit)
{
    if (!game.launchToTitle()) {
        ADD_FAILURE() << "the title never came";
        return false;
    }
    game.step(kSettleFrames);
    auto* title = game.sceneAs<SceneTitle>();
    visit({"title", boxOf(title->getStartItem())});

    game.tap(title->getOptionItem());
    game.step(kSettleFrames);
    visit({"options", boxOf(title->getOptionLayer()->getOkItem())});
    // The stop names OK as the main button, but the tour leaves by Cancel, and gives that time to
    // settle before Start is tapped.
    game.tap(title->getOptionLayer()->getCancelItem());
    game.step(kSettleFrames);

    game.tap(title->getStartItem());
    if (!game.waitForScene(SCENE_INDEX_SELECT)) {
        ADD_FAILURE() << "the room select never came";
        return false;
    }
    game.step(kSettleFrames);
    auto* select = game.sceneAs<SceneSelect>();
    visit({"select", boxOf(select->getTile(0))});

    game.tap(select->getTile(0));
    if (!game.waitForScene(SCENE_INDEX_MAIN)) {
        ADD_FAILURE() << "room 00 never came";
        return false;
    }
    auto* main = game.sceneAs<SceneMain>();
    MyAbstractStageLayer* room = main->getRoomLayer();
    RoomPlayer player(game.backend(), room);
    game.step(2 * kSettleFrames);
    visit({"speech", engine::Rect()});

    if (!player.finishSpeech()) {
        ADD_FAILURE() << "the speech never ended";
        return false;
    }
    game.step(kSettleFrames);
    visit({"lit", engine::Rect()});

    if (!player.startPlay()) {
        ADD_FAILURE() << "room 00 never started";
        return false;
    }
    // The one stop with no frames stepped just before it: the visit comes as soon as play has
    // started.
    visit({"play", engine::Rect()});

    // The wait for the result runs only if the jewels were taken; either failure gives the same
    // message.
    if (!player.takeAllJewels() ||
        !game.stepUntil([&] { return main->getCurrentMode() == SceneMain::MODE_RESULT_WAIT; })) {
        ADD_FAILURE() << "the result never came";
        return false;
    }
    game.step(kSettleFrames);
    visit({"result", boxOf(main->getNextItem())});
    return true;
}

} // namespace desktoptest
