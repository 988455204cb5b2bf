/*
 * Owns the process-wide player in a function-local static that is filled on first use or by
 * setInstance(), so a pointer from getInstance() lasts only until the next replacement.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot()
{
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    // Also true after setInstance(nullptr), which brings the default player back.
    if (!slot)
        slot = makeDefault();
    return slot.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine)
{
    instanceSlot() = std::move(engine);
}

} // namespace engine
