#pragma once

#include "engine/core/Color.h"
#include "framework/scene/ISceneChangeListener.h"

// How the scene table shows a new scene: at once, or through a fade to a colour and back.
struct MySceneTransition {
    bool fade = false;
    engine::ColorRGB8 color;
    float duration = 0;   // seconds, the whole fade
};

// The game's scene table: builds the title, room select, collection and play scenes by index and
// picks the transition for every change. The first change from the logo to the title also loads the
// result store, so every later scene reads the stored results from memory.
class MySceneChanger : public ISceneChangeListener {
public:
    static constexpr float kFadeSeconds = 1.0f;

    AScene* onCreateScene(int sceneIndex) override;
    void onChangeSecne(AScene* scene, int sceneIndex, int previousSceneIndex) override;

    // The transition from `previousSceneIndex` to `sceneIndex`: white from the logo into the title,
    // black between the title, room select and play scenes (and out of the collection to the title),
    // plain otherwise.
    static MySceneTransition transitionBetween(int previousSceneIndex, int sceneIndex);

private:
    static void loadResultStore();
};
