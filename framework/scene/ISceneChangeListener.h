#pragma once

class AScene;

// The game's scene table: builds a scene for an index and shows it. The scene manager owns the one
// it is given.
class ISceneChangeListener {
public:
    virtual ~ISceneChangeListener();

    // A new scene (made by its create, not yet shown), or null for an index the table does not know.
    virtual AScene* onCreateScene(int sceneIndex) = 0;
    // Shows `scene`, with or without a transition (ASceneManager::replaceScene, engine::TransitionFade).
    virtual void onChangeSecne(AScene* scene, int sceneIndex, int previousSceneIndex) = 0;
};
