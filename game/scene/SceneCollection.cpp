/*
 * Runs a scene without content: it starts in mode 0, moves to mode 1 on an update and stays there
 * until the back key or the title handler changes to the title.
 */
#include "game/scene/SceneCollection.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/MySounds.h"

SceneCollection* SceneCollection::create()
{
    return engine::createAutoreleased<SceneCollection>();
}

bool SceneCollection::onCreate(int, const ASceneParameter&)
{
    setNextMode(0);
    return true;
}

void SceneCollection::onHide(int) {}

void SceneCollection::onUpdate(int mode, float)
{
    if (mode == 0)
        setNextMode(1);
}

void SceneCollection::onResponseCode(int, int, int, int) {}

void SceneCollection::onBackPressed(int)
{
    changeScene(SCENE_INDEX_TITLE);
}

void SceneCollection::onMenuTitle(engine::Ref*)
{
    // A press during a transition is dropped before the click sounds.
    if (isTransitionMode())
        return;
    engine::AudioEngine::getInstance()->playEffect(MySounds::kClick);
    changeScene(SCENE_INDEX_TITLE);
}
