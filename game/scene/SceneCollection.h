#pragma once

#include "framework/scene/AScene.h"

namespace engine {
class Ref;
}

// Scene 2, the collection: a placeholder that draws nothing. The back key leads to the title; the
// top ad banner is shown while it is current.
class SceneCollection : public AScene {
public:
    static SceneCollection* create();
    static SceneCollection* scene() { return create(); }

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    // Answers from the host never change this scene's mode.
    void onResponseCode(int eventCode, int waitMode, int nextMode, int result) override;
    bool useAdBannerTop() override { return true; }
    bool useAdBannerBottom() override { return false; }
    bool isDefaultShowAdBannerTop() override { return true; }
    bool isDefaultShowAdBannerBottom() override { return false; }
    void onBackPressed(int mode) override;

    // A title button's handler, for when the scene gets content.
    void onMenuTitle(engine::Ref* sender);

protected:
    SceneCollection() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
