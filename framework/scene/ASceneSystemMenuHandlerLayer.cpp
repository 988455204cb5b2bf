/*
 * Creates, attaches and releases the layer that receives the back and menu keys and passes them to
 * its scene with the current mode.
 */
#include "framework/scene/ASceneSystemMenuHandlerLayer.h"

void AScene::attachSystemMenuHandlerLayer()
{
    if (systemMenuHandlerLayer) {
        // The scene's own reference keeps the layer alive through removeChild, so it is released
        // afterwards.
        removeChild(systemMenuHandlerLayer);
        engine::releaseAndClear(systemMenuHandlerLayer);
    }
    // A failed creation leaves the field null, and the scene then runs without key handling.
    engine::assignRetained(systemMenuHandlerLayer, SystemMenuHandlerLayer::create(this));
    if (systemMenuHandlerLayer)
        addChild(systemMenuHandlerLayer);
}

void AScene::releaseSystemMenuHandlerLayer()
{
    engine::releaseAndClear(systemMenuHandlerLayer);
}

AScene::SystemMenuHandlerLayer* AScene::SystemMenuHandlerLayer::create(AScene* scene)
{
    if (!scene)
        return nullptr;
    return engine::createInitialised<SystemMenuHandlerLayer>(&SystemMenuHandlerLayer::initWithScene, scene);
}

bool AScene::SystemMenuHandlerLayer::initWithScene(AScene* owner)
{
    if (!engine::Layer::init())
        return false;
    // Set before the keypad is enabled, because the key handlers use the pointer unchecked.
    scene = owner;
    setKeypadEnabled(true);
    return true;
}

void AScene::SystemMenuHandlerLayer::keyBackClicked()
{
    scene->onBackPressed(scene->currentMode);
}

void AScene::SystemMenuHandlerLayer::keyMenuClicked()
{
    scene->onMenuPressed(scene->currentMode);
}
