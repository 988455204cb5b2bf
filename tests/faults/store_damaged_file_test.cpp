// "r.dat" damaged between two runs of the game: the game reaches its title, says so once, sets the
// damaged bytes aside untouched, plays a room to its result screen and keeps the new result.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/LabelAtlas.h"
#include "faults/FaultGameTest.h"
#include "game/scene/MyResultManager.h"
#include "game/scene/SceneMain.h"

namespace faults {
namespace {

struct Damage {
    const char* name;
    std::string (*make)(const std::string& healthy);
    bool setAside;   // whether the file is unreadable as a store (an empty file is an empty database)
};

const Damage kDamages[] = {
    {"EmptiedToZeroBytes", [](const std::string&) { return std::string(); }, false},
    {"TruncatedToItsFirstPage", [](const std::string& healthy) { return healthy.substr(0, 4096); }, true},
    {"CutInTheMiddleOfAPage", [](const std::string& healthy) { return healthy.substr(0, 5000); }, true},
    {"OverwrittenWithGarbage", [](const std::string& healthy) { return garbageBytes(healthy.size()); }, true},
    {"HeaderKeptRestGarbage",
     [](const std::string& healthy) { return healthy.substr(0, 100) + garbageBytes(healthy.size() - 100); }, true},
};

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

class StoreDamagedFileTest : public FaultGameTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamagedFileTest, TheGameSetsItAsideOncePlaysOnAndKeepsTheNewResult)
{
    launch();
    ASSERT_TRUE(MyResultManager::sharedManager()->getValue(0).update(1, 150));
    ASSERT_TRUE(MyResultManager::sharedManager()->getValue(1).update(2, 900));
    game->shutDown();
    const std::string healthy = readBytes(storePath());
    ASSERT_GE(healthy.size(), 8192u) << "a header page and the table's page";
    const std::string damaged = GetParam().make(healthy);
    writeBytes(storePath(), damaged);
    log.clear();

    restart();
    const std::vector<std::string> aside = filesAside(dataDir());
    if (GetParam().setAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(dataDir() + aside[0]), damaged) << "the damaged bytes are kept as they were";
        EXPECT_EQ(storeLines(), 1u) << log.text();
        EXPECT_EQ(log.count({storePath(), aside[0]}), 1u) << "the line names the file and where it went";
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(storeLines(), 0u) << log.text();
    }

    ASSERT_TRUE(player->playFromTitle(0, Ending::complete)) << log.text();
    SceneMain* const scene = player->playScene();
    const int total = std::stoi(scene->getTotalNumber()->getString());
    EXPECT_GT(total, 0);
    EXPECT_EQ(storedRows(storePath()), (StoredRows{{0, {3, total}}}));
    ASSERT_TRUE(player->toTitle());

    restart();
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(0).getScore(), total);
    EXPECT_EQ(filesAside(dataDir()).size(), aside.size()) << "the new file is sound";
    EXPECT_EQ(integrityOf(storePath()), "ok");
    EXPECT_EQ(storeLines(), GetParam().setAside ? 1u : 0u) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace faults
