// Two games on one data directory: this one (the real game on the null backend) waits in the room
// select while another, a real quibo process, clears rooms. What the other stored shows here as the
// screens show: the result screen's BEST is the other's score, the room select opens the rooms it
// cleared with its stars, and this game's worse attempt leaves the other's row as it was.
#include <string>
#include <vector>

#include "desktop/quibo_process.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemImage.h"
#include "faults/FaultGameTest.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"

namespace faults {
namespace {

using StoreTwoGamesTest = FaultGameTest;

TEST_F(StoreTwoGamesTest, WhatAnotherGameStoredShowsOnTheNextScreensAndIsNotWrittenOver)
{
    if (desktoptest::quiboExecutable().empty())
        GTEST_SKIP() << "built without the quibo program";
    launch();
    ASSERT_TRUE(player->toSelect());
    ASSERT_EQ(game->sceneAs<SceneSelect>()->getTile(1)->getTag(), SceneSelect::kLockedTag);

    const desktoptest::ProcessResult other = desktoptest::runProcess(
        desktoptest::quiboExecutable(),
        {"--video", "none", "--fixed-step", "--autoplay", "--attempts", "3", "--mistakes", "0", "--seed", "5",
         "--data-dir", dataDir(), "--trace", temp.file("other.jsonl")},
        temp.path());
    ASSERT_EQ(other.status, 0) << other.err;
    const StoredRows theirs = storedRows(storePath());
    ASSERT_EQ(theirs.size(), 3u) << "the other game cleared rooms 0 to 2";
    for (const auto& [room, best] : theirs)
        ASSERT_GT(best.first, 0) << room;

    // Room 0's tile was open before; a failed attempt in it shows the other's best.
    ASSERT_TRUE(player->enterRoom(0));
    ASSERT_TRUE(player->play(Ending::oneJewelThenCaught)) << log.text();
    EXPECT_EQ(player->playScene()->getBestNumber()->getString(), std::to_string(theirs.at(0).second));
    EXPECT_TRUE(player->playScene()->getNextItem()->isVisible()) << "the room was cleared, by the other game";
    EXPECT_EQ(storedRows(storePath()), theirs) << "a worse result writes nothing over the better one";

    ASSERT_TRUE(player->backToSelect());
    const SceneSelect* const select = game->sceneAs<SceneSelect>();
    ASSERT_NE(select, nullptr);
    for (int room = 1; room <= 3; ++room)
        EXPECT_EQ(select->getTile(room)->getTag(), room) << "opened by the other game's clears";
    EXPECT_EQ(select->getTile(4)->getTag(), SceneSelect::kLockedTag);
    EXPECT_EQ(log.count({"cannot"}), 0u) << log.text();
}

} // namespace
} // namespace faults
