// The SDL2_mixer player on SDL's dummy audio driver (no sound card needed): real sound assets load
// and play, volumes are kept in range, a missing file is a logged no-op, the mixer loads only when
// first needed, and without a device the player is silent.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlMixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

using namespace engine;

namespace {

std::vector<std::string> logged;

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FileUtils::getInstance()->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
        logged.clear();
        setLogSink([](const std::string& line) { logged.push_back(line); });
        audio = SdlAudioEngine::create();
        ASSERT_NE(dynamic_cast<SdlAudioEngine*>(audio.get()), nullptr) << "the dummy driver opens";
    }
    void TearDown() override
    {
        audio.reset();
        setLogSink(nullptr);
    }
    std::unique_ptr<AudioEngine> audio;
};

} // namespace

TEST_F(SdlAudio, PlaysMusicAndEffectsFromTheAssets)
{
    audio->playBackgroundMusic("sound/fm015_a.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->preloadEffect("sound/coin06.ogg");
    const unsigned first = audio->playEffect("sound/coin06.ogg");
    const unsigned second = audio->playEffect("sound/coin06.ogg", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio->stopEffect(second);
    audio->unloadEffect("sound/coin06.ogg");
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// Going to the background pauses every effect that sounds, and coming back resumes them where they
// were: the mixer's channels say so.
TEST_F(SdlAudio, PausesAndResumesEveryEffectThatSounds)
{
    // Looping, so that neither ends by itself while the test looks.
    ASSERT_NE(audio->playEffect("sound/coin06.ogg", true), 0u);
    ASSERT_NE(audio->playEffect("sound/cursor33.ogg", true), 0u);
    const SdlMixerLibrary* mix = SdlMixerLibrary::load();
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->Mix_Playing(-1), 2);

    audio->pauseAllEffects();
    EXPECT_EQ(mix->Mix_Paused(-1), 2);
    audio->resumeAllEffects();
    EXPECT_EQ(mix->Mix_Paused(-1), 0);
    EXPECT_EQ(mix->Mix_Playing(-1), 2) << "both sound on";
    audio->stopAllEffects();
}

TEST_F(SdlAudio, VolumesAreClampedToZeroToOne)
{
    const struct {
        float asked, kept;
    } cases[] = {{0.5f, 0.5f}, {-1, 0}, {3, 1}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.asked;
    }
}

namespace {

// The channels the mixer is playing an effect on, with the volume each one plays at.
std::vector<std::pair<int, int>> soundingChannelVolumes(const SdlMixerLibrary& mix)
{
    std::vector<std::pair<int, int>> out;
    const int channels = mix.Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (mix.Mix_Playing(channel) == 1)
            out.emplace_back(channel, mix.Mix_Volume(channel, -1));
    }
    return out;
}

} // namespace

// The music and the effects each sound at their own volume, as the mixer itself reports it (of 128),
// whether the volumes are set before the sounds start or while they play.
TEST_F(SdlAudio, MusicAndEffectsEachPlayAtTheirOwnVolume)
{
    const SdlMixerLibrary* mix = SdlMixerLibrary::load();
    ASSERT_NE(mix, nullptr);
    const struct {
        float music, effects;
        int mixerMusic, mixerEffects;
    } cases[] = {{0.25f, 0.75f, 32, 96}, {1, 0.1f, 128, 13}, {0, 1, 0, 128}, {0.5f, 0, 64, 0}};
    for (const bool whilePlaying : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(whilePlaying ? "set while playing, " : "set before playing, ") + "music " +
                         std::to_string(c.music) + ", effects " + std::to_string(c.effects));
            if (whilePlaying) {
                audio->setBackgroundMusicVolume(1 - c.music);
                audio->setEffectsVolume(1 - c.effects);
            } else {
                audio->setBackgroundMusicVolume(c.music);
                audio->setEffectsVolume(c.effects);
            }
            audio->playBackgroundMusic("sound/fm015_a.ogg", true);
            ASSERT_NE(audio->playEffect("sound/coin06.ogg", true), 0u);   // looping: it sounds while we look
            if (whilePlaying) {
                audio->setBackgroundMusicVolume(c.music);
                audio->setEffectsVolume(c.effects);
            }
            EXPECT_EQ(mix->Mix_VolumeMusic(-1), c.mixerMusic);
            const std::vector<std::pair<int, int>> sounding = soundingChannelVolumes(*mix);
            ASSERT_EQ(sounding.size(), 1u);
            EXPECT_EQ(sounding[0].second, c.mixerEffects) << "channel " << sounding[0].first;
            audio->stopAllEffects();
            audio->stopBackgroundMusic(false);
        }
    }
}

TEST_F(SdlAudio, MissingFilesPlayNothingAndAreLoggedOnce)
{
    EXPECT_EQ(audio->playEffect("sound/no-such-effect.ogg"), 0u);
    EXPECT_EQ(audio->playEffect("sound/no-such-effect.ogg"), 0u);
    audio->playBackgroundMusic("sound/no-such-music.ogg", false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("no-such-effect.ogg"), std::string::npos);
    EXPECT_NE(logged[1].find("no-such-music.ogg"), std::string::npos);
}

// Preloads wait for the backend's turn after each presented frame, one file a turn, in order; an
// unloaded effect leaves the queue, and a missing file is logged when its turn comes.
TEST_F(SdlAudio, PreloadsAreDecodedOneATurnAfterwards)
{
    audio->preloadBackgroundMusic("sound/fm015_a.ogg");
    audio->preloadEffect("sound/no-such-preload.ogg");
    audio->preloadEffect("sound/coin06.ogg");
    audio->preloadEffect("sound/cursor33.ogg");
    audio->unloadEffect("sound/cursor33.ogg");
    EXPECT_TRUE(logged.empty()) << "nothing is decoded while preloading";

    EXPECT_TRUE(SdlAudioEngine::loadNextPreload());    // the music
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(SdlAudioEngine::loadNextPreload());    // the missing effect
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no-such-preload.ogg"), std::string::npos);
    EXPECT_FALSE(SdlAudioEngine::loadNextPreload());   // coin06, the last one left
    EXPECT_FALSE(SdlAudioEngine::loadNextPreload());

    EXPECT_NE(audio->playEffect("sound/coin06.ogg"), 0u);
    audio.reset();
    EXPECT_FALSE(SdlAudioEngine::loadNextPreload()) << "no player, nothing to load";
}

namespace {

bool mixerIsMapped()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libSDL2_mixer") != std::string::npos)
            return true;
    }
    return false;
}

// Plays the first sound of a process and exits with 0 when the mixer and the device came with it and
// not before, else with 1 after saying on stderr what went wrong.
[[noreturn]] void playTheFirstSoundOfTheProcess()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::getInstance()->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    static int failures = 0;
    setLogSink([](const std::string& line) {
        std::fprintf(stderr, "nothing should be logged, but: %s\n", line.c_str());
        ++failures;
    });
    const auto expect = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "not so: %s\n", what);
            ++failures;
        }
    };
    {
        std::unique_ptr<AudioEngine> audio = SdlAudioEngine::create();
        auto* player = dynamic_cast<SdlAudioEngine*>(audio.get());
        expect(player != nullptr, "the dummy driver opens");
        if (player) {
            audio->setBackgroundMusicVolume(0.25f);
            audio->setEffectsVolume(0.5f);
            audio->preloadEffect("sound/coin06.ogg");
            audio->pauseBackgroundMusic();
            audio->stopAllEffects();
            expect(!audio->isBackgroundMusicPlaying(), "no music plays before one is started");
            expect(!player->isOpen(), "the device is still closed before the first sound");
            expect(!mixerIsMapped(), "the mixer is not loaded before the first sound");

            expect(audio->playEffect("sound/coin06.ogg") != 0, "the first effect plays");
            expect(player->isOpen(), "the first sound opens the device");
            expect(mixerIsMapped(), "the first sound loads the mixer");
            expect(audio->getBackgroundMusicVolume() == 0.25f, "the music volume set before is kept");
            expect(audio->getEffectsVolume() == 0.5f, "the effect volume set before is kept");
        }
    }
    setLogSink(nullptr);
    std::exit(failures == 0 ? 0 : 1);
}

} // namespace

// The mixer and its decoders load, and the device opens, at the first sound played, not before:
// volumes and preloads wait for it and are applied then. The first sound of a process is needed, so
// the check runs in a fresh run of this program of its own (an earlier test here may have played one).
TEST(SdlAudioFirstSound, TheMixerLoadsWhenTheFirstSoundIsPlayed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playTheFirstSoundOfTheProcess(), ::testing::ExitedWithCode(0), "");
}

// The backend's turn after the first frame opens the device too; with no player there is nothing to open.
TEST_F(SdlAudio, TheBackendsTurnOpensTheDevice)
{
    auto* player = dynamic_cast<SdlAudioEngine*>(audio.get());
    EXPECT_TRUE(SdlAudioEngine::openLivePlayer());
    EXPECT_TRUE(player->isOpen());
    audio.reset();
    EXPECT_FALSE(SdlAudioEngine::openLivePlayer());
}

// No sound device: one line says so when a sound is first needed, and the player goes on as the silent
// one, keeping what the game reads back.
TEST(SdlAudioWithoutDevice, PlaysSilentlyAndSaysSoOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    FileUtils::getInstance()->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    logged.clear();
    setLogSink([](const std::string& line) { logged.push_back(line); });
    {
        std::unique_ptr<AudioEngine> audio = SdlAudioEngine::create();
        audio->preloadEffect("sound/coin06.ogg");
        audio->playBackgroundMusic("sound/fm015_a.ogg", true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_NE(audio->playEffect("sound/coin06.ogg"), 0u);
        EXPECT_FALSE(SdlAudioEngine::loadNextPreload()) << "nothing is decoded for a silent player";
        EXPECT_FALSE(dynamic_cast<SdlAudioEngine*>(audio.get())->isOpen());
    }
    setLogSink(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no sound"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("playing silently"), std::string::npos) << logged[0];
}
