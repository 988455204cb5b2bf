/*
 * Builds scenes by index and puts them on screen, through a colour fade where the change calls for
 * one. Creating and showing are separate calls: onCreateScene() returns a bare scene, and
 * onChangeSecne() looks up the transition, wraps the scene if needed and hands the result to
 * ASceneManager. No state is kept here between the calls.
 */
#include "game/scene/MySceneChanger.h"

#include "engine/director/TransitionFade.h"
#include "framework/scene/ASceneManager.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneCollection.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"

// An index outside the four cases, the logo's -1 included, gives nullptr.
AScene* MySceneChanger::onCreateScene(int sceneIndex)
{
    switch (sceneIndex) {
    case SCENE_INDEX_TITLE:
        return SceneTitle::scene();
    case SCENE_INDEX_SELECT:
        return SceneSelect::scene();
    case SCENE_INDEX_COLLECTION:
        return SceneCollection::scene();
    case SCENE_INDEX_MAIN:
        return SceneMain::scene();
    default:
        return nullptr;
    }
}

void MySceneChanger::onChangeSecne(AScene* scene, int sceneIndex, int previousSceneIndex)
{
    const MySceneTransition transition = transitionBetween(previousSceneIndex, sceneIndex);
    engine::Scene* shown = scene;
    if (transition.fade) {
        // If no fade can be created, the bare scene is shown at once, so the change itself still
        // happens.
        if (engine::Scene* fade = engine::TransitionFade::create(transition.duration, scene, transition.color))
            shown = fade;
    }
    ASceneManager::replaceScene(shown);

    if (previousSceneIndex == SCENE_INDEX_LOGO && sceneIndex == SCENE_INDEX_TITLE)
        loadResultStore();
}

MySceneTransition MySceneChanger::transitionBetween(int previousSceneIndex, int sceneIndex)
{
    const MySceneTransition plain;
    const MySceneTransition white{true, engine::ColorRGB8(255, 255, 255), kFadeSeconds};
    const MySceneTransition black{true, engine::ColorRGB8(0, 0, 0), kFadeSeconds};

    // From the title the fade is black whatever the target; the other rows look at the target too.
    // Select (1) to play (3) is black, select to collection (2) is plain.
    switch (previousSceneIndex) {
    case SCENE_INDEX_LOGO:
        return sceneIndex == SCENE_INDEX_TITLE ? white : plain;
    case SCENE_INDEX_TITLE:
        return black;
    case SCENE_INDEX_SELECT:
        return sceneIndex == SCENE_INDEX_TITLE || sceneIndex == SCENE_INDEX_MAIN ? black : plain;
    case SCENE_INDEX_COLLECTION:
        return sceneIndex == SCENE_INDEX_TITLE ? black : plain;
    case SCENE_INDEX_MAIN:
        return sceneIndex == SCENE_INDEX_TITLE || sceneIndex == SCENE_INDEX_SELECT ? black : plain;
    default:
        return plain;
    }
}

// The manager opens (or on a new installation creates) "r.dat"; loading fills its cache once.
void MySceneChanger::loadResultStore()
{
    // The isLoaded() test keeps a later change from logo to title from loading again.
    MyResultManager* const results = MyResultManager::sharedManager();
    if (results && !results->isLoaded())
        results->load();
}
