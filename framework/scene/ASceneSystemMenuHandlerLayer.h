#pragma once

#include "engine/scene/Layer.h"
#include "framework/scene/AScene.h"

// The invisible child of every scene that takes the back and menu keys and hands them to the scene
// with its current mode. It keeps a plain pointer back to its scene: the scene owns the layer.
class AScene::SystemMenuHandlerLayer : public engine::Layer {
public:
    // Null when the scene is null.
    static SystemMenuHandlerLayer* create(AScene* scene);

    void keyBackClicked() override;
    void keyMenuClicked() override;

private:
    SystemMenuHandlerLayer() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);
    bool initWithScene(AScene* owner);

    AScene* scene = nullptr;
};
