/*
 * Runs the launch sequence and pauses or resumes the game as it leaves and returns to the screen.
 * Launch works in dependent steps: the director gets its frame and design sizes, the geometry that
 * follows from them is copied into the settings, then come volumes, sounds, the scene table and
 * the game's own settings, and the first scene starts last. The scene table pointer is kept so
 * that the destructor can ask the scene manager to release it.
 */
#include "framework/app/AApplication.h"

#include <ctime>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/app/UserDefault.h"
#include "framework/store/AAudioPreference.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"

AApplication::AApplication()
{
    engine::init_genrand(static_cast<std::uint32_t>(std::time(nullptr)));
}

// The scene manager owns the table: it is deleted exactly once, here or when the manager replaces it.
AApplication::~AApplication()
{
    // The pointer is still null when launch never got as far as creating the table.
    if (sceneChangeListener)
        ASceneManager::sharedManager()->releaseSceneChangeListener(sceneChangeListener);
}

bool AApplication::applicationDidFinishLaunching()
{
    engine::Director* const director = engine::Director::getInstance();
    AppSetting* const setting = AppSetting::sharedSetting();
    ASceneManager* const manager = ASceneManager::sharedManager();   // registers with the connector
    AConnector::sharedConnector();

    // The view is the backend's drawing surface.
    if (const engine::Backend* backend = director->getBackend())
        director->setFrameSize(backend->frameSize());
    if (setting->isVisibleDebugInformation())
        director->setDisplayStats(true);
    // The setting takes only 10 to 60 frames per second, so the divisor is never 0; 60 gives an
    // interval of 1/60 second.
    director->setAnimationInterval(1.0 / static_cast<double>(setting->getFramesPerSecond()));
    // Must come before recordScreenGeometry, which reads the scale and visible area that the
    // director derives from the design resolution.
    director->setDesignResolutionSize(setting->getDesignScreenSize(), engine::ResolutionPolicy::NoBorder);
    recordScreenGeometry(setting);

    AAudioPreference(engine::UserDefault::getInstance()).initializeVolumeWithStoredSettings();
    onPrepareSounds(engine::AudioEngine::getInstance());

    sceneChangeListener = onCreateSceneChangeListener();
    // The table has to be installed before a scene is asked for below, and onConstructSettings
    // must run before the first scene index is read.
    manager->setSceneChangeListener(sceneChangeListener);
    onConstructSettings(setting);

    if (setting->isSkipLogo())
        manager->changeScene(setting->getFirstSceneIndex());
    else
        manager->runSceneLogo();
    return true;
}

// Screen scale (pixels to design points), the visible area, and the game screen centred horizontally
// in the visible area on its bottom edge.
void AApplication::recordScreenGeometry(AppSetting* setting) const
{
    const engine::Director* const director = engine::Director::getInstance();
    // The director's scale is pixels per design point and the setting wants the reverse: a scale
    // of 2 is stored as 0.5.
    setting->setScreenScale(1.0f / director->getScaleX(), 1.0f / director->getScaleY());

    const engine::Point visibleOrigin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();
    setting->setVisibleOrigin(visibleOrigin);
    setting->setVisibleSize(visibleSize);

    const engine::Size gameScreen = setting->getGameScreenSize();
    // With a visible width of 720 from x 0 and a game screen 540 wide, x is (720 - 540) / 2 = 90.
    // A game screen wider than the visible area gets an x left of the visible origin.
    setting->setGameScreenOrigin(
        engine::Point(visibleOrigin.x + (visibleSize.width - gameScreen.width) / 2, visibleOrigin.y));
}

void AApplication::applicationDidEnterBackground()
{
    engine::Director::getInstance()->pause();
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    // Music is paused only if it is playing, while effects are paused without asking.
    if (audio->isBackgroundMusicPlaying())
        audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AApplication::applicationWillEnterForeground()
{
    engine::Director::getInstance()->resume();
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
