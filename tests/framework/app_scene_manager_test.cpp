/*
 * Drives scene changes through the shared ASceneManager and checks what reaches the host and the
 * scenes. Each test registers its scenes with useScenes before changing to them; the tests of
 * modes and keys then step a frame so that the recipe's mode takes effect. The host's lines show
 * the banner calls, and the journal holds the scene callbacks with the state they saw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app_frame_fixture.h"

namespace appframe {
namespace {

using AppSceneManagerTest = AppFrameTest;

// The ad banner swap between the old scene and the new one, the same rule at the top and the bottom.
TEST_F(AppSceneManagerTest, SwapsTheBannersByWhatBothScenesWant)
{
    struct Case {
        const char* name;
        bool oldShows, newShows, newUses;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"old shows, new does not: hidden", true, false, false, {"hideAdTop", "hideAdBottom"}},
        {"old does not, new does and uses it: shown", false, true, true, {"showAdTop", "showAdBottom"}},
        {"old does not, new shows but does not use it: nothing", false, true, false, {}},
        {"both show: nothing", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRecipe oldScene, newScene;
        oldScene.showTop = oldScene.showBottom = c.oldShows;
        newScene.showTop = newScene.showBottom = c.newShows;
        newScene.useTop = newScene.useBottom = c.newUses;
        useScenes({{0, oldScene}, {1, newScene}});

        ASceneManager::sharedManager()->changeScene(0);
        // Drops what the change to scene 0 sent, so that the comparison sees only the swap from 0
        // to 1.
        host->clear();
        ASceneManager::sharedManager()->changeScene(1);
        EXPECT_EQ(host->lines(), c.expected);
        // The manager is shared, and the next row registers new scenes under the same indexes 0
        // and 1.
        ASceneManager::sharedManager()->reset();
    }
}

TEST_F(AppSceneManagerTest, TransitionModeWhileAModeChangeWaitsOrScenesChange)
{
    SceneRecipe stable;
    stable.modeOnCreate = 4;
    useScenes({{0, stable}, {1, stable}});
    ASceneManager::sharedManager()->changeScene(0);
    step();
    TestScene* scene = currentTestScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->isTransitionMode());

    // This only asks for mode 5: the scene counts as in transition until the next step.
    EXPECT_TRUE(scene->setNextMode(5));
    EXPECT_TRUE(scene->isTransitionMode());
    step();
    EXPECT_FALSE(scene->isTransitionMode());

    EXPECT_TRUE(scene->setNextMode(5));   // the mode it is in already
    EXPECT_FALSE(scene->isTransitionMode());
    // A negative mode is refused, and the 5 from before stays in place.
    EXPECT_FALSE(scene->setNextMode(-1));
    EXPECT_EQ(scene->getNextMode(), 5);

    // During the change the old scene, in a stable mode, is told it is in transition.
    ASceneManager::sharedManager()->changeScene(1);
    // The change is over when changeScene returns, so the state during it can only be read from
    // what onHide recorded.
    EXPECT_TRUE(journal.contains("scene0 onHide 1 transition"));
    EXPECT_FALSE(ASceneManager::sharedManager()->isTransitioning());
}

TEST_F(AppSceneManagerTest, BackAndMenuKeysReachTheSceneWithItsMode)
{
    SceneRecipe inModeFour;
    inModeFour.modeOnCreate = 4;
    useScenes({{0, inModeFour}});
    ASceneManager::sharedManager()->changeScene(0);
    step();

    pressBack();
    EXPECT_EQ(journal.lines.back(), "scene0 onBackPressed 4");
    pressMenu();
    EXPECT_EQ(journal.lines.back(), "scene0 onMenuPressed 4");
}

} // namespace
} // namespace appframe
