/*
 * Shows the logo and steps through its modes once per frame: send the start request, wait for the
 * answer, wait out the minimum time, change scene. The host's answer moves it out of the waiting
 * mode, and elapsed time accumulates across both waits.
 */
#include "framework/scene/SceneLogo.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/app/A.h"
#include "framework/app/AppSetting.h"

SceneLogo* SceneLogo::create()
{
    return engine::createAutoreleased<SceneLogo>();
}

SceneLogo* SceneLogo::scene()
{
    return create();
}

bool SceneLogo::onCreate(int /*previousSceneIndex*/, const ASceneParameter& /*parameter*/)
{
    const engine::Size background = getBackgroundContentSize();
    addChild(engine::LayerColor::create(engine::ColorRGBA8(255, 255, 255, 255), background.width,
                                        background.height));

    // The engine stands in a placeholder for a missing image; the logo shows nothing instead.
    engine::Sprite* const logo =
        engine::FileUtils::getInstance()->isFileExist(kLogoImage) ? engine::Sprite::create(kLogoImage) : nullptr;
    // A missing image is only logged; creation still succeeds, so the game goes on to its first
    // scene.
    if (!logo) {
        engine::log("Failed get image file(kestrune.png)!!!!!!!");
    } else {
        engine::Point center;
        A::getCenterPointInRect(engine::Rect(engine::Point(), background), center);
        // Anchors the sprite at its middle, so that the position set next centres it.
        logo->setAnchorPoint(engine::Point(0.5f, 0.5f));
        logo->setPosition(center);
        addChild(logo);
    }

    setNextMode(kSendRequest);
    return true;
}

void SceneLogo::onHide(int /*nextSceneIndex*/) {}

void SceneLogo::onUpdate(int mode, float dt)
{
    switch (mode) {
    case kSendRequest:
        // The wait mode goes in together with the request, since an answer counts only while the
        // scene waits in that mode.
        setNextMode(kWaitAnswer);
        requestEvent(kStartEventCode, kWaitAnswer, kWaitTime);
        break;
    case kWaitAnswer:
        // Time spent waiting for the host counts too: an answer after 0.5 s leaves about 0.3 s to
        // wait, one after 2 s none beyond the next check.
        elapsedSeconds += dt;
        break;
    case kWaitTime:
        elapsedSeconds += dt;
        if (elapsedSeconds > kMinimumShowSeconds)
            setNextMode(kChangeScene);
        break;
    case kChangeScene:
        // The mode is set first: the change releases the manager's reference to this scene.
        setNextMode(kDone);
        changeScene(settings->getFirstSceneIndex());
        break;
    default:
        break;
    }
}

void SceneLogo::onResponseCode(int /*eventCode*/, int waitMode, int requestedMode, int /*result*/)
{
    // The requested mode is the kWaitTime sent along with the request.
    if (waitMode == kWaitAnswer)
        setNextMode(requestedMode);
}
