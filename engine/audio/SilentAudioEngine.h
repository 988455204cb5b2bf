#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Plays nothing and keeps only what the game reads back (the volumes, whether music plays): the
// player of runs without a window and of machines without a sound device. Unlike the recording player
// it keeps no list of calls, so a long run holds no more memory at the end than at the start.
// A sound file that is missing or cannot be read is logged once, as a real player would.
class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override { musicPaused = false; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying && !musicPaused; }
    float getBackgroundMusicVolume() const override { return musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    float getEffectsVolume() const override { return effectsVolume; }
    void setEffectsVolume(float volume) override;

private:
    void check(const std::string& file, bool music);

    std::set<std::string> checked;   // the files looked at once already
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    unsigned nextEffectId = 1;
};

} // namespace engine
