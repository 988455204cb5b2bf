// "r.dat" changed between two runs of the game, in every way the stores' table of cases knows: the
// game reaches its title and says what it did once; a file it can use keeps serving, a damaged one is
// set aside untouched with its readable results carried over, another program's is left alone and the
// game plays without saving. Either way a room is played to its result screen.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/LabelAtlas.h"
#include "faults/FaultGameTest.h"
#include "game/result/MyResultManager.h"
#include "game/scene/SceneMain.h"
#include "support/StoreFileCases.h"

namespace faults {
namespace {

using testsupport::StoreFileCase;
using testsupport::StoreOutcome;

std::vector<std::string> filesAside(const std::string& dir)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("r.dat.corrupt-", 0) == 0)
            found.push_back(name);
    }
    return found;
}

class StoreDamagedFileTest : public FaultGameTest, public ::testing::WithParamInterface<StoreFileCase> {};

TEST_P(StoreDamagedFileTest, TheGameSaysWhatItDidOncePlaysOnAndLosesNoReadableResult)
{
    launch();
    ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(1, 150));
    ASSERT_TRUE(MyResultManager::sharedManager()->getValue(1).update(2, 900));
    game->shutDown();
    ASSERT_GE(readBytes(storePath()).size(), 8192u) << "a header page and the table's page";
    GetParam().make(storePath());
    const std::string made = readBytes(storePath());
    log.clear();

    restart();
    const StoreOutcome outcome = GetParam().outcome;
    const std::vector<std::string> aside = filesAside(dataDir());
    const bool setAside = outcome == StoreOutcome::setAside || outcome == StoreOutcome::setAsideCarried;
    const bool keepsRows = outcome == StoreOutcome::kept || outcome == StoreOutcome::setAsideCarried;
    if (setAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(dataDir() + aside[0]), made) << "the damaged bytes are kept as they were";
        EXPECT_EQ(log.count({storePath(), aside[0]}), 1u) << "the line names the file and where it went";
    } else {
        EXPECT_TRUE(aside.empty());
    }
    const std::size_t lines = outcome == StoreOutcome::refused ? 2u : setAside ? 1u : 0u;
    EXPECT_EQ(storeLines(), lines) << log.text();

    ASSERT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
    SceneMain* const scene = player->playScene();
    const int total = std::stoi(scene->getTotalNumber()->getString());
    EXPECT_GT(total, 0);
    if (outcome == StoreOutcome::refused) {
        EXPECT_EQ(readBytes(storePath()), made) << "another program's file is left as it is";
        EXPECT_EQ(log.count({"results will not be kept"}), 1u) << log.text();
        return;
    }
    StoredRows expected = keepsRows ? StoredRows{{1, {2, 900}}} : StoredRows{};
    expected[0] = {3, total};
    EXPECT_EQ(storedRows(storePath()), expected);
    ASSERT_TRUE(player->toTitle());

    restart();
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(0).getScore(), total);
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(1).getScore(), keepsRows ? 900 : 0);
    EXPECT_EQ(filesAside(dataDir()).size(), aside.size()) << "the new file is sound";
    EXPECT_EQ(integrityOf(storePath()), "ok");
    EXPECT_EQ(storeLines(), lines) << log.text();
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, StoreDamagedFileTest, ::testing::ValuesIn(testsupport::storeFileCases()),
                         testsupport::storeFileCaseName);

} // namespace
} // namespace faults
