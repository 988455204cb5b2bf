/*
 * Answers the autoplay's questions about the screen by asking the director and the scene manager
 * anew on each call, so no state is kept here. Without a director the scene queries answer null,
 * kNoSettledScene or false.
 */
#include "platform/common/autoplay/GameView.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/AScene.h"
#include "framework/ASceneManager.h"

namespace autoplay {

AScene* shownScene()
{
    engine::Director* const director = engine::Director::getInstanceIfAny();
    if (!director)
        return nullptr;
    // A scene waiting to run wins over the running one. If the chosen scene is a fade, its
    // incoming scene is taken instead, before the cast to AScene.
    engine::Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        scene = fade->getInScene();
    return dynamic_cast<AScene*>(scene);
}

int settledSceneIndex()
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

bool isGamePaused()
{
    const engine::Director* const director = engine::Director::getInstanceIfAny();
    return director && director->isPaused();
}

bool isShown(const engine::Node* node)
{
    if (!node)
        return false;
    // Climbs to the topmost parent without checking that it is the scene on screen.
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

engine::Point centreOf(const engine::Node* node)
{
    // A 200 by 80 node gives the local point (100, 40), which is then converted.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

} // namespace autoplay
