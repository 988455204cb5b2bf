#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Plays nothing; keeps the volumes and the state of the music, and records every call in order, so
// tests can check what the game asked to hear. Used by the null backend.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string operation;   // the member function's name, e.g. "playEffect"
        std::string file;        // empty when the call has none
        float value = 0;         // volume, or 1 for loop = true
    };

    const std::vector<Call>& calls() const { return recorded; }
    void clearCalls() { recorded.clear(); }
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusic() const { return music; }
    bool isMusicPaused() const { return musicPaused; }
    bool areEffectsPaused() const { return effectsPaused; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    float getEffectsVolume() const override { return effectsVolume; }
    void setEffectsVolume(float volume) override;

private:
    void record(const char* operation, const std::string& file = "", float value = 0);
    std::vector<Call> recorded;
    std::string music;
    bool musicPlaying = false, musicPaused = false, effectsPaused = false;
    float musicVolume = 1, effectsVolume = 1;
    unsigned nextEffectId = 1;
};

} // namespace engine
