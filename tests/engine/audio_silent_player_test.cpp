// The player of runs without a window (autoplay soaks among them): silent, keeping only what the
// game reads back.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SilentAudioEngine.h"

namespace {

TEST(SilentAudioEngine, KeepsWhatTheGameReadsBack)
{
    engine::SilentAudioEngine player;
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.playBackgroundMusic("sound/tq58_ys022.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic(false);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();   // nothing playing: nothing to pause
    player.resumeBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    // The play scene fades the music by the volume it reads back.
    struct Case {
        float given, kept;
    };
    for (const Case c : {Case{0.8f, 0.8f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        player.setBackgroundMusicVolume(c.given);
        player.setEffectsVolume(c.given);
        EXPECT_EQ(player.getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(player.getEffectsVolume(), c.kept) << c.given;
    }

    const unsigned first = player.playEffect("sound/coin06.ogg", false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(player.playEffect("sound/coin06.ogg", false), first);
    EXPECT_EQ(player.playEffect("", false), 0u) << "no file, nothing played";
}

} // namespace
