// The disk fills up under the running game. SQLite's writes to "r.dat" and its journal are refused as
// full from a chosen step of the result write on, for every step there is: the game reaches its
// result screen, logs it once and reports a full disk for the notice, the file stays sound and
// holds either the old result or, when only the steps after the last write were hit, the new one;
// the game goes on with the best the player made, and writes it with the next write that goes
// through.
#include <algorithm>
#include <string>

#include "engine/scene/LabelAtlas.h"
#include "faults/FaultGameTest.h"
#include "faults/FaultVfs.h"
#include "game/result/MyResultManager.h"
#include "game/result/MySaveFault.h"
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
    State stored = earlier;   // what the file holds
    State made = earlier;     // the best of this run, saved or not
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE("full from step " + std::to_string(step) + " of " + std::to_string(steps));
        FaultVfs::arm(FaultVfs::Fault::full, step);
        ASSERT_TRUE(player->play(Ending::complete)) << log.text();
        const bool refused = FaultVfs::refusedWrites() > 0;
        FaultVfs::disarm();
        EXPECT_EQ(refused, step <= lastWrite);

        made = State(3, std::max(made.second, shownTotal()));
        if (!refused)
            stored = made;   // with every result refused before it
        EXPECT_EQ(cached(0), made) << "the game goes on with what the player made";
        EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(),
                  refused ? MySaveFault::diskFull : MySaveFault::none);
        const testsupport::HostRequest* const posted = game->host().last("onPostScore");
        ASSERT_NE(posted, nullptr);
        EXPECT_EQ(posted->number(0), stored.second) << "the leaderboard gets the stored total";
        game->host().clear();
        EXPECT_EQ(integrityOf(storePath()), "ok");
        EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, stored}}));

        // Back to the earlier result, so that the next attempt is better again.
        if (!refused) {
            ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(earlier.first, earlier.second));
            stored = made = earlier;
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
    EXPECT_EQ(cached(0), State(3, shownTotal())) << "kept while the game runs";
    ASSERT_TRUE(player->toTitle());
    EXPECT_EQ(storeLines(), 1u) << log.text();

    FaultVfs::disarm();
    restart();
    EXPECT_EQ(cached(0), State(0, 0)) << "a run's results in memory end with it";
    EXPECT_TRUE(MyResultManager::sharedManager()->keepsResults());
    ASSERT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {3, shownTotal()}}}));
    EXPECT_EQ(storeLines(), 1u) << "a store that starts after all is not a fault: " << log.text();
}

// A clear refused by a full disk is not dropped: the next result that can be written, a worse one,
// writes it too.
TEST_F(StoreDiskFullTest, AResultRefusedByAFullDiskIsWrittenWithTheNextResult)
{
    launch();
    ASSERT_TRUE(player->toSelect());
    ASSERT_TRUE(player->enterRoom(0));
    FaultVfs::arm(FaultVfs::Fault::full, 1);
    ASSERT_TRUE(player->play(Ending::complete)) << log.text();
    FaultVfs::disarm();
    const State cleared(3, shownTotal());
    EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(), MySaveFault::diskFull);
    EXPECT_EQ(storedRows(storePath()), StoredRows{});

    ASSERT_TRUE(player->retry());
    ASSERT_TRUE(player->play(Ending::caught)) << log.text();
    EXPECT_EQ(player->playScene()->getBestNumber()->getString(), std::to_string(cleared.second))
        << "the best of this run, not yet saved";
    EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(), MySaveFault::none);
    EXPECT_FALSE(MyResultManager::sharedManager()->hasUnsaved());
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, cleared}}));
    restart();
    EXPECT_EQ(cached(0), cleared);
}

} // namespace
} // namespace faults
