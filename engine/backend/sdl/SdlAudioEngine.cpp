/*
 * Plays music and effects through a dynamically loaded SDL2_mixer, and falls back to a silent
 * player when sound cannot be had. The device is opened lazily: playing something or working
 * through the preload queue calls open(), while the other operations only ask whether it is open.
 * Loaded sounds are cached by full path and owned by this object until they are released or it is
 * destroyed. Volumes are stored even before opening and applied once the device is there. Effects
 * are known to callers by id, and effectOnChannel maps those ids back to mixer channels.
 */
#include "engine/backend/sdl/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlMixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr int kChannels = 16;

int toMixerVolume(float volume)
{
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6,
    // then 90.1, and is cut to 90.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

std::string fullPath(const std::string& file)
{
    return FileUtils::getInstance()->fullPathForFilename(file);
}

// Not owning; it lets the static preload functions reach the player, and is null when there is
// none.
SdlAudioEngine* livePlayer = nullptr;   // the one SDL2_mixer player (the device is opened once)

} // namespace

std::unique_ptr<AudioEngine> SdlAudioEngine::create()
{
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    livePlayer = engine.get();
    return engine;
}

bool SdlAudioEngine::open()
{
    // The device is tried once. Later calls return the first outcome, so a machine without sound
    // logs its reason a single time.
    if (state != State::NotOpened)
        return state == State::Open;
    // Set before the first attempt, so each early return below leaves the player silent for good.
    state = State::Silent;
    const char* missing = nullptr;
    const SdlMixerLibrary* library = SdlMixerLibrary::load(&missing);
    if (!library) {
        log("no sound: %s; playing silently", missing);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound: %s; playing silently", SDL_GetError());
        return false;
    }
    library->Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (library->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no sound: %s; playing silently", Mix_GetError());
        // Undoes the steps that had succeeded, in reverse order, because the destructor cleans up
        // only in the Open state.
        library->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix = library;
    state = State::Open;
    const int channels = mix->Mix_AllocateChannels(kChannels);
    // One slot per channel actually granted, which may be fewer than requested; 0 marks a channel
    // that has had no effect yet.
    effectOnChannel.assign(static_cast<std::size_t>(std::max(channels, 0)), 0);
    // Volumes set while the device was closed take effect here; channel -1 addresses all channels.
    mix->Mix_VolumeMusic(toMixerVolume(musicVolume));
    mix->Mix_Volume(-1, toMixerVolume(effectsVolume));
    return true;
}

SdlAudioEngine::~SdlAudioEngine()
{
    // A replacement may have registered itself before this player is destroyed, and its
    // registration must survive.
    if (livePlayer == this)
        livePlayer = nullptr;
    if (state != State::Open)
        return;
    // Playback stops first, then the sounds are freed, and only then is the mixer closed, since
    // the sounds belong to it.
    mix->Mix_HaltMusic();
    mix->Mix_HaltChannel(-1);
    for (auto& [file, music] : musics)
        mix->Mix_FreeMusic(music);
    for (auto& [file, chunk] : chunks)
        mix->Mix_FreeChunk(chunk);
    mix->Mix_CloseAudio();
    mix->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached track or loads it; null means it was logged and cannot be used. Needs an open
// device because it calls through mix. The map keeps ownership, so callers must not free the
// result. Failures are not cached, so a later call tries the file again.
Mix_Music* SdlAudioEngine::musicFor(const std::string& file)
{
    const std::string path = fullPath(file);
    const auto found = musics.find(path);
    if (found != musics.end())
        return found->second;
    // SDL2_mixer's open of a named pipe would wait for a writer; a directory is no sound either.
    if (FileUtils::isNonRegularFile(path)) {
        logOnce("music:" + path, "cannot load music %s: not a file", file.c_str());
        return nullptr;
    }
    Mix_Music* music = mix->Mix_LoadMUS(path.c_str());
    if (!music) {
        logOnce("music:" + path, "cannot load music %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    musics[path] = music;
    return music;
}

// The counterpart of musicFor() for effects, with the same need for an open device and the same
// ownership by the map.
Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file)
{
    const std::string path = fullPath(file);
    const auto found = chunks.find(path);
    if (found != chunks.end())
        return found->second;
    if (FileUtils::isNonRegularFile(path)) {
        logOnce("effect:" + path, "cannot load sound effect %s: not a file", file.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = mix->Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logOnce("effect:" + path, "cannot load sound effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks[path] = chunk;
    return chunk;
}

bool SdlAudioEngine::openLivePlayer()
{
    return livePlayer && livePlayer->open();
}

// Loads at most one queued sound per call, so a caller can spread the work over several frames,
// and returns true while more are waiting. False means that the queue is empty or that there is no
// usable player; in the second case the queue is left as it is.
bool SdlAudioEngine::loadNextPreload()
{
    if (!openLivePlayer())
        return false;
    if (livePlayer->preloads.empty())
        return false;
    // Copied, because the erase below destroys the queued element. A sound that fails to load has
    // left the queue too and is not retried from here.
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
    // Only queued; the disk is not touched until loadNextPreload() reaches the entry or the track
    // is played.
    preloads.push_back(Preload{file, true});
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (!open())
        return silent.playBackgroundMusic(file, loop);
    // Loaded before the halt below, so a track that cannot be loaded leaves the current one
    // playing.
    Mix_Music* music = musicFor(file);
    if (!music)
        return;
    mix->Mix_HaltMusic();
    // Holds the same full path that keys musics, which lets stopBackgroundMusic() find the track
    // to release.
    currentMusic = fullPath(file);
    mix->Mix_VolumeMusic(toMixerVolume(musicVolume));
    // For music the count is the number of times to play, so 1 is once and -1 is endless.
    if (mix->Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        logOnce("play-music:" + currentMusic, "cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (!isOpen())
        return silent.stopBackgroundMusic(releaseData);
    // Must come before the release below, which frees the track that may be playing.
    mix->Mix_HaltMusic();
    if (releaseData && !currentMusic.empty()) {
        const auto found = musics.find(currentMusic);
        if (found != musics.end()) {
            mix->Mix_FreeMusic(found->second);
            musics.erase(found);
        }
    }
    currentMusic.clear();
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    if (!isOpen())
        return silent.pauseBackgroundMusic();
    mix->Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    if (!isOpen())
        return silent.resumeBackgroundMusic();
    mix->Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const
{
    if (!isOpen())
        return silent.isBackgroundMusicPlaying();
    // A paused track still counts as playing for Mix_PlayingMusic(), hence the second test.
    return mix->Mix_PlayingMusic() != 0 && mix->Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume)
{
    // Stored whether or not the device is open; open() applies it later.
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (isOpen())
        mix->Mix_VolumeMusic(toMixerVolume(musicVolume));
}

void SdlAudioEngine::preloadEffect(const std::string& file)
{
    preloads.push_back(Preload{file, false});
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop)
{
    if (!open())
        return silent.playEffect(file, loop);
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk)
        return 0;
    // Channel -1 picks a free one. Unlike music, the count here is of extra repeats, so 0 plays
    // once.
    const int channel = mix->Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= effectOnChannel.size())
        return 0;  // every channel busy: the effect is dropped, as a phone would
    // The channel is known only after playback has started, so its volume is set afterwards.
    mix->Mix_Volume(channel, toMixerVolume(effectsVolume));
    const unsigned id = nextEffectId++;
    effectOnChannel[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id)
{
    if (id == 0 || !isOpen())
        return;
    // A slot keeps its id after the effect ends and is overwritten when the channel is reused, so
    // an old id no longer matches and cannot stop the newer effect. The slot index is the channel
    // number.
    const auto found = std::find(effectOnChannel.begin(), effectOnChannel.end(), id);
    if (found != effectOnChannel.end())
        mix->Mix_HaltChannel(static_cast<int>(found - effectOnChannel.begin()));
}

void SdlAudioEngine::pauseAllEffects()
{
    if (isOpen())
        mix->Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects()
{
    if (isOpen())
        mix->Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects()
{
    if (isOpen())
        mix->Mix_HaltChannel(-1);
}

void SdlAudioEngine::unloadEffect(const std::string& file)
{
    // A preload still waiting would load the effect again after this call. The queue holds names
    // as given, while chunks is keyed by full path.
    preloads.erase(std::remove_if(preloads.begin(), preloads.end(),
                                  [&file](const Preload& p) { return !p.music && p.file == file; }),
                   preloads.end());
    const auto found = chunks.find(fullPath(file));
    // chunks is filled only after a successful open(), so this return also keeps the code below
    // from using mix on an unopened device.
    if (found == chunks.end())
        return;
    // The same chunk may be playing on several channels; each is halted before the memory is
    // freed.
    for (int channel = 0; channel < static_cast<int>(effectOnChannel.size()); ++channel) {
        if (mix->Mix_GetChunk(channel) == found->second)
            mix->Mix_HaltChannel(channel);
    }
    mix->Mix_FreeChunk(found->second);
    chunks.erase(found);
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (isOpen())
        mix->Mix_Volume(-1, toMixerVolume(effectsVolume));
}

} // namespace engine
