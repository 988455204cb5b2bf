/*
 * Tears the game down by passing its own steps to the engine's shutdown as a callback, then
 * purging the result manager.
 */
#include "game/scene/GameShutdown.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/EngineShutdown.h"
#include "framework/scene/ASceneManager.h"
#include "game/result/MyResultManager.h"

void shutDownGame(const std::function<void()>& releaseApplication)
{
    engine::shutDownEngine([&releaseApplication] {
        ASceneManager::sharedManager()->reset();
        engine::AutoreleasePool::shared().drain();
        // Calling an empty std::function would throw, so an empty one is skipped.
        if (releaseApplication)
            releaseApplication();
    });
    MyResultManager::purgeSharedManager();
}
