#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

struct SdlMixerLibrary;

// Music and effects through SDL2_mixer: one music track streamed with Mix_Music, effects decoded once
// into a Mix_Chunk cache and played on free channels. Volumes 0..1 map to SDL_mixer's 0..128.
//
// Nothing of SDL2_mixer is loaded, and no audio device opened, until a sound is played or the SDL
// backend, once the first frame is shown, gives the player its first turn (loadNextPreload opens the
// device first): the first frame waits neither for the mixer's forty libraries nor for the device. When the mixer or the device
// cannot be had, the player says so in one log line and goes on as the silent player, so a machine
// without a sound card still runs the game.
//
// Preloading only notes the file: after the device is open the backend decodes one noted file before
// each frame it draws (loadNextPreload), so a game that preloads its sounds at launch shows its first
// frame without waiting for them. A sound played before its turn is decoded when it is played.
class SdlAudioEngine : public AudioEngine {
public:
    // The player; it opens the device when first needed.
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

    // Opens the live player's device now, if it is not open yet; false when there is no player or it
    // plays silently (no mixer, no device).
    static bool openLivePlayer();
    // Decodes the next noted preload of the live player; false when none is left (or no player, or it
    // plays silently).
    static bool loadNextPreload();
    // Whether the device is open (the mixer loaded). For tests.
    bool isOpen() const { return state == State::Open; }

private:
    enum class State { NotOpened, Open, Silent };

    SdlAudioEngine() = default;
    // Opens the device the first time it is asked; true while the mixer plays.
    bool open();
    Mix_Music* musicFor(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file);

    State state = State::NotOpened;
    const SdlMixerLibrary* mix = nullptr;
    // Answers while nothing plays through the mixer: before the device opens (nothing has been played
    // yet) and for good when it cannot be opened.
    SilentAudioEngine silent;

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
