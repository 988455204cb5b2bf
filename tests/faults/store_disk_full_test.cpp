// The disk fills up under the running game. SQLite's writes to "r.dat" and its journal are refused as
// full from a chosen step of the result write on, for every step there is: the game reaches its
// result screen, says so once, the file stays sound and holds either the old result or, when only
// the steps after the last write were hit, the new one, always the same as the game believes.
#include <string>

#include "engine/scene/LabelAtlas.h"
#include "faults/FaultGameTest.h"
#include "faults/FaultVfs.h"
#include "game/result/MyResultManager.h"
#include "game/scene/SceneMain.h"

namespace faults {
namespace {

using State = std::pair<int, int>;

State cached(int room)
{
    const MyResultManager::Result r = MyResultManager::sharedManager()->getValue(room);
    return {r.getState(), r.getScore()};
}

class StoreDiskFullTest : public FaultGameTest {
protected:
    int shownTotal() const { return std::stoi(player->playScene()->getTotalNumber()->getString()); }

    FaultVfsScope vfs;
};

TEST_F(StoreDiskFullTest, FullAtAnyStepOfTheResultWriteLosesNothingAndIsSaidOnce)
{
    launch();
    const State earlier(1, 10);
    FaultVfs::arm(FaultVfs::Fault::none, 0);
    ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(earlier.first, earlier.second));
    const int steps = FaultVfs::operations();
    const int lastWrite = FaultVfs::lastWriteOperation();
    ASSERT_GE(steps, 4) << "journal written and synced, file written and synced, journal deleted";
    ASSERT_LT(lastWrite, steps) << "the journal is deleted after the last write";

    ASSERT_TRUE(player->toSelect());
    ASSERT_TRUE(player->enterRoom(0));
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE("full from step " + std::to_string(step) + " of " + std::to_string(steps));
        FaultVfs::arm(FaultVfs::Fault::full, step);
        ASSERT_TRUE(player->play(Ending::complete)) << log.text();
        const bool refused = FaultVfs::refusedWrites() > 0;
        FaultVfs::disarm();
        EXPECT_EQ(refused, step <= lastWrite);

        const State expected = refused ? earlier : State(3, shownTotal());
        EXPECT_EQ(cached(0), expected);
        const testsupport::HostRequest* const posted = game->host().last("onPostScore");
        ASSERT_NE(posted, nullptr);
        EXPECT_EQ(posted->number(0), expected.second) << "the leaderboard gets the stored total";
        game->host().clear();
        EXPECT_EQ(integrityOf(storePath()), "ok");
        EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, expected}}));

        // Back to the earlier result, so that the next attempt is better again.
        if (!refused) {
            ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(earlier.first, earlier.second));
        }
        ASSERT_TRUE(player->retry());
    }
    // Said once; a read refused while SQLite cannot yet roll the file back says so once more.
    EXPECT_EQ(log.count({"cannot save results", storePath()}), 1u) << log.text();
    EXPECT_LE(storeLines(), 2u) << log.text();
    EXPECT_EQ(storeLines(), log.lines().size()) << "every line names the file: " << log.text();

    // With room on the disk again the game's own connection keeps the next better result.
    ASSERT_TRUE(player->play(Ending::complete));
    EXPECT_EQ(cached(0), State(3, shownTotal()));
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {3, shownTotal()}}}));
}

TEST_F(StoreDiskFullTest, FullAtTheFirstLaunchPlaysWithoutSavingAndTheNextLaunchStartsTheStore)
{
    FaultVfs::arm(FaultVfs::Fault::full, 1);
    launch();
    EXPECT_FALSE(MyResultManager::sharedManager()->keepsResults());
    ASSERT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
    EXPECT_EQ(cached(0), State(0, 0));
    ASSERT_TRUE(player->toTitle());
    EXPECT_EQ(storeLines(), 1u) << log.text();

    FaultVfs::disarm();
    restart();
    EXPECT_TRUE(MyResultManager::sharedManager()->keepsResults());
    ASSERT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {3, shownTotal()}}}));
    EXPECT_EQ(storeLines(), 1u) << "a store that starts after all is not a fault: " << log.text();
}

} // namespace
} // namespace faults
