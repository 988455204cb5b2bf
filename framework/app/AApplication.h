#pragma once

#include "engine/app/Application.h"

namespace engine {
class AudioEngine;
}

class AppSetting;
class ISceneChangeListener;

// The game's application object. Launching maps every screen onto the 720 × 960 design space, fixes
// the frame rate, records the screen geometry in AppSetting, restores the stored volumes, lets the game
// preload its sounds and install its scene table, and runs the logo. Constructing it seeds the
// program-wide random number generator with the current time in seconds.
//
// A game derives from it and implements the three on... operations.
class AApplication : public engine::Application {
public:
    AApplication();
    // Deletes the scene table it created at launch (the scene manager holds it until then).
    ~AApplication() override;
    AApplication(const AApplication&) = delete;
    AApplication& operator=(const AApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A newly created scene table; the application hands it to the scene manager.
    virtual ISceneChangeListener* onCreateSceneChangeListener() = 0;
    // Runs after the geometry is known: the game's last word on the settings.
    virtual void onConstructSettings(AppSetting* setting) = 0;
    virtual void onPrepareSounds(engine::AudioEngine* audio) = 0;

private:
    void recordScreenGeometry(AppSetting* setting) const;

    ISceneChangeListener* sceneChangeListener = nullptr;   // owned by the scene manager once handed over
};
