#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// Volumes from 0 to 1; NaN is silence.
float clampVolume(float volume)
{
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

// The same words and once-keys as the SDL2_mixer player's, so either says it once.
void SilentAudioEngine::check(const char* kind, const std::string& file)
{
    if (file.empty() || !checked.insert(file).second)
        return;
    FileUtils* const files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    const bool isMusic = std::string(kind) == "music";
    if (!files->isFileExist(path))
        logOnce(std::string(kind) + ":" + path, "cannot load %s %s: no such file", isMusic ? "music" : "sound effect",
                file.c_str());
    else if (access(path.c_str(), R_OK) != 0)
        logOnce(std::string(kind) + ":" + path, "cannot load %s %s: it cannot be read", isMusic ? "music" : "sound effect",
                file.c_str());
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    check("music", file);
}

void SilentAudioEngine::preloadEffect(const std::string& file)
{
    check("effect", file);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool)
{
    check("music", file);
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
    check("effect", file);
    return file.empty() ? 0 : nextEffectId++;
}

void SilentAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = clampVolume(volume);
}

} // namespace engine
