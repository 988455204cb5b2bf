#pragma once

#include "framework/app/AApplication.h"

// The game's application object: the title follows the logo, the music and effects are preloaded,
// and MySceneChanger is the scene table.
class GameApplication : public AApplication {
public:
    GameApplication() = default;

    ISceneChangeListener* onCreateSceneChangeListener() override;
    void onConstructSettings(AppSetting* setting) override;
    void onPrepareSounds(engine::AudioEngine* audio) override;
};
