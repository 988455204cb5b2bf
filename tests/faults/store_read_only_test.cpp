// The store or its directory cannot be written, or the directory is missing: the game plays rooms to
// their result screens, logs it in one line and reports it for the notice, what was stored stays
// stored, and what the player made is kept for the run and written once the store can be written.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "faults/FaultGameTest.h"
#include "support/FileModes.h"
#include "game/result/MyResultManager.h"
#include "game/result/MySaveFault.h"
#include "game/scene/SceneMain.h"

namespace faults {
namespace {

using testsupport::WithoutRootOverride;
using testsupport::canCreateFileIn;
using testsupport::canWrite;
using testsupport::setMode;

using State = std::pair<int, int>;

State cached(int room)
{
    const MyResultManager::Result r = MyResultManager::sharedManager()->getValue(room);
    return {r.getState(), r.getScore()};
}

class StoreReadOnlyTest : public FaultGameTest {
protected:
    // A first run that stored room 0 as time over with 150 points, then the game ends.
    void storeEarlierResult()
    {
        launch();
        ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(1, 150));
        game->shutDown();
        before = readBytes(storePath());
    }
    // Plays room 0 to mission complete from the title and answers the total shown.
    int playRoomZero()
    {
        EXPECT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
        return player->playScene() ? std::stoi(player->playScene()->getTotalNumber()->getString()) : -1;
    }

    std::string before;
};

TEST_F(StoreReadOnlyTest, AReadOnlyFileServesWhatItHoldsAndRefusesTheBetterResultWithOneLogLine)
{
    storeEarlierResult();
    const WithoutRootOverride asOwner;
    ASSERT_TRUE(setMode(storePath(), 0444));
    if (canWrite(storePath())) {
        GTEST_SKIP() << "read-only modes do not bind here";
    }
    restart();
    EXPECT_EQ(cached(0), State(1, 150));
    EXPECT_EQ(storeLines(), 0u) << "reading it is fine: " << log.text();

    const int total = playRoomZero();
    EXPECT_GT(total, 150);
    EXPECT_EQ(player->playScene()->getBestNumber()->getString(), "150");
    EXPECT_TRUE(player->playScene()->getNextItem()->isVisible()) << "cleared in this attempt";
    EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(), MySaveFault::readOnly) << "the player is told why";
    EXPECT_TRUE(MyResultManager::sharedManager()->hasUnsaved()) << "the game does not pretend it kept it";
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {1, 150}}}));
    EXPECT_EQ(storeLines(), 1u) << log.text();

    ASSERT_TRUE(player->retry());
    ASSERT_TRUE(player->play(Ending::complete));
    EXPECT_EQ(storeLines(), 1u) << "said once: " << log.text();
    EXPECT_EQ(readBytes(storePath()), before);

    restart();
    EXPECT_EQ(cached(0), State(1, 150));
}

// Where the game's directory stands, and what the game can do there.
struct DirectoryCase {
    const char* name;
    bool storedBefore;      // an earlier run left room 0 stored (1, 150)
    bool readOnly;          // the directory's mode is 0555
    const char* subPath;    // the game's directory below the test's, when it is not "data/"
    const char* lockedParent;   // a directory made 0555 above it, when there is one
    bool keepsNewResults;
};

const DirectoryCase kDirectories[] = {
    {"ReadOnlyWithAStore", true, true, nullptr, nullptr, false},
    {"ReadOnlyAndEmpty", false, true, nullptr, nullptr, false},
    {"MissingAndCreatable", false, false, "not/yet/made/", nullptr, true},
    {"MissingUnderAReadOnlyParent", false, false, "locked/data/", "locked/", false},
};

class StoreDirectoryTest : public StoreReadOnlyTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(StoreDirectoryTest, TheGamePlaysToTheResultAndNothingStoredIsLost)
{
    const DirectoryCase& c = GetParam();
    if (c.subPath)
        dataPath = temp.path() + c.subPath;
    const WithoutRootOverride asOwner;
    if (c.storedBefore) {
        storeEarlierResult();
    } else {
        std::filesystem::create_directories(c.lockedParent ? temp.path() + c.lockedParent : temp.path());
        if (c.readOnly)
            std::filesystem::create_directories(dataDir());
    }
    const std::string locked = c.readOnly ? dataDir() : c.lockedParent ? temp.path() + c.lockedParent : "";
    if (!locked.empty()) {
        ASSERT_TRUE(setMode(locked, 0555));
        if (canCreateFileIn(locked)) {
            GTEST_SKIP() << "read-only modes do not bind here";
        }
    }
    log.clear();

    if (game) {
        restart();
    } else {
        launch();
    }
    EXPECT_EQ(MyResultManager::sharedManager()->keepsResults(), c.storedBefore || c.keepsNewResults);
    EXPECT_EQ(cached(0), c.storedBefore ? State(1, 150) : State(0, 0));

    const int total = playRoomZero();
    EXPECT_GT(total, 150);
    EXPECT_EQ(storeLines(), c.keepsNewResults ? 0u : 1u) << log.text();
    ASSERT_TRUE(player->retry());
    ASSERT_TRUE(player->play(Ending::complete));
    ASSERT_TRUE(player->toTitle());
    EXPECT_EQ(storeLines(), c.keepsNewResults ? 0u : 1u) << "said once: " << log.text();

    restart();
    if (c.keepsNewResults) {
        EXPECT_EQ(cached(0).first, 3);
        EXPECT_GE(cached(0).second, total);
    } else if (c.storedBefore) {
        EXPECT_EQ(cached(0), State(1, 150));
        EXPECT_EQ(readBytes(storePath()), before);
    } else {
        EXPECT_FALSE(std::filesystem::exists(storePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(Directories, StoreDirectoryTest, ::testing::ValuesIn(kDirectories),
                         [](const ::testing::TestParamInfo<DirectoryCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// The directory turns read-only while a room is being played, and writable again later: the results
// of the attempts in between are refused with one line, the next one after is kept.
TEST_F(StoreReadOnlyTest, ADirectoryThatTurnsReadOnlyInPlayRefusesUntilItIsWritableAgain)
{
    storeEarlierResult();
    restart();
    const WithoutRootOverride asOwner;
    ASSERT_TRUE(player->toSelect());
    ASSERT_TRUE(player->enterRoom(0));
    ASSERT_TRUE(setMode(dataDir(), 0555));
    if (canCreateFileIn(dataDir())) {
        GTEST_SKIP() << "read-only modes do not bind here";
    }

    const auto shownTotal = [this] { return std::stoi(player->playScene()->getTotalNumber()->getString()); };
    ASSERT_TRUE(player->play(Ending::complete));
    EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(), MySaveFault::readOnly);
    int total = shownTotal();
    ASSERT_TRUE(player->retry());
    ASSERT_TRUE(player->play(Ending::complete));
    total = std::max(total, shownTotal());
    EXPECT_EQ(storeLines(), 1u) << log.text();
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {1, 150}}}));

    ASSERT_TRUE(setMode(dataDir(), 0755));
    ASSERT_TRUE(player->retry());
    ASSERT_TRUE(player->play(Ending::caught));
    EXPECT_EQ(MyResultManager::sharedManager()->takeSaveFault(), MySaveFault::none);
    EXPECT_EQ(cached(0), State(3, total)) << "the results refused before are written now";
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {3, total}}}));
    EXPECT_EQ(integrityOf(storePath()), "ok");
}

} // namespace
} // namespace faults
