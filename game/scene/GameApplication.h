#pragma once

#include "framework/app/AApplication.h"

// The game's application object: the title follows the logo, the music and effects are preloaded,
// and MySceneChanger is the scene table. It names the engine for the game as it is made.
class GameApplication : public AApplication {
public:
    GameApplication() { nameTheEngine(); }

    // What the engine calls the game: "quibo" (its data folder and log prefix), its window's title,
    // and QUIBO_ as the prefix of the environment variables. A host program calls it first thing,
    // before the engine writes a line or finds a folder.
    static void nameTheEngine();

    ISceneChangeListener* onCreateSceneChangeListener() override;
    void onConstructSettings(AppSetting* setting) override;
    void onPrepareSounds(engine::AudioEngine* audio) override;
};
