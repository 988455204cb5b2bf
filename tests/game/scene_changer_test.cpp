/*
 * Checks how the game moves from scene to scene: which fade is used, its colour and length, and
 * what happens for an index that has no scene. The launch tests drive a harness of their own from
 * the logo, while the tests on the fixture begin settled on the title. A change is followed in a
 * fixed order: the current index names the new scene as soon as the fade starts, the cover is read
 * at the middle of the fade, and only then is the arrival awaited. The table test needs no running
 * game and asks for the transitions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "framework/scene/ASceneManager.h"
#include "game/scene/MySceneChanger.h"
#include "game/scene/SceneCollection.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "tests/game/scene_fixture.h"

namespace scenetest {
namespace {

const engine::ColorRGB8 kWhite(255, 255, 255);
const engine::ColorRGB8 kBlack(0, 0, 0);

// Runs the fade that has just been started up to its middle and answers the colour covering the screen.
engine::ColorRGB8 coverAtHalfway(GameHarness& game)
{
    // Opacity 255 is the moment when the cover hides both scenes, so its colour is not mixed with
    // theirs. The transition is tested for null first because there is none between fades.
    EXPECT_TRUE(game.stepUntil([&] { return game.transition() && game.transition()->getCoverOpacity() == 255; }, 120));
    const engine::ColorRGBA8 cover = topSolidColor(game.director());
    // The colour comes from the quads really drawn. With no such quad in the frame the helper
    // answers alpha 0, which this check catches.
    EXPECT_EQ(cover.a, 255);
    return engine::ColorRGB8(cover.r, cover.g, cover.b);
}

TEST(SceneChangerLaunch, TheLogoFadesThroughWhiteIntoTheTitleAndTheStoreIsLoaded)
{
    GameHarness game;
    game.launch();
    EXPECT_EQ(game.currentIndex(), SCENE_INDEX_LOGO);
    ASSERT_TRUE(game.stepUntil([&] { return game.transition() != nullptr; }, 300));
    // The index already says title although the fade has only begun; waitForScene() below covers
    // the arrival.
    EXPECT_EQ(game.currentIndex(), SCENE_INDEX_TITLE);
    EXPECT_FLOAT_EQ(game.transition()->getDuration(), 1.0f);
    EXPECT_NE(dynamic_cast<SceneTitle*>(game.transition()->getInScene()), nullptr);
    EXPECT_TRUE(MyResultManager::sharedManager()->isLoaded()) << "loaded as the fade begins";
    EXPECT_EQ(coverAtHalfway(game), kWhite);
    EXPECT_TRUE(game.waitForScene(SCENE_INDEX_TITLE));
    EXPECT_TRUE(game.host().contains("showAdTop")) << "the logo shows no banner, the title does";
}

TEST(SceneChangerLaunch, TheMusicAndTheEffectsArePreloadedInOrder)
{
    GameHarness game;
    game.launch();
    std::vector<std::string> preloaded;
    // Keeps the operations that begin with the seven letters "preload", so music and effects land
    // in one list. Comparing whole lists checks the order and also that nothing else is preloaded.
    for (const engine::RecordingAudioEngine::Call& call : game.audio().calls())
        if (call.operation.compare(0, 7, "preload") == 0)
            preloaded.push_back(call.operation + " " + call.file);
    const std::vector<std::string> expected = {
        "preloadBackgroundMusic sound/tq58_ys022.mp3", "preloadEffect sound/cursor33.ogg",
        "preloadEffect sound/alarm01.ogg",            "preloadEffect sound/on10.ogg",
        "preloadEffect sound/coin06.ogg",             "preloadEffect sound/open51.ogg",
        "preloadEffect sound/fm015_a.ogg",
    };
    EXPECT_EQ(preloaded, expected);
}

TEST(SceneChangerTable, EveryChangeHasItsTransition)
{
    // Default values mean a change without a fade.
    const MySceneTransition plain;
    const MySceneTransition white{true, kWhite, 1.0f};
    const MySceneTransition black{true, kBlack, 1.0f};
    // Rows: previous scene -1 to 3; columns: new scene 0 to 3.
    const MySceneTransition table[5][4] = {
        {white, plain, plain, plain},
        {black, black, black, black},
        {black, plain, plain, black},
        {black, plain, plain, plain},
        {black, black, plain, plain},
    };
    for (int previous = -1; previous <= 3; ++previous) {
        for (int next = 0; next <= 3; ++next) {
            // The value in the table for this pair is a mere filler and is not compared.
            if (previous == 0 && next == 0)
                continue;   // the title never follows itself
            SCOPED_TRACE(std::to_string(previous) + " -> " + std::to_string(next));
            // The rows start at previous scene -1, hence the + 1. From scene 1 to scene 3 reads
            // row 2, column 3, which is black, while 1 to 2 is plain.
            const MySceneTransition expected = table[previous + 1][next];
            const MySceneTransition actual = MySceneChanger::transitionBetween(previous, next);
            EXPECT_EQ(actual.fade, expected.fade);
            // Colour and duration have no meaning without a fade, so they are compared only when
            // one is expected.
            if (expected.fade) {
                EXPECT_EQ(actual.color, expected.color);
                EXPECT_FLOAT_EQ(actual.duration, expected.duration);
            }
        }
    }
}

class SceneChangerTest : public SceneTest {};

TEST_F(SceneChangerTest, TheTitleRoomSelectAndPlaySceneChangeThroughBlack)
{
    // The steps form a chain: each one starts on the scene where the one before ended, so their
    // order cannot be changed. The actions look up the scene when they run, as it does not exist
    // yet when the list is built.
    struct Step {
        const char* name;
        std::function<void(GameHarness&)> act;
        int next;
    };
    const Step steps[] = {
        {"title to room select", [](GameHarness& g) { g.tap(g.sceneAs<SceneTitle>()->getStartItem()); },
         SCENE_INDEX_SELECT},
        {"room select to title", [](GameHarness& g) { g.tap(g.sceneAs<SceneSelect>()->getHomeItem()); },
         SCENE_INDEX_TITLE},
        {"title to room select again", [](GameHarness& g) { g.tap(g.sceneAs<SceneTitle>()->getStartItem()); },
         SCENE_INDEX_SELECT},
        {"room select to play", [](GameHarness& g) { g.tap(g.sceneAs<SceneSelect>()->getTile(0)); },
         SCENE_INDEX_MAIN},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*game);
        EXPECT_EQ(game->currentIndex(), s.next);
        // An assertion, because the next line uses the pointer and a change without a fade would
        // leave it null.
        ASSERT_NE(game->transition(), nullptr);
        EXPECT_FLOAT_EQ(game->transition()->getDuration(), 1.0f);
        EXPECT_EQ(coverAtHalfway(*game), kBlack);
        ASSERT_TRUE(game->waitForScene(s.next));
    }
}

TEST_F(SceneChangerTest, AnUnknownIndexLeavesTheCurrentSceneInPlace)
{
    MySceneChanger table;
    // 4 is just past the last scene and 99 far beyond. -1 is valid as the previous scene in the
    // table above, but not as a scene to go to.
    for (const int index : {4, -1, 99}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(table.onCreateScene(index), nullptr);
        // The same pointer afterwards shows that the title was kept, not built anew under the same
        // index.
        AScene* const before = game->currentScene();
        ASceneManager::sharedManager()->changeScene(index);
        // A few frames give a wrongly accepted change time to take effect before the checks.
        game->step(3);
        EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
        EXPECT_EQ(game->currentScene(), before);
        EXPECT_EQ(game->transition(), nullptr);
    }
}

TEST_F(SceneChangerTest, TheCollectionSceneShowsTheTopBannerAndItsBackKeyFadesToTheTitle)
{
    // The title does not offer the collection; its handler is the way in.
    game->sceneAs<SceneTitle>()->onMenuCollection(nullptr);
    EXPECT_EQ(coverAtHalfway(*game), kBlack);
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_COLLECTION));
    SceneCollection* const collection = game->sceneAs<SceneCollection>();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getCurrentMode(), 1);
    EXPECT_FALSE(game->host().contains("hideAdTop")) << "the banner stays from the title";

    // Host answers never move it.
    game->host().response(SCENE_INDEX_COLLECTION, 0, 1, 7, 1);
    // Lets the game run on after the answer, so that a late reaction to it would be seen too.
    game->step(2);
    EXPECT_EQ(collection->getCurrentMode(), 1);

    game->pressBack();
    // As with the taps, the index changes at once and the fade follows.
    EXPECT_EQ(game->currentIndex(), SCENE_INDEX_TITLE);
    ASSERT_NE(game->transition(), nullptr);
    EXPECT_FLOAT_EQ(game->transition()->getDuration(), 1.0f);
    EXPECT_EQ(coverAtHalfway(*game), kBlack);
    EXPECT_TRUE(game->waitForScene(SCENE_INDEX_TITLE));
}

} // namespace
} // namespace scenetest
