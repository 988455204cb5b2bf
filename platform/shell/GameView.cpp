/*
 * Answers each question straight from the director and the scene manager and stores nothing
 * between calls. playedRoom() builds on playScene(), which builds on shownScene(), so a missing
 * director or another kind of scene ends as null or kNoStageMode. settledSceneIndex() is stricter:
 * during a fade into the play scene, stageMode() can already give the room's mode while the index
 * is still kNoSettledScene.
 */
#include "platform/shell/GameView.h"


#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/scene/ASceneManager.h"
#include "game/scene/SceneMain.h"
#include "game/stage/MyAbstractStageLayer.h"

engine::Scene* GameView::shownScene()
{
    engine::Director* const director = engine::Director::getInstanceIfAny();
    if (!director)
        return nullptr;
    // A scene waiting as next comes before the running one, so the answer changes before the
    // switch is made.
    engine::Scene* const scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        return fade->getInScene();
    return scene;
}

SceneMain* GameView::playScene()
{
    return dynamic_cast<SceneMain*>(shownScene());
}

MyAbstractStageLayer* GameView::playedRoom()
{
    SceneMain* const scene = playScene();
    return scene ? scene->getRoomLayer() : nullptr;
}

int GameView::settledSceneIndex()
{
    engine::Director* const director = engine::Director::getInstanceIfAny();
    if (!director)
        return kNoSettledScene;
    const engine::Scene* const running = director->getRunningScene();
    ASceneManager* const manager = ASceneManager::sharedManager();
    if (!running || running->isTransition() || director->getNextScene() || manager->isTransitioning())
        return kNoSettledScene;
    return manager->getCurrentIndex();
}

int GameView::stageMode()
{
    const MyAbstractStageLayer* const room = playedRoom();
    return room ? room->getMode() : kNoStageMode;
}

bool GameView::isGamePaused()
{
    const engine::Director* const director = engine::Director::getInstanceIfAny();
    return director && director->isPaused();
}

bool GameView::isShown(const engine::Node* node)
{
    if (!node)
        return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// Needs a node, unlike isShown(), which takes null as hidden. The middle is found in the node's
// own space first: 200 by 80 gives (100, 40) before conversion.
engine::Point GameView::centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

