#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Music and effects through SDL2_mixer: one music track streamed with Mix_Music, effects decoded once
// into a Mix_Chunk cache and played on free channels. Volumes 0..1 map to SDL_mixer's 0..128.
// Preloading only notes the file: once its first frame is shown, the SDL backend decodes one noted
// file before each frame it draws (loadNextPreload), so a game that preloads its sounds at launch
// shows its first frame without waiting for them. A sound played before its turn is decoded when it is played.
class SdlAudioEngine : public AudioEngine {
public:
    // The SDL2_mixer player, or, when no audio device can be opened, the silent recording player
    // (with one log line), so a machine without a sound card still runs the game.
    static std::unique_ptr<AudioEngine> create();
    ~SdlAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    float getEffectsVolume() const override { return effectsVolume; }
    void setEffectsVolume(float volume) override;

    // Decodes the next noted preload of the live player; false when none is left (or no player).
    static bool loadNextPreload();

private:
    SdlAudioEngine() = default;
    Mix_Music* musicFor(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file);

    std::map<std::string, Mix_Music*> musics;   // by asset path
    std::map<std::string, Mix_Chunk*> chunks;   // by asset path
    std::vector<unsigned> effectOnChannel;      // the effect id each channel last played
    std::string currentMusic;
    struct Preload {
        std::string file;
        bool music;
    };
    std::vector<Preload> preloads;              // noted, not yet decoded, in the order asked
    unsigned nextEffectId = 1;
    float musicVolume = 1, effectsVolume = 1;
};

} // namespace engine
