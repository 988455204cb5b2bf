#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>

namespace engine {

namespace {

// Volumes from 0 to 1; NaN is silence.
float clampVolume(float volume)
{
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool)
{
    musicPlaying = !file.empty();
    musicPaused = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool)
{
    musicPlaying = false;
    musicPaused = false;
}

void SilentAudioEngine::pauseBackgroundMusic()
{
    if (musicPlaying)
        musicPaused = true;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume = clampVolume(volume);
}

unsigned SilentAudioEngine::playEffect(const std::string& file, bool)
{
    return file.empty() ? 0 : nextEffectId++;
}

void SilentAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = clampVolume(volume);
}

} // namespace engine
