#pragma once

// The real game on the null backend over a writable directory the test breaks, with the log kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "faults/GamePlayer.h"
#include "faults/LogCapture.h"
#include "faults/StoreFile.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace faults {

class FaultGameTest : public ::testing::Test {
protected:
    // The game's writable directory: "data/" in a fresh temporary directory unless a test says
    // otherwise before launching.
    std::string dataDir() const { return dataPath.empty() ? temp.path() + "data/" : dataPath; }
    std::string storePath() const { return dataDir() + "r.dat"; }

    // Starts the game on dataDir() and waits for the title.
    void launch()
    {
        testsupport::GameHarnessOptions options;
        options.writableDir = dataDir();
        game = std::make_unique<testsupport::GameHarness>(options);
        ASSERT_TRUE(game->launchToTitle()) << log.text();
        player = std::make_unique<GamePlayer>(*game);
    }
    // The process ends and starts again on the same directory; waits for the title.
    void restart()
    {
        game->restart();
        ASSERT_TRUE(game->waitForScene(0)) << log.text();
    }
    // Lines of the log that name the store.
    std::size_t storeLines() const { return log.count({"r.dat"}); }

    testsupport::TempDir temp;   // first in, last out: everything below lives inside it
    std::string dataPath;
    LogCapture log;
    std::unique_ptr<testsupport::GameHarness> game;
    std::unique_ptr<GamePlayer> player;

    void TearDown() override
    {
        player.reset();
        game.reset();
    }
};

} // namespace faults
