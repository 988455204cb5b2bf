/*
 * Takes the engine's singletons down in sequence, with an optional caller hook between the
 * director's purge and the last drain of the autorelease pool.
 */
#include "engine/director/EngineShutdown.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/app/UserDefault.h"
#include "engine/resources/TextureCache.h"

namespace engine {

void shutDownEngine(const std::function<void()>& onceScenesLeft)
{
    Director::purge();
    if (onceScenesLeft)
        onceScenesLeft();
    AutoreleasePool::shared().drain();
    TextureCache::purge();
    UserDefault::purge();
}

} // namespace engine
