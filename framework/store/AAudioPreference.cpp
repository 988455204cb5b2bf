/*
 * Moves the two volumes between the stored settings and the audio engine. Storing does not change
 * what is playing; initializeVolumeWithStoredSettings applies the stored values.
 */
#include "framework/store/AAudioPreference.h"

#include "engine/audio/AudioEngine.h"
#include "engine/app/UserDefault.h"

// Changing either key would orphan volumes already saved, and players would fall back to the
// default.
const char* const AAudioPreference::kMusicVolumeKey = "kestrune_music_volume_1318051325";
const char* const AAudioPreference::kSeVolumeKey = "kestrune_se_volume_1318051325";

namespace {

bool isVolume(float value)
{
    // Both ends are allowed; NaN fails the comparisons and is refused.
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

AAudioPreference::AAudioPreference(engine::UserDefault* storedSettings_) : storedSettings(storedSettings_)
{
}

AAudioPreference::~AAudioPreference() = default;

void AAudioPreference::initializeVolumeWithStoredSettings()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(getMusicVolume());
    audio->setEffectsVolume(getSeVolume());
}

void AAudioPreference::updateVolumeToStoredSettings(float musicVolume, float seVolume)
{
    // Each volume is judged alone: 0.5 and 1.5 store the music volume and leave the old effect
    // volume in place.
    if (isVolume(musicVolume))
        storedSettings->setFloatForKey(kMusicVolumeKey, musicVolume);
    if (isVolume(seVolume))
        storedSettings->setFloatForKey(kSeVolumeKey, seVolume);
    storedSettings->flush();
}

float AAudioPreference::getMusicVolume() const
{
    return storedSettings->getFloatForKey(kMusicVolumeKey, kDefaultVolume);
}

float AAudioPreference::getSeVolume() const
{
    return storedSettings->getFloatForKey(kSeVolumeKey, kDefaultVolume);
}
