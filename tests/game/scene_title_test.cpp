/*
 * Plays through the title scene and its option layer by taps and the back key, and checks the
 * outcome in three places: the recorded audio, the requests sent to the host and the stored
 * settings. A tap often only asks for a mode, which takes effect in a later frame, so tests step
 * the game before they read the current mode. Volumes are heard at once but stored by Ok alone.
 * The last tests check the layout, with the grid repeated for two aspect rates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemLabel.h"
#include "framework/store/AAudioPreference.h"
#include "framework/ui/AUIVolumeController.h"
#include "game/scene/MyGameLinks.h"
#include "game/scene/MyOptionLayer.h"
#include "game/scene/SceneTitle.h"
#include "tests/game/scene_fixture.h"

namespace scenetest {
namespace {

const char* const kClick = "sound/cursor33.ogg";
const char* const kMusic = "sound/tq58_ys022.mp3";

// The accessors look up the current scene on each call instead of keeping a pointer, so they also
// work after a restart or a new harness. They hold only while the title is the current scene.
class TitleTest : public SceneTest {
protected:
    SceneTitle* title() const { return game->sceneAs<SceneTitle>(); }
    MyOptionLayer* options() const { return title()->getOptionLayer(); }
    const engine::MenuItemLabel* creditItem() const { return options()->getCreditItem(); }

    void openOptions()
    {
        // A fatal failure here returns from this helper only; the calling test goes on.
        game->tap(title()->getOptionItem());
        ASSERT_TRUE(options()->isVisible());
    }
    // Each tap takes one step of ten off the music volume: three taps from 8 give 5, heard as 0.5.
    void musicDown(int times)
    {
        for (int i = 0; i < times; ++i)
            game->tap(options()->getMusicController()->getDownItem());
    }
    // Stored settings as a new process reads them from the file.
    static bool storedHas(const char* key)
    {
        // Without the purge the answer would come from the settings already in memory and say
        // nothing about the file.
        engine::UserDefault::purge();
        return engine::UserDefault::getInstance()->hasKey(key);
    }
};

TEST_F(TitleTest, AFreshInstallOpensTheOptionsAtEightAndEightWithTheMusicPlaying)
{
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getCurrentMode(), SceneTitle::MODE_IDLE);
    EXPECT_FALSE(options()->isVisible());

    openOptions();
    EXPECT_EQ(options()->getMusicController()->getVolume(), 8);
    EXPECT_EQ(options()->getSeController()->getVolume(), 8);
    EXPECT_EQ(options()->getMusicController()->getVolumeLabel()->getString(), "8");
    // The music belongs to the open options: it starts with them and stops when they close, so the
    // player hears what is being set.
    EXPECT_EQ(game->audio().currentMusic(), kMusic);
    EXPECT_TRUE(game->audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(game->host().contains("sendGAEvent 0 Show Option Scene Title Click"));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{kClick});
    // The layer is visible at once, but the mode asked for by the tap becomes current only with
    // the next frame.
    game->step();
    EXPECT_EQ(title()->getCurrentMode(), SceneTitle::MODE_OPTION);
}

TEST_F(TitleTest, ThreeMusicDownsAndOkStoreOneHalfThatTheNextStartRestores)
{
    openOptions();
    musicDown(3);
    EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), 0.5f) << "heard at once";
    EXPECT_EQ(options()->getMusicController()->getVolume(), 5);

    game->tap(options()->getOkItem());
    EXPECT_FALSE(options()->isVisible());
    EXPECT_FALSE(game->audio().isBackgroundMusicPlaying());
    // The default of -1 lies outside the volume range, so a missing key cannot pass for a stored
    // value.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey(AAudioPreference::kMusicVolumeKey, -1), 0.5f);

    game->restart();
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
    EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), 0.5f);
    // The effects volume was not touched before Ok, so it must come back as 0.8 and not follow the
    // music.
    EXPECT_FLOAT_EQ(game->audio().getEffectsVolume(), 0.8f);
    openOptions();
    EXPECT_EQ(options()->getMusicController()->getVolume(), 5);
    EXPECT_EQ(options()->getSeController()->getVolume(), 8);
}

TEST_F(TitleTest, CancelAndTheBackKeyPutBackTheVolumesOfTheOpeningAndStoreNothing)
{
    struct Case {
        const char* name;
        bool backKey;
    };
    // Both cases run in one game, so the second also proves the first: if Cancel had left the
    // music at 5, three more downs would give 0.2 and not the 0.5 asserted below.
    for (const Case c : {Case{"Cancel", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.name);
        openOptions();
        musicDown(3);
        // Moves the effects the other way, from 0.8 to 0.9, so that putting back only one of the
        // two volumes, or mixing them up, would show.
        game->tap(options()->getSeController()->getUpItem());
        ASSERT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), 0.5f);
        ASSERT_FLOAT_EQ(game->audio().getEffectsVolume(), 0.9f);

        if (c.backKey)
            game->pressBack();
        else
            game->tap(options()->getCancelItem());
        EXPECT_FALSE(options()->isVisible());
        EXPECT_FLOAT_EQ(game->audio().getBackgroundMusicVolume(), 0.8f);
        EXPECT_FLOAT_EQ(game->audio().getEffectsVolume(), 0.8f);
        EXPECT_FALSE(game->audio().isBackgroundMusicPlaying());
        EXPECT_EQ(game->host().count("onRequestExit"), 0u) << "the back key only closes the options";
        game->step(2);
        EXPECT_EQ(title()->getCurrentMode(), SceneTitle::MODE_IDLE);
    }
    // Asked only after both cases, because the check itself throws away the settings held in
    // memory.
    EXPECT_FALSE(storedHas(AAudioPreference::kMusicVolumeKey));
    EXPECT_FALSE(storedHas(AAudioPreference::kSeVolumeKey));
}

TEST_F(TitleTest, UpAtTenChangesNothingAndPlaysNoSound)
{
    openOptions();
    AUIVolumeController* const se = options()->getSeController();
    // Two steps take the effects from 8 to 10, the top of the range, which is heard as 1.0.
    game->tap(se->getUpItem());
    game->tap(se->getUpItem());
    ASSERT_EQ(se->getVolume(), 10);
    ASSERT_FLOAT_EQ(game->audio().getEffectsVolume(), 1.0f);

    // Forgets what the first two taps played, so the empty list below speaks for the third tap
    // alone.
    game->audio().clearCalls();
    game->tap(se->getUpItem());
    EXPECT_EQ(se->getVolume(), 10);
    EXPECT_FLOAT_EQ(game->audio().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(TitleTest, TheTitleButtonsSleepWhileTheOptionsAreOpenAndWakeAfterOk)
{
    openOptions();
    // Lets the option mode become current before the buttons underneath are tried, then the
    // records are cleared of the opening tap.
    game->step();
    game->host().clear();
    game->audio().clearCalls();
    // More Games lies under the options' Cancel button; Start and Ranking lie in the open.
    game->tap(title()->getStartItem());
    game->tap(title()->getRankingItem());
    EXPECT_TRUE(game->host().requests().empty());
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);

    game->tap(options()->getOkItem());
    // The buttons wake once the closing has brought the title back to idle, which takes frames; a
    // tap straight after Ok could come too early.
    game->step(2);
    game->tap(title()->getStartItem());
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_SELECT);
}

// Ranking opens the host's leaderboards even while a mode change waits for the next frame; the
// buttons that change the scene or open the options wait.
TEST_F(TitleTest, OnlyRankingReactsDuringAPendingModeChange)
{
    // The getter is a plain function pointer, so the lambdas below capture nothing and spell out
    // the base class as their return type; a deduced type that differed would not convert.
    struct Case {
        const char* name;
        engine::MenuItem* (*item)(SceneTitle*);
        bool reacts;
    };
    const Case cases[] = {
        {"Ranking", [](SceneTitle* t) -> engine::MenuItem* { return t->getRankingItem(); }, true},
        {"Start", [](SceneTitle* t) -> engine::MenuItem* { return t->getStartItem(); }, false},
        {"More Games", [](SceneTitle* t) -> engine::MenuItem* { return t->getMoreGamesItem(); }, false},
        {"Option", [](SceneTitle* t) -> engine::MenuItem* { return t->getOptionItem(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->host().clear();
        game->audio().clearCalls();
        const engine::Point button = GameHarness::centerOf(c.item(title()));
        // The button is pressed while the menu still accepts touches and released after the mode
        // was requested. No frame passes in between, so the release meets a change that is still
        // pending.
        game->touchDown(button);
        title()->setNextMode(SceneTitle::MODE_ENABLE_MENU);   // pending until the next frame's update
        game->touchUp(button);
        EXPECT_EQ(game->host().contains("onShowLeaderboard <null>"), c.reacts);
        EXPECT_EQ(game->host().contains("sendGAEvent 0 Game Center Scene Title Click"), c.reacts);
        EXPECT_EQ(playedEffects().size(), c.reacts ? 1u : 0u);
        EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
        EXPECT_FALSE(options()->isVisible());
        // Lets the pending mode take effect, so the next case again starts without one.
        game->step();
    }
}

TEST_F(TitleTest, MoreGamesAndTheCreditOpenTheirPages)
{
    game->tap(title()->getMoreGamesItem());
    EXPECT_TRUE(game->host().contains("sendGAEvent 0 More Games Scene Title Click"));
    EXPECT_TRUE(game->host().contains(std::string("onOpenGooglePlay ") + MyGameLinks::kPublisherSearch));

    // The credit is an item of the option layer, so it can be reached only once the options are
    // open.
    openOptions();
    game->tap(options()->getCreditItem());
    EXPECT_TRUE(game->host().contains(std::string("openUrl ") + MyGameLinks::kMusicCreditAddress));
    EXPECT_TRUE(options()->isVisible()) << "the credit leaves the options open";
}

// The music is our own generator's: the credit says so and names the about page shipped with the game.
TEST_F(TitleTest, TheCreditNamesWhoMadeTheMusicAndTheAboutPageInEitherLanguageAndFitsTheGameArea)
{
    struct Case {
        engine::LanguageType language;
        std::string text;
    };
    const Case cases[] = {
        {engine::LanguageType::English, "Music credit:the game's own generator (about.html)"},
        {engine::LanguageType::Japanese, "音楽提供:ゲーム自作の生成プログラム (about.html)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The language is handed over when the harness is built, so each case needs a new one.
        GameHarnessOptions options;
        options.language = c.language;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launchToTitle());
        const engine::MenuItemLabel* const credit = creditItem();
        EXPECT_EQ(dynamic_cast<const engine::Label*>(credit->getLabel())->getString(), c.text);
        // The content size leaves out the node's own scale, so the width on screen is the product
        // of the two. A long text may therefore pass by being scaled down.
        const float shown = credit->getContentSize().width * credit->getScaleX();
        EXPECT_LE(shown, title()->getValidGameContentSize().width);
        // The middle of the 720-point width.
        EXPECT_FLOAT_EQ(credit->getPositionX(), 360);
    }
}

TEST_F(TitleTest, TheBackKeyAsksTheHostOnceAndACancelledQuestionReturnsToIdle)
{
    game->pressBack();
    EXPECT_EQ(game->host().count("onRequestExit"), 1u);
    // Reads the next mode and not the current one, because no frame has been stepped since the
    // key. The second press has to be turned away while the change is still pending.
    EXPECT_EQ(title()->getNextMode(), SceneTitle::MODE_EXIT_QUESTION);
    game->pressBack();
    EXPECT_EQ(game->host().count("onRequestExit"), 1u) << "the question is already with the host";

    game->host().answerExit(false);
    // The refusal leads back to idle over the following frames; only then does the back key ask
    // again.
    game->step(2);
    EXPECT_EQ(title()->getCurrentMode(), SceneTitle::MODE_IDLE);
    game->pressBack();
    EXPECT_EQ(game->host().count("onRequestExit"), 2u) << "asked again after a cancel";
}

TEST_F(TitleTest, TheCollectionButtonIsLaidOutButNotOffered)
{
    const engine::Menu* const menu = title()->getTitleMenu();
    // Without a parent the button is neither drawn nor touched, yet its position and size must
    // stay set, since the rows are spaced by them. The menu holds just the other four buttons.
    EXPECT_EQ(title()->getCollectionItem()->getParent(), nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 4u);
    // Its height spaces the two rows: the upper row starts 11 points above it.
    const float collectionTop = title()->getCollectionItem()->getPositionY() +
                                title()->getCollectionItem()->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(title()->getStartItem()->getPositionY() - title()->getStartItem()->getContentSize().height / 2,
                    collectionTop + 11);
}

// The large buttons stand in two 259-point columns with three equal gaps across the game area.
class TitleGridTest : public TitleTest, public ::testing::WithParamInterface<float> {
protected:
    // Hands the test parameter to the harness, so the game starts with that aspect rate.
    GameHarnessOptions harnessOptions() const override
    {
        GameHarnessOptions options;
        options.gameScreenAspectRate = GetParam();
        return options;
    }
};

TEST_P(TitleGridTest, TheColumnsAreCentredWithEqualGaps)
{
    const float width = title()->getValidGameContentSize().width;
    const float originX = title()->getValidGameContentOrigin().x;
    // Two columns of 259 take 518 points, and the rest is split into three gaps. For 720 that is
    // 202 / 3 = 67.33, which puts the left centre at 67.33 + 129.5 = 196.83 and the right one at
    // 720 - 196.83 = 523.17.
    const float gap = (width - 518) / 3;
    EXPECT_FLOAT_EQ(title()->getMoreGamesItem()->getPositionX(), originX + gap + 129.5f);
    EXPECT_FLOAT_EQ(title()->getStartItem()->getPositionX(), originX + gap + 129.5f);
    EXPECT_FLOAT_EQ(title()->getRankingItem()->getPositionX(), originX + width - gap - 129.5f);
    // The figures written out hold for this width only; other widths are checked by the formula
    // above.
    if (width == 720) {
        EXPECT_NEAR(gap, 67.33f, 0.01f);
        EXPECT_NEAR(title()->getMoreGamesItem()->getPositionX() - originX, 196.83f, 0.01f);
        EXPECT_NEAR(title()->getRankingItem()->getPositionX() - originX, 523.17f, 0.01f);
    }
    // Positions are centres, so half the height is added to place the button's lower edge 32
    // points above the bottom of the game area.
    EXPECT_FLOAT_EQ(title()->getMoreGamesItem()->getPositionY(),
                    title()->getValidGameContentOrigin().y + 32 + title()->getMoreGamesItem()->getContentSize().height / 2);
}

// Runs the grid test once for each rate. Another rate can be added here without touching the test,
// as long as the width left over from 518 is enough for the gaps.
INSTANTIATE_TEST_SUITE_P(AspectRates, TitleGridTest, ::testing::Values(0.75f, 0.5625f));

} // namespace
} // namespace scenetest
