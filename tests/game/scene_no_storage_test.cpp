#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/game/scene_main_fixture.h"

namespace scenetest {
namespace {

std::vector<std::string> logged;

void keepLine(const std::string& line)
{
    logged.push_back(line);
}

// The writable directory lies under a plain file, so nothing can be created in it: the result store
// and the stored settings both fail to write.
class NoStorageTest : public MainSceneTest {
protected:
    NoStorageTest()
    {
        // The constructor runs before SetUp, so the blocking file exists by the time the game is
        // given its path.
        std::ofstream(parent.file("blocker")) << "not a directory";
    }
    GameHarnessOptions harnessOptions() const override
    {
        GameHarnessOptions options;
        options.writableDir = parent.file("blocker") + "/data/";
        return options;
    }
    void SetUp() override
    {
        logged.clear();
        engine::setLogSink(keepLine);
        // The log sink has to be in place first, because the line about the missing storage is
        // expected from the launch.
        MainSceneTest::SetUp();
    }
    void TearDown() override
    {
        MainSceneTest::TearDown();
        engine::setLogSink(nullptr);
    }

    testsupport::TempDir parent;
};

// Nothing reaches a file, but the run goes on with what the player made: the clear opens the next
// room until the game ends.
TEST_F(NoStorageTest, TheGamePlaysOnWithItsResultsInMemoryAndKeepsNothing)
{
    EXPECT_FALSE(MyResultManager::sharedManager()->keepsResults());
    EXPECT_FALSE(logged.empty()) << "one plain line says why";

    enterRoom(0);
    finishToButtons(CLEAR_STATE_PERFECT, 1500, 3, 23.7f);
    EXPECT_EQ(scene->getTotalNumber()->getString(), "1823");
    EXPECT_EQ(litStars(scene->getStarBar()), 3);
    EXPECT_TRUE(scene->getNextItem()->isVisible()) << "cleared in this attempt";
    EXPECT_EQ(stored(0).getScore(), 1823) << "kept for the run";
    EXPECT_TRUE(MyResultManager::sharedManager()->hasUnsaved());

    game->tap(scene->getSelectItem());
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_SELECT));
    EXPECT_EQ(game->sceneAs<SceneSelect>()->getTile(1)->getTag(), 1) << "room 1 opens for this run";
    EXPECT_FALSE(std::filesystem::exists(parent.file("blocker") + "/data/r.dat"));
}

} // namespace
} // namespace scenetest
