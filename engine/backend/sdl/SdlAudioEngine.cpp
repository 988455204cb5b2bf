#include "engine/backend/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr int kChannels = 16;

int toMixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

std::string fullPath(const std::string& file)
{
    return FileUtils::getInstance()->fullPathForFilename(file);
}

SdlAudioEngine* livePlayer = nullptr;   // the one SDL2_mixer player (the device is opened once)

} // namespace

std::unique_ptr<AudioEngine> SdlAudioEngine::create()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound: %s; playing silently", SDL_GetError());
        return std::make_unique<SilentAudioEngine>();
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no sound: %s; playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioEngine>();
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    livePlayer = engine.get();
    const int channels = Mix_AllocateChannels(kChannels);
    engine->effectOnChannel.assign(static_cast<std::size_t>(std::max(channels, 0)), 0);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (livePlayer == this)
        livePlayer = nullptr;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, music] : musics)
        Mix_FreeMusic(music);
    for (auto& [file, chunk] : chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioEngine::musicFor(const std::string& file)
{
    const std::string path = fullPath(file);
    const auto found = musics.find(path);
    if (found != musics.end())
        return found->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logOnce("music:" + path, "cannot load music %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    musics[path] = music;
    return music;
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file)
{
    const std::string path = fullPath(file);
    const auto found = chunks.find(path);
    if (found != chunks.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logOnce("effect:" + path, "cannot load sound effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks[path] = chunk;
    return chunk;
}

bool SdlAudioEngine::loadNextPreload()
{
    if (!livePlayer || livePlayer->preloads.empty())
        return false;
    const Preload next = livePlayer->preloads.front();
    livePlayer->preloads.erase(livePlayer->preloads.begin());
    if (next.music)
        livePlayer->musicFor(next.file);
    else
        livePlayer->chunkFor(next.file);
    return !livePlayer->preloads.empty();
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    preloads.push_back(Preload{file, true});
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    Mix_Music* music = musicFor(file);
    if (!music)
        return;
    Mix_HaltMusic();
    currentMusic = fullPath(file);
    Mix_VolumeMusic(toMixerVolume(musicVolume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        logOnce("play-music:" + currentMusic, "cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData)
{
    Mix_HaltMusic();
    if (releaseData && !currentMusic.empty()) {
        const auto found = musics.find(currentMusic);
        if (found != musics.end()) {
            Mix_FreeMusic(found->second);
            musics.erase(found);
        }
    }
    currentMusic.clear();
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const
{
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(toMixerVolume(musicVolume));
}

void SdlAudioEngine::preloadEffect(const std::string& file)
{
    preloads.push_back(Preload{file, false});
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop)
{
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= effectOnChannel.size())
        return 0;  // every channel busy: the effect is dropped, as a phone would
    Mix_Volume(channel, toMixerVolume(effectsVolume));
    const unsigned id = nextEffectId++;
    effectOnChannel[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id)
{
    if (id == 0)
        return;
    const auto found = std::find(effectOnChannel.begin(), effectOnChannel.end(), id);
    if (found != effectOnChannel.end())
        Mix_HaltChannel(static_cast<int>(found - effectOnChannel.begin()));
}

void SdlAudioEngine::pauseAllEffects()
{
    Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects()
{
    Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects()
{
    Mix_HaltChannel(-1);
}

void SdlAudioEngine::unloadEffect(const std::string& file)
{
    preloads.erase(std::remove_if(preloads.begin(), preloads.end(),
                                  [&file](const Preload& p) { return !p.music && p.file == file; }),
                   preloads.end());
    const auto found = chunks.find(fullPath(file));
    if (found == chunks.end())
        return;
    for (int channel = 0; channel < static_cast<int>(effectOnChannel.size()); ++channel) {
        if (Mix_GetChunk(channel) == found->second)
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    chunks.erase(found);
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, toMixerVolume(effectsVolume));
}

} // namespace engine
