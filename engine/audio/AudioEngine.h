#pragma once

#include <memory>
#include <string>

namespace engine {

// The player's side of sound: one background music track and any number of short effects, with
// separate volumes from 0.0 to 1.0 (values outside are clamped). File names are asset paths.
// The backend provides the implementation (SDL2_mixer, or the null one that records every call).
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Installs the implementation; the previous one is destroyed. Until one is set, a silent null
    // player is used.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;  // 0 when nothing played
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

private:
    // The player used until a backend installs one. Defined in DefaultAudioEngine.cpp, so this
    // class knows nothing of its implementations.
    static std::unique_ptr<AudioEngine> makeDefault();
};

} // namespace engine
