/*
 * Stands in for a real player by logging each playback or volume request and imitating just enough
 * state to answer queries. The operations append a Call through record() and then update the
 * music, pause or volume fields; the queries read those fields and are not logged themselves.
 * Nothing is opened or checked on disk, so a missing file looks the same as a present one. The
 * list grows until clearCalls().
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

namespace {

float clampVolume(float volume)
{
    if (!(volume > 0))  // also NaN
        return 0;
    return std::min(volume, 1.0f);
}

} // namespace

void RecordingAudioEngine::record(const char* operation, const std::string& file, float value)
{
    recorded.push_back(Call{operation, file, value});
}

// Filters the log in call order; duplicates stay, and so do requests with an empty name, for which
// playEffect() returned 0.
std::vector<std::string> RecordingAudioEngine::playedEffects() const
{
    std::vector<std::string> files;
    for (const Call& call : recorded)
        if (call.operation == "playEffect")
            files.push_back(call.file);
    return files;
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record("preloadBackgroundMusic", file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record("playBackgroundMusic", file, loop ? 1.0f : 0.0f);
    music = file;
    // An empty name is still logged but leaves no music playing.
    musicPlaying = !file.empty();
    musicPaused = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData)
{
    record("stopBackgroundMusic", "", releaseData ? 1.0f : 0.0f);
    music.clear();
    musicPlaying = false;
    musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    // Pausing with no music has no effect on the state, so isMusicPaused() stays false.
    if (musicPlaying)
        musicPaused = true;
}

void RecordingAudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    musicPaused = false;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const
{
    return musicPlaying && !musicPaused;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume)
{
    // Clamped before it is logged, so a request for 1.5 appears in the list as 1.
    musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume", "", musicVolume);
}

void RecordingAudioEngine::preloadEffect(const std::string& file)
{
    record("preloadEffect", file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop)
{
    record("playEffect", file, loop ? 1.0f : 0.0f);
    // Ids start at 1 because 0 tells the caller that nothing played; an empty name uses up no id.
    return file.empty() ? 0 : nextEffectId++;
}

void RecordingAudioEngine::stopEffect(unsigned id)
{
    record("stopEffect", "", static_cast<float>(id));
}

void RecordingAudioEngine::pauseAllEffects()
{
    record("pauseAllEffects");
    effectsPaused = true;
}

void RecordingAudioEngine::resumeAllEffects()
{
    record("resumeAllEffects");
    effectsPaused = false;
}

void RecordingAudioEngine::stopAllEffects()
{
    // Only logged: effectsPaused keeps its value, and resumeAllEffects() is what clears it.
    record("stopAllEffects");
}

void RecordingAudioEngine::unloadEffect(const std::string& file)
{
    record("unloadEffect", file);
}

void RecordingAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = clampVolume(volume);
    record("setEffectsVolume", "", effectsVolume);
}

} // namespace engine
