/*
 * Answers the game as a working player would, without producing sound. Play and preload requests
 * pass through check(), which reports an unusable file once, and then only flags, volumes and an
 * id counter change. The file check does not influence the answers: music that is missing on disk
 * still counts as playing, and a missing effect still gets an id.
 */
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
    // The comparison is false for NaN, which therefore takes the 0 branch.
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

// The same words and once-keys as the SDL2_mixer player's, so either says it once.
void SilentAudioEngine::check(const std::string& file, bool music)
{
    // insert() reports whether the name is new, so the disk is consulted once per name. Music and
    // effects share the set: a name first seen as music is not examined again as an effect.
    if (file.empty() || !checked.insert(file).second)
        return;
    FileUtils* const files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    // The first matching reason wins. Existence is tested before access(), which would also fail
    // for a missing file and give the wrong reason.
    const char* const trouble = FileUtils::isNonRegularFile(path) ? "not a file"
                                : !files->isFileExist(path)       ? "no such file"
                                : access(path.c_str(), R_OK) != 0 ? "it cannot be read"
                                                                  : nullptr;
    if (trouble)
        logOnce((music ? "music:" : "effect:") + path, "cannot load %s %s: %s", music ? "music" : "sound effect",
                file.c_str(), trouble);
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    check(file, true);
}

void SilentAudioEngine::preloadEffect(const std::string& file)
{
    check(file, false);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool)
{
    check(file, true);
    // New music also cancels a pause left over from the previous track.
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
    check(file, false);
    // 0 is reserved for "nothing played", so the counter starts at 1 and an empty name does not
    // advance it.
    return file.empty() ? 0 : nextEffectId++;
}

void SilentAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = clampVolume(volume);
}

} // namespace engine
