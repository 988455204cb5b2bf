#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"

// The library's sound player on Android: every call becomes one call of a static method of the
// host's Java class org.quibo.framework.SoundPlayer (over SoundPool for the effects and MediaPlayer for
// the music), through the engine's JNI helper, with the asset's full path in the directory the host
// handed over. No call waits for the host; the state the game asks back (volumes, whether the music
// plays) is kept here. Effect ids are given here and passed along, so the host can stop the stream of
// one effect. A host without the class or a method plays nothing, and the game goes on.
class HostAudioEngine : public engine::AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying && !musicPaused; }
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
    bool musicPlaying = false, musicPaused = false;
    float musicVolume = 1, effectsVolume = 1;
    unsigned nextEffectId = 1;
};
