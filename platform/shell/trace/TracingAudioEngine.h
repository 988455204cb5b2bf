/*
 * An audio engine that owns another and forwards the calls overridden here to it, so it can be
 * used in the other's place. Only the two play calls do more: they first report to the listener.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace shell {

// Wraps the real player and reports every music and effect play before passing it on, so the
// trace can list what the game asked to hear.
class TracingAudioEngine : public engine::AudioEngine {
public:
    enum class Kind { Music, Effect };
    using Listener = std::function<void(Kind kind, const std::string& file)>;

    // inner must not be null, because the forwarding calls use it unchecked. The listener may be
    // empty; whatever it captures by reference must outlive this object.
    TracingAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Listener listener);

    // The reference is valid only as long as this wrapper lives, and plays started through it
    // bypass the listener.
    engine::AudioEngine& inner() const { return *player; }

    // Preloading is not reported, since nothing is heard yet.
    void preloadBackgroundMusic(const std::string& file) override { player->preloadBackgroundMusic(file); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override { player->stopBackgroundMusic(releaseData); }
    void pauseBackgroundMusic() override { player->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { player->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return player->isBackgroundMusicPlaying(); }
    float getBackgroundMusicVolume() const override { return player->getBackgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override { player->setBackgroundMusicVolume(volume); }

    void preloadEffect(const std::string& file) override { player->preloadEffect(file); }
    unsigned playEffect(const std::string& file, bool loop) override;
    // The id is the one playEffect passed on from the inner player, so it needs no translation.
    void stopEffect(unsigned id) override { player->stopEffect(id); }
    void pauseAllEffects() override { player->pauseAllEffects(); }
    void resumeAllEffects() override { player->resumeAllEffects(); }
    void stopAllEffects() override { player->stopAllEffects(); }
    void unloadEffect(const std::string& file) override { player->unloadEffect(file); }
    float getEffectsVolume() const override { return player->getEffectsVolume(); }
    void setEffectsVolume(float volume) override { player->setEffectsVolume(volume); }

private:
    std::unique_ptr<engine::AudioEngine> player;
    Listener listener;
};

} // namespace shell
