/*
 * Exercises the recording audio player through the general player interface and then reads its log
 * and state. One test uses the player that the fixture installs, the other the one that
 * getInstance() makes when none is installed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "support/EngineFixture.h"

using namespace engine;

using AudioRecording = EngineFixture;

TEST_F(AudioRecording, TheNullBackendPlayerKeepsStateAndRecordsEveryCall)
{
    AudioEngine* player = AudioEngine::getInstance();
    // The rest drives player but inspects audio(), which makes sense only if both are the same
    // object.
    ASSERT_EQ(player, &audio());

    player->playBackgroundMusic("sound/title.ogg", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isMusicPaused());
    player->resumeBackgroundMusic();
    EXPECT_EQ(audio().currentMusic(), "sound/title.ogg");

    // Volumes are kept within 0 to 1, so 1.5 becomes 1 and -2 becomes 0.
    player->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 1) << "clamped";
    player->setEffectsVolume(-2);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), 0);

    const unsigned first = player->playEffect("sound/coin.ogg", false);
    const unsigned second = player->playEffect("sound/miss.ogg", false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    player->pauseAllEffects();
    EXPECT_TRUE(audio().areEffectsPaused());
    player->stopBackgroundMusic(false);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());

    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"sound/coin.ogg", "sound/miss.ogg"}));
    // Guards the access to the first and last entries below.
    ASSERT_GE(audio().calls().size(), 2u);
    EXPECT_EQ(audio().calls()[0].operation, "playBackgroundMusic");
    EXPECT_FLOAT_EQ(audio().calls()[0].value, 1) << "looping";
    // The playing state was queried after the stop, so this also shows that queries are not
    // logged.
    EXPECT_EQ(audio().calls().back().operation, "stopBackgroundMusic");
}

TEST(AudioDefault, UntilAPlayerIsInstalledASilentRecordingOneIsUsed)
{
    // Removes any player left by an earlier test, so that getInstance() has to make one.
    AudioEngine::setInstance(nullptr);
    AudioEngine* const player = AudioEngine::getInstance();
    ASSERT_NE(dynamic_cast<RecordingAudioEngine*>(player), nullptr);
    EXPECT_EQ(AudioEngine::getInstance(), player) << "made once";
    player->playEffect("sound/coin.ogg", false);
    EXPECT_EQ(static_cast<RecordingAudioEngine*>(player)->calls().size(), 1u);
    // Uninstalls the player so that its log does not reach later tests.
    AudioEngine::setInstance(nullptr);
}
