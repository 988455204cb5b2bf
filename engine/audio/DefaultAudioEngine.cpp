#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

// Silent until a backend installs a player; it records every call, which the tests read.
std::unique_ptr<AudioEngine> AudioEngine::makeDefault()
{
    return std::make_unique<RecordingAudioEngine>();
}

} // namespace engine
