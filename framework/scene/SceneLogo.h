#pragma once

#include "framework/scene/AScene.h"

// The maker's logo on white, shown first. It asks the host whether it may go on (event 0) and changes
// to AppSetting::getFirstSceneIndex() once the host has answered and at least 0.8 s have passed in
// waiting. No ad banners.
//
// Modes: 0 send the request, 1 wait for the answer, 2 wait out the time, 3 change scene, 4 done.
class SceneLogo : public AScene {
public:
    static constexpr const char* kLogoImage = "android/kestrune.png";
    static constexpr float kMinimumShowSeconds = 0.8f;

    static SceneLogo* create();
    static SceneLogo* scene();
    SceneLogo() = default;

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    // Whatever the result: the host has answered, so the waiting may end.
    void onResponseCode(int eventCode, int waitMode, int requestedMode, int result) override;
    bool useAdBannerTop() override { return false; }
    bool useAdBannerBottom() override { return false; }
    bool isDefaultShowAdBannerTop() override { return false; }
    bool isDefaultShowAdBannerBottom() override { return false; }

private:
    enum Mode { kSendRequest = 0, kWaitAnswer = 1, kWaitTime = 2, kChangeScene = 3, kDone = 4 };
    static constexpr int kStartEventCode = 0;

    float elapsedSeconds = 0;
};
