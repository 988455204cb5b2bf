/*
 * Supplies the game's answers to the framework's application hooks: the engine's identity, the
 * object that handles scene changes, the index of the first scene and the sounds to load ahead.
 */
#include "game/scene/GameApplication.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AppIdentity.h"
#include "framework/app/AppSetting.h"
#include "game/scene/MySceneChanger.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/MySounds.h"

void GameApplication::nameTheEngine()
{
    // Filled in locally and set in one call, so the engine is given the three values together.
    engine::AppIdentity game;
    game.name = "quibo";
    game.title = "Quibo the Phantom Thief";
    game.environmentPrefix = "QUIBO";
    engine::AppIdentity::set(std::move(game));
}

ISceneChangeListener* GameApplication::onCreateSceneChangeListener()
{
    return new MySceneChanger();
}

void GameApplication::onConstructSettings(AppSetting* setting)
{
    setting->setFirstSceneIndex(SCENE_INDEX_TITLE);
}

void GameApplication::onPrepareSounds(engine::AudioEngine* audio)
{
    audio->preloadBackgroundMusic(MySounds::kMusic);
    for (const char* effect : MySounds::kPreloadedEffects)
        audio->preloadEffect(effect);
}
