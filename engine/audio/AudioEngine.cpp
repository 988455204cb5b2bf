#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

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
    if (!slot)
        slot = std::make_unique<RecordingAudioEngine>();  // silent until a backend installs a player
    return slot.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine)
{
    instanceSlot() = std::move(engine);
}

} // namespace engine
